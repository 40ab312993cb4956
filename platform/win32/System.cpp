// The screen's size through GetSystemMetrics, the system colours through
// GetSysColor.
#include "platform/win32/System.h"

#include <windows.h>

#include "platform/win32/Dpi.h"

namespace platform::win32 {

// The program sees the screen in logical pixels, as everything else.
std::int32_t Win32SystemDriver::screenWidth() const {
    return toLogical(GetSystemMetrics(SM_CXSCREEN), systemDpi());
}

std::int32_t Win32SystemDriver::screenHeight() const {
    return toLogical(GetSystemMetrics(SM_CYSCREEN), systemDpi());
}

// Always 96, what a program that Windows scales sees: the program's font heights
// (fontHeightFromPoints) are then logical pixels like its sizes, and each window
// makes its fonts for its own DPI. The real DPI here would scale fonts twice.
std::int32_t Win32SystemDriver::screenDpi() const { return logicalDpi; }

std::uint32_t Win32SystemDriver::systemColor(std::uint32_t index) const {
    // Unknown indexes give the window background.
    const int known = index <= COLOR_MENUBAR ? static_cast<int>(index) : COLOR_WINDOW;
    return static_cast<std::uint32_t>(GetSysColor(known));
}

}  // namespace platform::win32
