// The owner-painted control on a window of the layer's panel class: WM_ERASEBKGND
// fills the background with the control's colour (a transparent one paints none and
// is WS_EX_TRANSPARENT, so what lies below shows, see WindowDriver), WM_PAINT hands
// the owner a canvas on the paint's device context. It draws the three-dimensional
// edges of the extended style but no single-line border: the configurator's frame
// shape carries the flat-border setting yet shows no line of its own.
#include "platform/PaintBox.h"

#include <windows.h>

#include "platform/win32/CanvasNative.h"
#include "platform/win32/WindowDriver.h"

namespace platform {

namespace {

class PaintBoxDriver : public win32::WindowDriver {
public:
    explicit PaintBoxDriver(Control& control) : WindowDriver(control) {
        create(win32::panelClass(), 0, 0, false);
    }

    DWORD styleMask() const override { return 0; }

    // The owner's drawing on the device context; the control may be gone after it.
    void paintOn(HDC dc) {
        auto& box = static_cast<PaintBox&>(owner);
        if (!box.onPaint) return;
        const int saved = SaveDC(dc);
        Canvas::Native native(dc, box.fillColor());
        native.dpi = dpi();
        Canvas canvas(native);
        box.onPaint(&box, canvas);
        RestoreDC(dc, saved);
    }

protected:
    LRESULT message(UINT kind, WPARAM wParam, LPARAM lParam) override {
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
};

ControlDriver* makePaintBoxDriver(Control& self) { return new PaintBoxDriver(self); }

}  // namespace

PaintBox::PaintBox(Control* parent) : Control(parent, &makePaintBoxDriver) {}

void PaintBox::invalidate() {
    HWND window = dynamic_cast<win32::WindowDriver&>(driver()).hwnd();
    HWND parent = GetParent(window);
    if (transparent() && parent != nullptr) {
        // What lies below is drawn again first, then the figure over it.
        RECT area{};
        GetWindowRect(window, &area);
        MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&area), 2);
        RedrawWindow(parent, &area, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
        return;
    }
    InvalidateRect(window, nullptr, TRUE);
}

}  // namespace platform
