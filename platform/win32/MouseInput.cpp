// Mouse messages: the button and the notification come from the message's kind, the
// held buttons and shift keys from wParam (Alt from the keyboard), the position from
// lParam, on the screen for the wheel.
#include "platform/win32/MouseInput.h"

#include <windowsx.h>

#include <algorithm>

#include "platform/win32/Dpi.h"

namespace platform::win32 {

namespace {

std::uint8_t buttonOf(UINT kind) {
    switch (kind) {
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_LBUTTONDBLCLK:
            return buttonLeft;
        case WM_RBUTTONDOWN:
        case WM_RBUTTONUP:
        case WM_RBUTTONDBLCLK:
            return buttonRight;
        case WM_MBUTTONDOWN:
        case WM_MBUTTONUP:
        case WM_MBUTTONDBLCLK:
            return buttonMiddle;
        default:
            return 0;
    }
}

}  // namespace

// Bits, position and handler are gathered first, and the button and coordinates are stored last.
// Only the wheel case can leave early.
MouseHandler Control::*mouseRecord(UINT kind, WPARAM wParam, LPARAM lParam, HWND window, int dpi,
                                   MouseEvent& record) {
    // LOWORD cuts off the wheel's turn, which shares wParam with the key bits, and the mask drops
    // the bits that the record does not use.
    const std::uint32_t held =
        LOWORD(wParam) & (MK_LBUTTON | MK_RBUTTON | MK_SHIFT | MK_CONTROL | MK_MBUTTON);
    // GetKeyState sets the top bit of its result for a key that is down, which makes the value
    // negative.
    record.keys = held | (GetKeyState(VK_MENU) < 0 ? keyAlt : 0);
    // The GET_*_LPARAM macros keep the sign: with the mouse captured, or on a screen left of the
    // main one, coordinates go below zero, where LOWORD would give large positive ones.
    POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    MouseHandler Control::*handler = nullptr;
    switch (kind) {
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN:
            handler = &Control::onMouseDown;
            break;
        case WM_LBUTTONUP:
        case WM_RBUTTONUP:
        case WM_MBUTTONUP:
            handler = &Control::onMouseUp;
            break;
        case WM_LBUTTONDBLCLK:
        case WM_RBUTTONDBLCLK:
        case WM_MBUTTONDBLCLK:
            handler = &Control::onMouseDblClick;
            break;
        case WM_MOUSEWHEEL: {
            // Unsigned before the shift, so the turn fills just the upper half: -120 is 0xFF88 and
            // gives 0xFF880000 over the key bits.
            const auto delta = static_cast<std::uint16_t>(GET_WHEEL_DELTA_WPARAM(wParam));
            // The record is only partly filled here, so a caller must not use it after a null
            // answer.
            if (delta == 0) return nullptr;
            record.keys |= static_cast<std::uint32_t>(delta) << 16;
            ScreenToClient(window, &at);  // the wheel's position is on the screen
            handler = &Control::onMouseWheel;
            break;
        }
        default:
            handler = &Control::onMouseMove;
            break;
    }
    record.button = buttonOf(kind);
    // Clamped before narrowing, since a plain cast would wrap: 40000 would become -25536 instead
    // of stopping at 32767.
    record.x = static_cast<std::int16_t>(std::clamp<LONG>(toLogical(at.x, dpi), -32768, 32767));
    record.y = static_cast<std::int16_t>(std::clamp<LONG>(toLogical(at.y, dpi), -32768, 32767));
    return handler;
}

}  // namespace platform::win32
