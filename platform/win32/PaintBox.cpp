// The owner-painted control on a window of the layer's panel class: WM_ERASEBKGND
// fills the background with the control's colour (a transparent one paints none and
// is WS_EX_TRANSPARENT, so what lies below shows, see WindowDriver), WM_PAINT hands
// the owner a canvas on the paint's device context. It draws the three-dimensional
// edges of the extended style but no single-line border: the configurator's frame
// shape carries the flat-border setting yet shows no line of its own.
#include "platform/win32/PaintBox.h"

#include "platform/PaintBox.h"
#include "platform/common/ControlEvents.h"
#include "platform/win32/Canvas.h"

namespace platform::win32 {

Win32PaintBoxDriver::Win32PaintBoxDriver(Control& control) : WindowDriver(control) {
    create(panelClass(), 0, 0, false);
}

void Win32PaintBoxDriver::invalidate() {
    // A window that waits is painted whole when it is made and shows.
    if (!made()) return;
    HWND window = hwnd();
    HWND parent = GetParent(window);
    if (owner.transparent() && parent != nullptr) {
        // What lies below is drawn again first, then the figure over it.
        RECT area{};
        GetWindowRect(window, &area);
        MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&area), 2);
        RedrawWindow(parent, &area, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
        return;
    }
    InvalidateRect(window, nullptr, TRUE);
}

void Win32PaintBoxDriver::paintOn(HDC dc) {
    auto& box = static_cast<PaintBox&>(owner);
    if (!box.onPaint) return;
    const int saved = SaveDC(dc);
    Win32CanvasDriver surface(dc, dpi());
    ControlEvents::paint(box, surface);
    RestoreDC(dc, saved);
}

LRESULT Win32PaintBoxDriver::message(UINT kind, WPARAM wParam, LPARAM lParam) {
    if (!ready() || ownerDestroying()) return WindowDriver::message(kind, wParam, lParam);
    if (kind == WM_PAINT) {
        PAINTSTRUCT paint;
        HWND window = hwnd();
        HDC dc = BeginPaint(window, &paint);
        paintOn(dc);
        EndPaint(window, &paint);
        return 0;
    }
    if (kind == WM_PRINTCLIENT) {
        // Printing the window (PrintWindow, WM_PRINT) draws what a paint draws.
        paintOn(reinterpret_cast<HDC>(wParam));
        return 0;
    }
    return WindowDriver::message(kind, wParam, lParam);
}

}  // namespace platform::win32
