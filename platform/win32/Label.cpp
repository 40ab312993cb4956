// The static text control on the system's STATIC control: plain text ("&" is an
// ordinary character, SS_NOPREFIX), one line until an alignment is set
// (SS_LEFTNOWORDWRAP), then SS_LEFT / SS_RIGHT / SS_CENTER, which wrap at blanks.
// SS_NOTIFY lets the label have the mouse; its click is a left-button press and
// release over it, reported after the mouse notifications of the release. No
// single-line border: the configurator's labels carry the flat-border setting yet
// show no line of their own.
#include "platform/win32/Label.h"

#include <string>

#include "platform/Label.h"
#include "platform/win32/Accessibility.h"
#include "platform/win32/Text.h"

namespace platform::win32 {

Win32LabelDriver::Win32LabelDriver(Control& control) : WindowDriver(control) {
    create(L"STATIC", SS_LEFTNOWORDWRAP | SS_NOPREFIX | SS_NOTIFY, 0, true);
}

std::string Win32LabelDriver::text() const { return cp1251FromWide(shownText()); }

void Win32LabelDriver::setText(std::string_view text) { setShownText(wideFromCp1251(text)); }

void Win32LabelDriver::setAlignment(std::uint8_t alignment) {
    DWORD type = SS_LEFT;
    if (alignment == 1) type = SS_RIGHT;
    if (alignment == 2) type = SS_CENTER;
    const DWORD style = (windowStyle() & ~SS_TYPEMASK) | type;
    if (!made()) {
        setWindowStyles(style, windowExStyle());
        return;
    }
    SetWindowLongW(hwnd(), GWL_STYLE, static_cast<LONG>(style));
    repaint();
}

Point Win32LabelDriver::textExtent(std::string_view text) const {
    // A window that waits measures on a memory context of the screen's kind, as its
    // own device context would (asking the window server for none).
    HWND window = made() ? hwnd() : nullptr;
    HDC dc = window != nullptr ? GetDC(window) : CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font());
    const std::wstring wide = wideFromCp1251(text);
    SIZE size{};
    GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &size);
    if (wide.empty()) {
        TEXTMETRICW metrics{};
        GetTextMetricsW(dc, &metrics);
        size.cy = metrics.tmHeight;
    }
    SelectObject(dc, old);
    if (window != nullptr)
        ReleaseDC(window, dc);
    else
        DeleteDC(dc);
    return Point{toLogical(size.cx, dpi()), toLogical(size.cy, dpi())};
}

bool Win32LabelDriver::italic() const { return (owner.font().style & fontItalic) != 0; }

void Win32LabelDriver::textSettled() { labelTextChanged(static_cast<const Label&>(owner)); }

LRESULT Win32LabelDriver::message(UINT kind, WPARAM wParam, LPARAM lParam) {
    if (!ready() || ownerDestroying()) return WindowDriver::message(kind, wParam, lParam);
    if (kind == WM_LBUTTONDOWN || kind == WM_LBUTTONDBLCLK) {
        pressed_ = true;
    } else if (kind == WM_LBUTTONUP) {
        const WeakControl alive = owner.weak();
        const LRESULT result = WindowDriver::message(kind, wParam, lParam);
        if (!alive || !pressed_) return result;
        pressed_ = false;
        RECT area{};
        GetClientRect(hwnd(), &area);
        const POINT at{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        if (PtInRect(&area, at)) {
            auto& label = static_cast<Label&>(owner);
            label.onClick(&label);
        }
        return result;
    }
    return WindowDriver::message(kind, wParam, lParam);
}

}  // namespace platform::win32
