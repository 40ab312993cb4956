// The window classes of the layer, registered at their first use, and the hidden
// window that holds the windows of controls made without a parent.
#pragma once

#include <windows.h>

namespace platform::win32 {

const wchar_t* panelClass();
const wchar_t* formClass();
HWND holderWindow();

}  // namespace platform::win32
