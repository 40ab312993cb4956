// The save dialog is the system's common dialog, GetSaveFileNameW: the file types,
// the folder of the first showing and then the one last chosen, the file type last
// chosen, the preset name, the overwrite question (OFN_OVERWRITEPROMPT) and the
// refusal of a missing folder (OFN_PATHMUSTEXIST); no suffix of its own. Its hook
// sees the chosen path (CDN_FILEOK) and refuses what the common code refuses.
#include "platform/win32/SaveDialog.h"

// windows.h comes before the headers that build on it.
// clang-format off
#include <windows.h>
#include <commdlg.h>
// clang-format on

#include <algorithm>
#include <vector>

#include "platform/win32/MessageBox.h"
#include "platform/win32/SystemLibrary.h"
#include "platform/win32/WindowDriver.h"

namespace platform::win32 {

namespace {

constexpr DWORD pathCapacity = 32768;

std::wstring wideFromUtf8(std::string_view utf8) {
    if (utf8.empty()) return {};
    const int size =
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(std::max(size, 0)), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), size);
    return wide;
}

std::string utf8FromWide(std::wstring_view wide) {
    if (wide.empty()) return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(std::max(size, 0)), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(), size,
                        nullptr, nullptr);
    return utf8;
}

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
        reinterpret_cast<Win32SaveDialogDriver*>(notify->lpOFN->lCustData)
            ->typeChosen(notify->lpOFN->nFilterIndex);
        return 0;
    }
    if (notify->hdr.code != CDN_FILEOK) return 0;
    const std::string refusal = refusalOf(utf8FromWide(notify->lpOFN->lpstrFile));
    if (refusal.empty()) return 0;
    HWND dialog = GetParent(hook);
    wchar_t title[256] = {};
    GetWindowTextW(dialog, title, 256);
    MessageBoxW(dialog, boxText(wideFromUtf8(refusal)).c_str(), title, MB_OK | MB_ICONWARNING);
    SetWindowLongPtrW(hook, DWLP_MSGRESULT, 1);
    return 1;
}

}  // namespace

Win32SaveDialogDriver::Win32SaveDialogDriver(Control* owner) {
    if (owner != nullptr) ownerWindow_ = GetAncestor(windowOf(*owner), GA_ROOT);
}

void Win32SaveDialogDriver::setTitle(std::string_view title) { title_ = wideFromUtf8(title); }

void Win32SaveDialogDriver::setFolder(std::string_view folder) { folder_ = wideFromUtf8(folder); }

void Win32SaveDialogDriver::setFileTypes(const std::vector<FileType>& types) {
    std::wstring list;
    for (const FileType& type : types) {
        list += wideFromUtf8(type.description);
        list.push_back(L'\0');
        for (std::size_t i = 0; i < type.patterns.size(); ++i) {
            if (i > 0) list.push_back(L';');
            list += wideFromUtf8(type.patterns[i]);
        }
        list.push_back(L'\0');
    }
    if (!list.empty()) list.push_back(L'\0');
    filter_ = list;
    typeIndex_ = 1;
}

std::string Win32SaveDialogDriver::run(std::string_view name) {
    std::vector<wchar_t> file(pathCapacity, L'\0');
    const std::wstring preset = wideFromUtf8(name);
    std::copy_n(preset.begin(), std::min<std::size_t>(preset.size(), pathCapacity - 1),
                file.begin());
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = IsWindow(ownerWindow_) ? ownerWindow_ : nullptr;
    dialog.lpstrFilter = filter_.empty() ? nullptr : filter_.c_str();
    dialog.nFilterIndex = typeIndex_;
    dialog.lpstrFile = file.data();
    dialog.nMaxFile = pathCapacity;
    dialog.lpstrInitialDir = folder_.empty() ? nullptr : folder_.c_str();
    dialog.lpstrTitle = title_.empty() ? nullptr : title_.c_str();
    dialog.Flags = OFN_EXPLORER | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY |
                   OFN_NOCHANGEDIR | OFN_ENABLEHOOK | OFN_ENABLESIZING;
    dialog.lpfnHook = &dialogHook;
    dialog.lCustData = reinterpret_cast<LPARAM>(this);
    ensureCom();
    static const auto getSaveFileName =
        systemFunction<decltype(&GetSaveFileNameW)>(L"comdlg32.dll", "GetSaveFileNameW");
    if (getSaveFileName == nullptr || !getSaveFileName(&dialog)) return {};
    const std::wstring chosen(file.data());
    if (chosen.empty()) return {};
    const auto separator = chosen.find_last_of(L"\\/");
    if (separator != std::wstring::npos) folder_ = chosen.substr(0, separator + 1);
    return utf8FromWide(chosen);
}

}  // namespace platform::win32
