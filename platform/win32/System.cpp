// Screen facts, system colours (GetSysColor, looked up each time they are used), the
// program's path and its real command line, and the code page 1251 codec.
#include "platform/System.h"

// windows.h comes before the headers that build on it.
// clang-format off
#include <windows.h>
#include <shellapi.h>
// clang-format on

#include <string>

#include "platform/win32/Dpi.h"
#include "platform/win32/SystemLibrary.h"
#include "platform/win32/Text.h"

namespace platform {

// The program sees the screen in logical pixels, as everything else.
std::int32_t screenWidth() {
    return win32::toLogical(GetSystemMetrics(SM_CXSCREEN), win32::systemDpi());
}

std::int32_t screenHeight() {
    return win32::toLogical(GetSystemMetrics(SM_CYSCREEN), win32::systemDpi());
}

// Always 96, what a program that Windows scales sees: the program's font heights
// (fontHeightFromPoints) are then logical pixels like its sizes, and each window
// makes its fonts for its own DPI. The real DPI here would scale fonts twice.
std::int32_t screenDpi() { return win32::logicalDpi; }

std::uint32_t resolveColor(std::uint32_t color) {
    if ((color & 0xFF000000u) == 0) return color;
    const std::uint32_t index = color & 0xFFu;
    // Unknown indexes give the window background.
    const int known = index <= COLOR_MENUBAR ? static_cast<int>(index) : COLOR_WINDOW;
    return static_cast<std::uint32_t>(GetSysColor(known));
}

std::string programPath() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) return std::string();
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    return win32::cp1251FromWide(path);
}

std::string programFolder() {
    const std::string path = programPath();
    const auto separator = path.find_last_of("\\/");
    return separator == std::string::npos ? std::string() : path.substr(0, separator + 1);
}

std::vector<std::string> arguments() {
    std::vector<std::string> result;
    int count = 0;
    static const auto split =
        win32::systemFunction<decltype(&CommandLineToArgvW)>(L"shell32.dll", "CommandLineToArgvW");
    wchar_t** wide = split != nullptr ? split(GetCommandLineW(), &count) : nullptr;
    if (wide == nullptr) return result;
    for (int i = 0; i < count; ++i) result.push_back(win32::cp1251FromWide(wide[i]));
    LocalFree(wide);
    return result;
}

std::string commandLine() { return win32::cp1251FromWide(GetCommandLineW()); }

}  // namespace platform
