// The window's texts for screen readers on Windows. A screen reader asks a window
// for its accessible object with WM_GETOBJECT; a field answers the system's standard
// object with the name and description derived from the labels around it, and a
// frame that groups fields answers the grouping role and its caption. The texts are
// derived at each question, so they follow the labels as they change.
#pragma once

#include <windows.h>

namespace platform {
class Control;
class Label;
}  // namespace platform

namespace platform::win32 {

// The answer to WM_GETOBJECT for the control's window; 0 leaves the question to
// the window's own procedure (every control that is neither a field nor a group,
// and every object other than the client area).
LRESULT accessibleObject(Control& control, HWND window, WPARAM wParam, LPARAM lParam);

// A label's new text: screen readers are told that the label's name changed, and
// that the names and descriptions derived from the labels around its siblings may
// have changed with it.
void labelTextChanged(const Label& label);

}  // namespace platform::win32
