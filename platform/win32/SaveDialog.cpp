// The save dialog is the system's common dialog, GetSaveFileNameW: the filter, the
// folder of the first showing and then the last one chosen, the file type last
// chosen, the preset name, the overwrite question (OFN_OVERWRITEPROMPT) and the
// refusal of a missing folder (OFN_PATHMUSTEXIST); no suffix of its own. The
// system's texts are single-byte, so a path with a character the code page lacks
// would name another file: the dialog refuses such a path itself (its hook sees
// CDN_FILEOK), naming the folder or the file name that holds the character.
#include "platform/SaveDialog.h"

// windows.h comes before the headers that build on it.
// clang-format off
#include <windows.h>
#include <commdlg.h>
// clang-format on

#include <algorithm>
#include <string>
#include <vector>

#include "platform/Application.h"
#include "platform/Control.h"
#include "platform/common/ModalShowing.h"
#include "platform/win32/SystemLibrary.h"
#include "platform/win32/Text.h"
#include "platform/win32/WindowDriver.h"

namespace platform {

namespace {

constexpr DWORD pathCapacity = 32768;

bool writable(const std::wstring& text) {
    return win32::wideFromCp1251(win32::cp1251FromWide(text)) == text;
}

std::wstring utf16(const char* utf8) {
    const int size = MultiByteToWideChar(CP_UTF8, 0, utf8, -1, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(size > 0 ? size : 1), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8, -1, wide.data(), size);
    wide.resize(wide.size() - 1);
    return wide;
}

std::wstring replaced(std::wstring text, const std::wstring& mark, const std::wstring& by) {
    const auto at = text.find(mark);
    if (at != std::wstring::npos) text.replace(at, mark.size(), by);
    return text;
}

// Names the outermost part of the path the code page cannot hold: a folder on the
// way, else the file name itself.
std::wstring unwritableText(const std::wstring& path) {
    const auto separator = path.find_last_of(L"\\/");
    const std::wstring folder = separator == std::wstring::npos ? L"" : path.substr(0, separator);
    const std::wstring name = separator == std::wstring::npos ? path : path.substr(separator + 1);
    std::size_t start = 0;
    while (start <= folder.size()) {
        const auto end = folder.find_first_of(L"\\/", start);
        const std::size_t stop = end == std::wstring::npos ? folder.size() : end;
        const std::wstring part = folder.substr(start, stop - start);
        if (!writable(part)) {
            std::wstring text = utf16(
                "Имя папки «%1» содержит знаки, которые программа не может записать:\r\n%2\r\n"
                "Выберите другую папку.");
            text = replaced(text, L"%1", part);
            return replaced(text, L"%2", folder.substr(0, stop));
        }
        if (end == std::wstring::npos) break;
        start = end + 1;
    }
    return replaced(utf16("Имя файла «%1» содержит знаки, которые программа не может записать.\r\n"
                          "Выберите другое имя."),
                    L"%1", name);
}

}  // namespace

class SaveDialog::Native {
public:
    std::wstring title;
    std::wstring folder;  // the next showing's initial folder
    std::wstring filter;  // descriptions and patterns separated by NUL, ending in two
    std::wstring fileName;
    TWindowHandle owner = 0;
    DWORD filterIndex = 1;
    bool made = false;  // taken at the first execute
    HWND ownerWindow = nullptr;
    TWindowHandle madeOwner = 0;  // the owner the dialog was made with
};

namespace {

UINT_PTR CALLBACK dialogHook(HWND hook, UINT kind, WPARAM, LPARAM lParam) {
    if (kind == WM_INITDIALOG) {
        // The dialog window names the object it shows for, which is the same at
        // every showing.
        const auto* options = reinterpret_cast<const OPENFILENAMEW*>(lParam);
        SetPropW(GetParent(hook), L"CycleTimerSaveDialog",
                 reinterpret_cast<HANDLE>(options->lCustData));
        return 0;
    }
    if (kind != WM_NOTIFY) return 0;
    const auto* notify = reinterpret_cast<const OFNOTIFYW*>(lParam);
    if (notify->hdr.code == CDN_TYPECHANGE) {
        // Kept as the user picks it: a cancelled showing need not hand it back.
        reinterpret_cast<SaveDialog::Native*>(notify->lpOFN->lCustData)->filterIndex =
            notify->lpOFN->nFilterIndex;
        return 0;
    }
    if (notify->hdr.code != CDN_FILEOK) return 0;
    const std::wstring path = notify->lpOFN->lpstrFile;
    if (writable(path)) return 0;
    HWND dialog = GetParent(hook);
    wchar_t title[256] = {};
    GetWindowTextW(dialog, title, 256);
    MessageBoxW(dialog, unwritableText(path).c_str(), title, MB_OK | MB_ICONWARNING);
    SetWindowLongPtrW(hook, DWLP_MSGRESULT, 1);
    return 1;
}

}  // namespace

SaveDialog::SaveDialog() : native_(std::make_unique<Native>()) {}

SaveDialog::~SaveDialog() = default;

void SaveDialog::setTitle(std::string_view title) { native_->title = win32::wideFromCp1251(title); }

void SaveDialog::setInitialDir(std::string_view folder) {
    std::wstring wide = win32::wideFromCp1251(folder);
    if (wide.empty() || wide == L".") {
        // The process's current folder, as it is now.
        std::wstring current(pathCapacity, L'\0');
        const DWORD length = GetCurrentDirectoryW(pathCapacity, current.data());
        current.resize(length < pathCapacity ? length : 0);
        wide = current;
    }
    native_->folder = wide;
}

void SaveDialog::setFilter(std::string_view filter) {
    std::wstring list;
    if (!filter.empty()) {
        list = win32::wideFromCp1251(filter);
        for (wchar_t& c : list)
            if (c == L'|') c = L'\0';
        list.push_back(L'\0');
        list.push_back(L'\0');
    }
    native_->filter = list;
    native_->filterIndex = 1;
}

void SaveDialog::setOwner(TWindowHandle owner) { native_->owner = owner; }

void SaveDialog::setFileName(std::string_view name) {
    native_->fileName = win32::wideFromCp1251(name);
}

bool SaveDialog::execute() {
    Toolkit::ensure();
    Native& n = *native_;
    if (!n.made) {
        n.made = true;
        n.madeOwner = n.owner;
        if (Control* control = controlFromHandle(n.owner))
            n.ownerWindow = GetAncestor(win32::windowOf(*control), GA_ROOT);
        if (n.folder.empty()) setInitialDir(".");
    }
    std::vector<wchar_t> file(pathCapacity, L'\0');
    const std::size_t preset = std::min<std::size_t>(n.fileName.size(), pathCapacity - 1);
    std::copy_n(n.fileName.begin(), preset, file.begin());
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = IsWindow(n.ownerWindow) ? n.ownerWindow : nullptr;
    dialog.lpstrFilter = n.filter.empty() ? nullptr : n.filter.c_str();
    dialog.nFilterIndex = n.filterIndex;
    dialog.lpstrFile = file.data();
    dialog.nMaxFile = pathCapacity;
    dialog.lpstrInitialDir = n.folder.empty() ? nullptr : n.folder.c_str();
    dialog.lpstrTitle = n.title.empty() ? nullptr : n.title.c_str();
    dialog.Flags = OFN_EXPLORER | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY |
                   OFN_NOCHANGEDIR | OFN_ENABLEHOOK | OFN_ENABLESIZING;
    dialog.lpfnHook = &dialogHook;
    dialog.lCustData = reinterpret_cast<LPARAM>(&n);
    win32::ensureCom();
    static const auto getSaveFileName =
        win32::systemFunction<decltype(&GetSaveFileNameW)>(L"comdlg32.dll", "GetSaveFileNameW");
    {
        const ModalShowing showing(n.madeOwner);
        if (getSaveFileName == nullptr || !getSaveFileName(&dialog)) return false;
    }
    const std::wstring chosen(file.data());
    if (chosen.empty()) return false;
    const auto separator = chosen.find_last_of(L"\\/");
    if (separator != std::wstring::npos) n.folder = chosen.substr(0, separator + 1);
    fileName_ = win32::cp1251FromWide(chosen);
    return true;
}

}  // namespace platform
