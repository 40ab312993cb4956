// The mouse messages of a window as the layer's mouse records.
#pragma once

#include <windows.h>

#include "platform/Control.h"

namespace platform::win32 {

// Fills the record of a mouse message (the MK_* bits of wParam are the key word's
// bits; the position in logical pixels of the window's client area) and answers the
// notification it goes to; null for a wheel message that turned nothing.
MouseHandler Control::*mouseRecord(UINT kind, WPARAM wParam, LPARAM lParam, HWND window, int dpi,
                                   MouseEvent& record);

}  // namespace platform::win32
