// Windows paths: UTF-16 for the system's calls, the full path as the system makes
// it (which also resolves "." and ".." and turns "/" into a backslash), the parts by
// PathParts without the standard library's path and its locale machinery.
#include "os/FilePath.h"

#include <windows.h>

#include "os/Utf16.h"
#include "os/windows/PathParts.h"

namespace os {

namespace {

std::wstring wideOf(std::string_view utf8) {
    const std::u16string utf16 = utf16FromUtf8(utf8);
    return std::wstring(utf16.begin(), utf16.end());
}

std::string utf8Of(std::wstring_view wide) {
    return utf8FromUtf16(std::u16string(wide.begin(), wide.end()));
}

// The system's full path of `path`; empty when it has none.
std::wstring fullWidePath(const std::wstring& path) {
    const DWORD size = ::GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (size == 0) return {};
    std::wstring full(size, L'\0');
    const DWORD length = ::GetFullPathNameW(path.c_str(), size, full.data(), nullptr);
    if (length == 0 || length >= size) return {};
    full.resize(length);
    return full;
}

}  // namespace

std::string currentFolder() {
    const DWORD size = ::GetCurrentDirectoryW(0, nullptr);
    if (size == 0) return {};
    std::wstring folder(size, L'\0');
    const DWORD length = ::GetCurrentDirectoryW(size, folder.data());
    if (length == 0 || length >= size) return {};
    folder.resize(length);
    return utf8Of(folder);
}

std::string fullPath(std::string_view path) {
    const std::wstring full = path.empty() ? std::wstring() : fullWidePath(wideOf(path));
    return full.empty() ? std::string(path) : utf8Of(full);
}

std::string fullFolderPath(std::string_view folder) {
    if (folder.empty() || folder == ".") return currentFolder();
    std::wstring full = fullWidePath(wideOf(folder));
    if (full.empty()) return std::string(folder);
    // Separators at the end go unless they are the root's ("C:\", "\"): a path
    // without a last part is its own folder.
    if (windows::nameOfPath(full).empty()) full = windows::folderOfPath(full);
    return utf8Of(full);
}

bool isFolder(std::string_view path) {
    if (path.empty()) return false;
    const DWORD attributes = ::GetFileAttributesW(wideOf(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

std::string folderOfPath(std::string_view path) {
    return utf8Of(windows::folderOfPath(wideOf(path)));
}

std::string nameOfPath(std::string_view path) { return utf8Of(windows::nameOfPath(wideOf(path))); }

std::vector<PathStep> stepsOfPath(std::string_view path) {
    std::vector<PathStep> steps;
    for (const auto& [name, reached] : windows::stepsOfPath(wideOf(path)))
        steps.push_back({utf8Of(name), utf8Of(reached)});
    return steps;
}

}  // namespace os
