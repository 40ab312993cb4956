// Forms on top-level windows of the layer's form class. The outer size is the
// window rectangle with the real frame; the client area is what the frame leaves.
// Size limits are the hook's answer to WM_GETMINMAXINFO, which Windows asks before
// every size change (the layer's, the user's drag, maximising: maximised size and
// position included); a size the user's drag or the system asks for is negotiated
// with the hook in WM_WINDOWPOSCHANGING. Closing, activation and the end-of-session
// query come from WM_CLOSE, WM_ACTIVATE and WM_QUERYENDSESSION.
#include "platform/win32/FormDriver.h"

#include <algorithm>

#include "platform/Application.h"
#include "platform/common/ControlEvents.h"
#include "platform/win32/Icon.h"
#include "platform/win32/Text.h"

namespace platform::win32 {

namespace {

constexpr DWORD formStyles = WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX |
                             WS_MAXIMIZEBOX | WS_BORDER | WS_DLGFRAME | WS_POPUP;

}  // namespace

Win32FormDriver::Win32FormDriver(Control& control) : WindowDriver(control) {
    create(formClass(), WS_CLIPCHILDREN | WS_CAPTION, 0, false);
}

Win32FormDriver::~Win32FormDriver() { enableOthers(); }

Margins Win32FormDriver::frame() const {
    RECT outer{};
    RECT inner{};
    GetWindowRect(hwnd(), &outer);
    GetClientRect(hwnd(), &inner);
    MapWindowPoints(hwnd(), nullptr, reinterpret_cast<POINT*>(&inner), 2);
    // Edges on the screen in logical pixels, so the frame and the client area add
    // up to the outer size.
    const auto logical = [this](LONG device) { return toLogical(device, dpi()); };
    return Margins{logical(inner.left) - logical(outer.left),
                   logical(inner.top) - logical(outer.top),
                   logical(outer.right) - logical(inner.right),
                   logical(outer.bottom) - logical(inner.bottom)};
}

DWORD Win32FormDriver::styleMask() const { return formStyles; }

DWORD Win32FormDriver::exStyleMask() const {
    return WindowDriver::exStyleMask() | WS_EX_TOOLWINDOW | WS_EX_APPWINDOW;
}

void Win32FormDriver::applyStyles() {
    DWORD style = owner.style() & formStyles;
    // A window without a title bar is a pop-up: an overlapped one always has one.
    if ((style & WS_CAPTION) != WS_CAPTION) style |= WS_POPUP;
    const DWORD exStyle = shownExStyle(form()) & exStyleMask();
    const auto current = static_cast<DWORD>(GetWindowLongW(hwnd(), GWL_STYLE));
    const auto currentEx = static_cast<DWORD>(GetWindowLongW(hwnd(), GWL_EXSTYLE));
    setWindowStyles((current & ~formStyles) | style, (currentEx & ~exStyleMask()) | exStyle);
}

std::string Win32FormDriver::caption() const { return cp1251FromWide(windowText(hwnd())); }

void Win32FormDriver::setCaption(std::string_view caption) {
    SetWindowTextW(hwnd(), wideFromCp1251(caption).c_str());
}

void Win32FormDriver::setIcon(IconHandle icon) { showIcon(hwnd(), icon); }

std::uint8_t Win32FormDriver::windowState() const {
    if (hidden() && pendingState_ != noPendingState) return pendingState_;
    if (IsIconic(hwnd())) return 1;
    if (IsZoomed(hwnd())) return 2;
    return 0;
}

void Win32FormDriver::setWindowState(std::uint8_t state) {
    pendingState_ = state <= 2 ? state : 0;
    // A hidden form takes it when shown; so does one that is being shown just
    // now (the show notification comes while the window still counts as hidden).
    if (hidden()) return;
    ShowWindow(hwnd(), showCommand(takePendingState()));
}

void Win32FormDriver::setVisible(bool visible) {
    if (!visible) {
        ShowWindow(hwnd(), SW_HIDE);
        return;
    }
    // The controls made while the form was hidden get their windows, complete.
    makeWaitingChildren();
    ShowWindow(hwnd(), showCommand(takePendingState()));
    // A state asked for by the show notification itself.
    if (pendingState_ != noPendingState && !hidden())
        ShowWindow(hwnd(), showCommand(takePendingState()));
    UpdateWindow(hwnd());
}

void Win32FormDriver::setOpacity(std::uint8_t alpha) {
    const auto exStyle = static_cast<DWORD>(GetWindowLongW(hwnd(), GWL_EXSTYLE));
    if (alpha == 255) {
        if ((exStyle & WS_EX_LAYERED) != 0)
            SetWindowLongW(hwnd(), GWL_EXSTYLE, static_cast<LONG>(exStyle & ~WS_EX_LAYERED));
        return;
    }
    if ((exStyle & WS_EX_LAYERED) == 0)
        SetWindowLongW(hwnd(), GWL_EXSTYLE, static_cast<LONG>(exStyle | WS_EX_LAYERED));
    SetLayeredWindowAttributes(hwnd(), 0, alpha, LWA_ALPHA);
}

void Win32FormDriver::applyLimits(const MinMaxInfo&) {
    // Windows asks the hook itself (WM_GETMINMAXINFO) whenever the size changes;
    // new limits take effect by putting the current size through them.
    const Rect rect = deviceGeometry();
    applying_ = true;
    const WeakControl alive = owner.weak();
    SetWindowPos(hwnd(), nullptr, rect.x, rect.y, rect.width, rect.height,
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
    if (alive) applying_ = false;
}

void Win32FormDriver::setModality(Modality modality) {
    if (modality == Modality::none) {
        enableOthers();
        return;
    }
    // Every other enabled top-level window of the thread waits for this one.
    enableOthers();
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM data) -> BOOL {
            auto* self = reinterpret_cast<Win32FormDriver*>(data);
            if (window != self->hwnd() && IsWindowEnabled(window) && IsWindowVisible(window)) {
                self->disabled_.push_back(window);
                EnableWindow(window, FALSE);
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(this));
}

void Win32FormDriver::startSystemMove() {
    ReleaseCapture();
    DefWindowProcW(hwnd(), WM_SYSCOMMAND, SC_MOVE | HTCAPTION, 0);
}

void Win32FormDriver::raiseModalDialog() {
    HWND popup = GetLastActivePopup(hwnd());
    if (popup != nullptr && popup != hwnd() && IsWindowVisible(popup))
        SetForegroundWindow(popup);
}

LRESULT Win32FormDriver::message(UINT kind, WPARAM wParam, LPARAM lParam) {
    if (!ready() || ownerDestroying()) return WindowDriver::message(kind, wParam, lParam);
    switch (kind) {
        case WM_GETMINMAXINFO:
            answerSizeQuery(*reinterpret_cast<MINMAXINFO*>(lParam));
            return 0;
        case WM_WINDOWPOSCHANGING: {
            auto& pos = *reinterpret_cast<WINDOWPOS*>(lParam);
            // Shown other than through the layer: no control may still wait.
            if ((pos.flags & SWP_SHOWWINDOW) != 0) makeWaitingChildren();
            const bool sizes = (pos.flags & SWP_NOSIZE) == 0;
            const Rect before = deviceGeometry();
            const WeakControl alive = owner.weak();
            const LRESULT result = WindowDriver::message(kind, wParam, lParam);
            // Without a sizing frame only the program changes the size.
            if (alive && sizes && !applying_ && !resizable() && !IsZoomed(hwnd()) &&
                !IsIconic(hwnd())) {
                pos.cx = before.width;
                pos.cy = before.height;
            }
            return result;
        }
        case WM_DPICHANGED:
            moveToDpi(LOWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
            return 0;
        case WM_CLOSE:
            ControlEvents::closeRequested(form());
            return 0;
        case WM_ACTIVATE: {
            const bool active = LOWORD(wParam) != WA_INACTIVE;
            const WeakControl alive = owner.weak();
            if (!active) {
                HWND focused = GetFocus();
                if (focused != nullptr && IsChild(hwnd(), focused)) lastFocus_ = focused;
            }
            ControlEvents::activated(form(), active);
            if (!alive) return 0;
            if (active && HIWORD(wParam) == 0 && lastFocus_ != nullptr &&
                IsWindow(lastFocus_) && IsChild(hwnd(), lastFocus_)) {
                // The control that had the focus gets it back, as in a dialog.
                SetFocus(lastFocus_);
                return 0;
            }
            return defaultProcedure(kind, wParam, lParam);
        }
        case WM_QUERYENDSESSION: {
            Application* application = Application::instance();
            return application == nullptr || application->queryEndSession() ? TRUE : FALSE;
        }
        case WM_ENDSESSION:
            if (wParam != 0) {
                if (Application* application = Application::instance())
                    application->closeForTermination();
            }
            return 0;
        default:
            return WindowDriver::message(kind, wParam, lParam);
    }
}

std::uint8_t Win32FormDriver::takePendingState() {
    const std::uint8_t state = pendingState_;
    pendingState_ = noPendingState;
    return state;
}

// Without a state asked for, a hidden window shows in the state it was left in.
int Win32FormDriver::showCommand(std::uint8_t state) const {
    switch (state) {
        case 0:
            return IsIconic(hwnd()) || IsZoomed(hwnd()) ? SW_RESTORE : SW_SHOW;
        case 1:
            return SW_SHOWMINNOACTIVE;
        case 2:
            return SW_SHOWMAXIMIZED;
        default:
            return SW_SHOW;
    }
}

// The window went to a screen of another DPI (or that screen's scaling changed):
// it takes the rectangle the system suggests, then every child its logical place
// and size and every font its new height.
void Win32FormDriver::moveToDpi(int dpi, const RECT& suggested) {
    setDpi(dpi);
    const WeakControl alive = owner.weak();
    applying_ = true;
    SetWindowPos(hwnd(), nullptr, suggested.left, suggested.top,
                 suggested.right - suggested.left, suggested.bottom - suggested.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    if (!alive) return;
    applying_ = false;
    rescale(dpi);
}

// The system's proposal goes through the hook; its answer is the limit.
void Win32FormDriver::answerSizeQuery(MINMAXINFO& system) {
    // The layer's proposal: no limits of its own (the system's smallest frame is
    // no limit the form asked for); the system's maximised place. Sizes and places
    // are logical; no limit stays no limit.
    const auto logical = [this](LONG device) { return toLogical(device, dpi()); };
    const auto device = [this](std::int32_t value) {
        return value < noSizeLimit ? toDevice(value, dpi()) : value;
    };
    MinMaxInfo info;
    info.maxSize = {logical(system.ptMaxSize.x), logical(system.ptMaxSize.y)};
    info.maxPosition = {logical(system.ptMaxPosition.x), logical(system.ptMaxPosition.y)};
    info.minTrackSize = {0, 0};
    info.maxTrackSize = {noSizeLimit, noSizeLimit};
    Message message;
    message.kind = msg::getMinMaxInfo;
    message.payload = &info;
    const WeakControl alive = owner.weak();
    ControlEvents::deliver(owner, message);
    if (!alive) return;
    if (!resizable()) {
        // A form without a sizing frame takes the size the program gives it.
        system.ptMinTrackSize = {0, 0};
        return;
    }
    system.ptMaxSize = {device(info.maxSize.x), device(info.maxSize.y)};
    system.ptMaxPosition = {device(info.maxPosition.x), device(info.maxPosition.y)};
    system.ptMinTrackSize = {device(std::max(info.minTrackSize.x, 0)),
                             device(std::max(info.minTrackSize.y, 0))};
    // No limit: the system's own largest size.
    if (info.maxTrackSize.x < noSizeLimit)
        system.ptMaxTrackSize.x = device(info.maxTrackSize.x);
    if (info.maxTrackSize.y < noSizeLimit)
        system.ptMaxTrackSize.y = device(info.maxTrackSize.y);
}

void Win32FormDriver::enableOthers() {
    for (HWND window : disabled_)
        if (IsWindow(window)) EnableWindow(window, TRUE);
    disabled_.clear();
}
}  // namespace platform::win32
