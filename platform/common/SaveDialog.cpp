// The save dialog's rules that are the same on every system: the dialog is made at
// the first execute with the owner given then, the filter text becomes the list of
// file types, the initial folder is a full path ("." or empty: the process's
// current folder), the chosen path comes back in the code page, and a path the
// program cannot write, or whose folder does not exist, is refused with a text
// that names the part at fault. The backend's driver shows the system's dialog.
#include "platform/SaveDialog.h"

#include "os/FilePath.h"
#include "platform/Application.h"
#include "platform/Control.h"
#include "platform/common/Backend.h"
#include "platform/common/ModalShowing.h"
#include "platform/common/SaveDialogDriver.h"
#include "runtime/CodePage1251.h"

namespace platform {

namespace {

// True when the code page holds every character of the text.
bool writable(std::string_view utf8) { return utf8FromCp1251(cp1251FromUtf8(utf8)) == utf8; }

std::string trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return std::string(text.substr(first, last - first + 1));
}

// The parts of the text between the separators, empty ones too.
std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const auto end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos) return parts;
        start = end + 1;
    }
}

}  // namespace

std::vector<FileType> fileTypesOf(std::string_view filter) {
    std::vector<FileType> types;
    if (filter.empty()) return types;
    const std::vector<std::string_view> parts = split(filter, '|');
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        FileType type;
        type.description = std::string(parts[i]);
        for (const std::string_view pattern : split(parts[i + 1], ';')) {
            std::string kept = trimmed(pattern);
            if (!kept.empty()) type.patterns.push_back(std::move(kept));
        }
        if (type.patterns.empty()) type.patterns.emplace_back("*");
        types.push_back(std::move(type));
    }
    return types;
}

std::string refusalOf(std::string_view chosen) {
    const std::string path = os::fullPath(chosen);
    if (os::isFolder(path)) return {};
    const std::string folder = os::folderOfPath(path);
    if (!writable(path)) {
        for (const os::PathStep& step : os::stepsOfPath(folder)) {
            if (!writable(step.name)) {
                return "Имя папки «" + step.name +
                       "» содержит знаки, которые программа не может записать:\n" + step.reached +
                       "\nВыберите другую папку.";
            }
        }
        return "Имя файла «" + os::nameOfPath(path) +
               "» содержит знаки, которые программа не может записать.\nВыберите другое имя.";
    }
    if (!os::isFolder(folder)) return "Папка не найдена:\n" + folder + "\nПроверьте путь.";
    return {};
}

SaveDialog::SaveDialog() = default;

SaveDialog::~SaveDialog() = default;

void SaveDialog::setTitle(std::string_view title) {
    title_ = title;
    if (driver_) driver_->setTitle(utf8FromCp1251(title_));
}

void SaveDialog::setInitialDir(std::string_view folder) {
    initialDir_ = folder;
    if (driver_) driver_->setFolder(os::fullFolderPath(utf8FromCp1251(initialDir_)));
}

void SaveDialog::setFilter(std::string_view filter) {
    filter_ = filter;
    if (driver_) driver_->setFileTypes(fileTypesOf(utf8FromCp1251(filter_)));
}

void SaveDialog::setOwner(TWindowHandle owner) { owner_ = owner; }

void SaveDialog::setFileName(std::string_view name) { presetName_ = name; }

bool SaveDialog::execute() {
    Toolkit::ensure();
    if (!driver_) {
        madeOwner_ = owner_;
        driver_ = backend::newSaveDialogDriver(controlFromHandle(owner_));
        driver_->setTitle(utf8FromCp1251(title_));
        driver_->setFolder(os::fullFolderPath(utf8FromCp1251(initialDir_)));
        driver_->setFileTypes(fileTypesOf(utf8FromCp1251(filter_)));
    }
    std::string chosen;
    {
        const ModalShowing showing(madeOwner_);
        chosen = driver_->run(utf8FromCp1251(presetName_));
    }
    if (chosen.empty()) return false;
    fileName_ = cp1251FromUtf8(chosen);
    return true;
}

}  // namespace platform
