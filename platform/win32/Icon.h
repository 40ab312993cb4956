// Icons of the program's resources as the layer's icon handles.
#pragma once

#include <windows.h>

#include "platform/Form.h"

namespace platform::win32 {

// The icon of a handle at the system's large (caption, Alt+Tab) or small size; null
// for none.
HICON iconFromHandle(IconHandle icon, bool small);
// Makes an icon known to the layer; 0 for none.
IconHandle registerIcon(HICON large, HICON small);
// Gives the window the icon at both sizes; a size it shows already is not set again
// (each setting has the window manager's icon made anew).
void showIcon(HWND window, IconHandle icon);

}  // namespace platform::win32
