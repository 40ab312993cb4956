// Controls on Win32 windows. Keys are filtered where the window receives them: a
// WM_KEYDOWN takes the WM_CHAR messages that TranslateMessage queued for it, so the
// key-down filter and then each character's filter see the key before the window
// does; what passes is handed to the window's own procedure. Mouse messages become
// mouse records (the MK_* bits of wParam are the key word's bits). A size change that
// does not come through the layer (the user's drag, maximising) is negotiated with
// the message hook in WM_WINDOWPOSCHANGING; sizes the layer sets were negotiated
// already.
#include "platform/win32/WindowDriver.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Form.h"
#include "platform/common/ControlEvents.h"
#include "platform/win32/Accessibility.h"
#include "platform/win32/Font.h"
#include "platform/win32/MouseInput.h"
#include "platform/win32/Text.h"

namespace platform::win32 {

namespace {

// Connects a Control to its HWND: settings go down through the setters, and window messages come
// up through subclassProcedure and message() into ControlEvents. A child of a hidden form starts
// as a Waiting record of its style, place, text and state; getters and setters work on that record
// until hwnd() turns it into a real window. The registry leads from a handle to its driver. Event
// handlers may destroy the control, so code that goes on after an event first tests a WeakControl.
// applying_ marks position changes the driver makes itself.
constexpr UINT postedMessageKind = WM_APP + 1;

std::unordered_map<HWND, WindowDriver*>& registry() {
    static std::unordered_map<HWND, WindowDriver*> drivers;
    return drivers;
}

// The control the pointer is over, as far as the layer has seen.
WeakControl hovered;

// Whether the window and every window it is inside have WS_VISIBLE, read from the
// windows' own styles (IsWindowVisible may ask the window server).
bool showsOnScreen(HWND window) {
    for (HWND w = window; w != nullptr; w = GetParent(w)) {
        const auto style = static_cast<DWORD>(GetWindowLongW(w, GWL_STYLE));
        if ((style & WS_VISIBLE) == 0) return false;
        // GetParent answers the owner for a popup, so the walk ends at the first window that is
        // not a child; a hidden owner does not count.
        if ((style & WS_CHILD) == 0) break;
    }
    return window != nullptr;
}

// Has the window painted again when it shows on screen. One that does not is
// painted whole when it shows; asking for it anyway costs a request to the window
// server under Wine for each setting of each control the program builds.
void invalidate(HWND window) {
    if (showsOnScreen(window)) InvalidateRect(window, nullptr, TRUE);
}

// The client area of a child window with these styles and outer rectangle, in the
// parent's client area: what the system's default WM_NCCALCSIZE answers (a client
// edge only where it leaves room). The frame of each pair of styles is asked of the
// system once.
RECT clientArea(DWORD style, DWORD exStyle, const Rect& outer) {
    struct Frame {
        DWORD style;
        DWORD exStyle;
        RECT frame;
    };
    static std::vector<Frame> frames;
    static const int edgeWidth = GetSystemMetrics(SM_CXEDGE);
    static const int edgeHeight = GetSystemMetrics(SM_CYEDGE);
    // The client edge stays out of the cached frame because it depends on the rectangle's size as
    // well as on the styles.
    const DWORD outerExStyle = exStyle & ~static_cast<DWORD>(WS_EX_CLIENTEDGE);
    auto found = std::find_if(frames.begin(), frames.end(), [&](const Frame& f) {
        return f.style == style && f.exStyle == outerExStyle;
    });
    if (found == frames.end()) {
        RECT frame{0, 0, 0, 0};
        AdjustWindowRectEx(&frame, style, FALSE, outerExStyle);
        frames.push_back(Frame{style, outerExStyle, frame});
        found = frames.end() - 1;
    }
    const RECT& frame = found->frame;
    // The frame's left and top are zero or negative, so subtracting them moves inwards. With a
    // frame of {-1, -1, 1, 1}, an outer rectangle at 10, 20 of 100 by 30 gives 11, 21, 109, 49; a
    // client edge 2 wide and high then leaves 13, 23, 107, 47.
    RECT area{outer.x - frame.left, outer.y - frame.top, outer.x + outer.width - frame.right,
              outer.y + outer.height - frame.bottom};
    if ((exStyle & WS_EX_CLIENTEDGE) != 0 && area.right - area.left > 2 * edgeWidth &&
        area.bottom - area.top > 2 * edgeHeight)
        InflateRect(&area, -edgeWidth, -edgeHeight);
    area.right = std::max(area.right, area.left);
    area.bottom = std::max(area.bottom, area.top);
    return area;
}

}  // namespace

std::uint32_t shiftState() {
    std::uint32_t shift = 0;
    if (GetKeyState(VK_SHIFT) < 0) shift |= keyShift;
    if (GetKeyState(VK_CONTROL) < 0) shift |= keyControl;
    if (GetKeyState(VK_MENU) < 0) shift |= keyAlt;
    return shift;
}

// Goes through hwnd(), so asking for the window of a waiting control makes it; madeWindowOf is for
// callers that must not cause that.
HWND windowOf(const Control& control) {
    return dynamic_cast<const WindowDriver&>(control.driver()).hwnd();
}

HWND madeWindowOf(const Control& control) {
    const auto& driver = dynamic_cast<const WindowDriver&>(control.driver());
    return driver.made() ? driver.hwnd() : nullptr;
}

HWND parentWindowOf(const Control& self) {
    return self.parent() != nullptr ? windowOf(*self.parent()) : holderWindow();
}

WindowDriver::WindowDriver(Control& ownerControl) : owner(ownerControl) {}

Win32PanelDriver::Win32PanelDriver(Control& control) : WindowDriver(control) {
    create(panelClass(), WS_CLIPCHILDREN, 0, false);
}

WindowDriver::~WindowDriver() {
    ready_ = false;
    if (hwnd_ != nullptr) {
        DestroyWindow(hwnd_);
        // Erased only after DestroyWindow: the messages sent meanwhile still need the driver, so
        // that a system control's own procedure sees them and can clean up. With ready_ off they
        // raise no events.
        registry().erase(hwnd_);
    }
    if (font_ != nullptr) DeleteObject(font_);
    if (brush_ != nullptr) DeleteObject(brush_);
}

WindowDriver* WindowDriver::fromHandle(HWND window) {
    const auto found = registry().find(window);
    return found != registry().end() ? found->second : nullptr;
}

HWND WindowDriver::hwnd() const {
    // The first call may create this window and those of its parents, since makeWaiting asks for
    // the parent's handle through the same function. The result is null if the creation failed.
    if (waiting_ != nullptr) const_cast<WindowDriver*>(this)->makeWaiting();
    return hwnd_;
}

WindowDriver* WindowDriver::parentDriver() const {
    return owner.parent() != nullptr ? dynamic_cast<WindowDriver*>(&owner.parent()->driver())
                                     : nullptr;
}

bool WindowDriver::waitsForForm() const {
    if (isWindow()) return false;
    // The nearest form above decides: its controls wait while it is hidden, so a form can be
    // filled without making a window for each. A control with no form above it is made at once.
    for (const Control* control = owner.parent(); control != nullptr; control = control->parent())
        if (control->isForm()) return control->driver().hidden();
    return false;
}

void WindowDriver::create(const wchar_t* className, DWORD style, DWORD exStyle,
                          bool systemControl) {
    if (!waitsForForm()) {
        makeWindow(className, style, exStyle, systemControl);
        return;
    }
    waiting_ = std::make_unique<Waiting>();
    // The name is kept as a pointer and read again in makeWaiting, so it must outlive the wait, as
    // a string literal does.
    waiting_->className = className;
    waiting_->systemControl = systemControl;
    waiting_->style = style | WS_CHILD | WS_CLIPSIBLINGS;
    waiting_->exStyle = exStyle;
    waiting_->device = Rect{0, 0, 0, 0};
    // A child is shown at its parent's DPI.
    const WindowDriver* parent = parentDriver();
    dpi_ = parent != nullptr ? parent->dpi_ : systemDpi();
    ready_ = true;
}

void WindowDriver::makeWindow(const wchar_t* className, DWORD style, DWORD exStyle,
                              bool systemControl) {
    HWND parent = nullptr;
    if (isWindow()) {
        // The system wants a top-level window as owner, so the root window above the parent
        // control is taken. Without a parent the window has no owner.
        if (owner.parent() != nullptr) parent = GetAncestor(windowOf(*owner.parent()), GA_ROOT);
    } else {
        parent = parentWindowOf(owner);
        style |= WS_CHILD | WS_CLIPSIBLINGS;
    }
    // Our own classes start on DefWindowProcW and come here once registered.
    hwnd_ = CreateWindowExW(exStyle, className, L"", style, 0, 0, 0, 0, parent, nullptr,
                            GetModuleHandleW(nullptr), nullptr);
    if (hwnd_ == nullptr) return;
    // Entered before the procedure is replaced, since subclassProcedure finds its driver here and
    // would otherwise treat the window as unknown.
    registry()[hwnd_] = this;
    // A child is shown at its parent's DPI, a top-level window at its monitor's.
    const WindowDriver* parentDriver = isWindow() ? nullptr : fromHandle(parent);
    dpi_ = parentDriver != nullptr ? parentDriver->dpi_ : windowDpi(hwnd_);
    // A new child goes above its siblings (Windows would put it below them), so a
    // control made inside a drawn frame shows over the frame.
    if (!isWindow())
        SetWindowPos(hwnd_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    systemProcedure_ = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(hwnd_, GWLP_WNDPROC));
    SetWindowLongPtrW(hwnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&subclassProcedure));
    // The replaced procedure is kept only for system controls. Null marks a class of the layer:
    // defaultProcedure then calls DefWindowProcW, and message() erases the background itself.
    if (!systemControl) systemProcedure_ = nullptr;
    ready_ = true;
}

// The window is made complete: place, size, styles, text, font, enabled state and
// visibility at once. It tells the program nothing: what the system would have
// reported of each setting was reported when the setting was made.
void WindowDriver::makeWaiting() {
    // Taking the record out first ends the wait, so that a call of hwnd() from here on returns
    // hwnd_ and does not come back into this function.
    const std::unique_ptr<Waiting> waiting = std::move(waiting_);
    HWND parent = parentWindowOf(owner);
    ready_ = false;
    // The bits from lateStyleBits() are held back from CreateWindowExW and put on the finished
    // window below, where SWP_FRAMECHANGED has the system work out the frame again.
    const DWORD late = waiting->style & lateStyleBits();
    const DWORD style = (waiting->style & ~late) | (waiting->enabled ? 0 : WS_DISABLED);
    const Rect& at = waiting->device;
    hwnd_ = CreateWindowExW(waiting->exStyle, waiting->className, waiting->text.c_str(), style,
                            at.x, at.y, at.width, at.height, parent, nullptr,
                            GetModuleHandleW(nullptr), nullptr);
    if (hwnd_ == nullptr) return;
    registry()[hwnd_] = this;
    systemProcedure_ = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(hwnd_, GWLP_WNDPROC));
    SetWindowLongPtrW(hwnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&subclassProcedure));
    if (!waiting->systemControl) systemProcedure_ = nullptr;
    if (late != 0) {
        SetWindowLongW(hwnd_, GWL_STYLE, static_cast<LONG>(style | late));
        SetWindowPos(hwnd_, nullptr, 0, 0, 0, 0,
                     SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(font()), FALSE);
    // Above the siblings made before it and below those made after it, as if it
    // had been made with the control.
    HWND above = HWND_TOP;
    if (const Control* parentControl = owner.parent()) {
        bool later = false;
        for (std::size_t i = 0; i < parentControl->childCount(); ++i) {
            const Control* sibling = parentControl->child(i);
            if (sibling == &owner) {
                later = true;
            } else if (later && !sibling->isForm()) {
                const auto& driver = dynamic_cast<const WindowDriver&>(sibling->driver());
                // Reads hwnd_ directly and skips siblings still waiting, which find their own
                // place when they are made. SetWindowPos puts a window below the one it is given:
                // with children A, B, C in that order and windows for A and C, B goes right below
                // C. With no later window it goes to the top.
                if (driver.made() && driver.hwnd_ != nullptr) {
                    above = driver.hwnd_;
                    break;
                }
            }
        }
    }
    SetWindowPos(
        hwnd_, above, 0, 0, 0, 0,
        SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | (waiting->visible ? SWP_SHOWWINDOW : 0));
    ready_ = true;
}

void WindowDriver::makeWaitingChildren() {
    for (std::size_t i = 0; i < owner.childCount(); ++i) {
        Control* child = owner.child(i);
        if (child->isForm()) continue;
        auto& driver = dynamic_cast<WindowDriver&>(child->driver());
        if (!driver.made()) driver.makeWaiting();
        driver.makeWaitingChildren();
    }
}

LRESULT CALLBACK WindowDriver::subclassProcedure(HWND window, UINT kind, WPARAM wParam,
                                                 LPARAM lParam) {
    WindowDriver* driver = fromHandle(window);
    if (driver == nullptr) return DefWindowProcW(window, kind, wParam, lParam);
    return driver->message(kind, wParam, lParam);
}

LRESULT WindowDriver::defaultProcedure(UINT kind, WPARAM wParam, LPARAM lParam) {
    if (systemProcedure_ != nullptr)
        return CallWindowProcW(systemProcedure_, hwnd_, kind, wParam, lParam);
    return DefWindowProcW(hwnd_, kind, wParam, lParam);
}

bool WindowDriver::ownerDestroying() const { return ControlEvents::destroying(owner); }

LRESULT WindowDriver::message(UINT kind, WPARAM wParam, LPARAM lParam) {
    if (!ready_ || ownerDestroying()) return defaultProcedure(kind, wParam, lParam);
    // A handler may delete the control and this driver with it, after which the defaultProcedure
    // call at the end must not run. The cases below test this before they touch a member again.
    const WeakControl alive = owner.weak();
    switch (kind) {
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
        case WM_KEYUP:
        case WM_SYSKEYUP:
            return keyMessage(kind, wParam, lParam);
        case WM_CHAR:
            return characterMessage(kind, wParam, lParam);
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_LBUTTONDBLCLK:
        case WM_RBUTTONDOWN:
        case WM_RBUTTONUP:
        case WM_RBUTTONDBLCLK:
        case WM_MBUTTONDOWN:
        case WM_MBUTTONUP:
        case WM_MBUTTONDBLCLK:
        case WM_MOUSEMOVE:
        case WM_MOUSEWHEEL:
            if (mouseMessage(kind, wParam, lParam)) return 0;
            if (!alive) return 0;
            break;
        case WM_MOUSELEAVE:
            tracking_ = false;
            // If another control has taken the hover in mouseMessage, the leaving was reported
            // there; the test keeps it from being reported twice.
            if (hovered.get() == &owner) {
                hovered = WeakControl();
                ControlEvents::mouseLeft(owner);
                if (!alive) return 0;
            }
            break;
        case WM_SETFOCUS: {
            // The window's own procedure goes first, so handlers find the change done. The result
            // is kept in a local because the driver may be gone afterwards. The cases for losing
            // focus, moving, sizing and showing follow the same order.
            const LRESULT result = defaultProcedure(kind, wParam, lParam);
            if (alive) ControlEvents::focusIn(owner);
            return result;
        }
        case WM_KILLFOCUS: {
            const LRESULT result = defaultProcedure(kind, wParam, lParam);
            if (alive) ControlEvents::focusOut(owner);
            return result;
        }
        case WM_MOVE: {
            const LRESULT result = defaultProcedure(kind, wParam, lParam);
            if (alive) ControlEvents::moved(owner);
            return result;
        }
        case WM_SIZE: {
            const LRESULT result = defaultProcedure(kind, wParam, lParam);
            if (alive) ControlEvents::resized(owner);
            return result;
        }
        case WM_WINDOWPOSCHANGING:
            negotiatePosition(*reinterpret_cast<WINDOWPOS*>(lParam));
            if (!alive) return 0;
            break;
        case WM_SHOWWINDOW: {
            const LRESULT result = defaultProcedure(kind, wParam, lParam);
            if (!alive) return result;
            if (wParam != 0)
                ControlEvents::shown(owner);
            else
                ControlEvents::hiddenBySystem(owner);
            return result;
        }
        case postedMessageKind:
            if (!posted_.empty()) {
                // Copied and taken off the queue before delivery, as the handler may post more
                // messages or destroy the driver. No member is touched after it.
                Message posted = posted_.front();
                posted_.pop_front();
                ControlEvents::deliver(owner, posted);
            }
            return 0;
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLORBTN:
            // The system asks the parent for a control's colours, so the child named by lParam
            // answers through its own driver. Without a driver or a brush the default colours
            // apply.
            if (WindowDriver* child = fromHandle(reinterpret_cast<HWND>(lParam))) {
                if (HBRUSH brush = child->controlColors(reinterpret_cast<HDC>(wParam)))
                    return reinterpret_cast<LRESULT>(brush);
            }
            break;
        case WM_COMMAND:
            if (lParam != 0) {
                if (WindowDriver* child = fromHandle(reinterpret_cast<HWND>(lParam))) {
                    child->command(HIWORD(wParam));
                    return 0;
                }
            }
            break;
        case WM_ERASEBKGND:
            if (systemProcedure_ == nullptr) {
                if (!owner.transparent()) {
                    RECT area;
                    GetClientRect(hwnd_, &area);
                    HBRUSH brush = CreateSolidBrush(colorRef(owner.color()));
                    FillRect(reinterpret_cast<HDC>(wParam), &area, brush);
                    DeleteObject(brush);
                }
                return 1;
            }
            break;
        case WM_GETOBJECT:
            if (const LRESULT object = accessibleObject(owner, hwnd_, wParam, lParam))
                return object;
            break;
        case WM_SETCURSOR:
            // DefWindowProcW offers a child's WM_SETCURSOR to its parent first. Comparing wParam
            // with hwnd_ keeps this control's cursor from replacing the child's; the frame and a
            // cursor of 0 are left to the default handling.
            if (owner.cursor() != 0 && reinterpret_cast<HWND>(wParam) == hwnd_ &&
                LOWORD(lParam) == HTCLIENT) {
                HCURSOR cursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(owner.cursor()));
                SetCursor(cursor != nullptr ? cursor
                                            : LoadCursorW(nullptr, MAKEINTRESOURCEW(32512)));
                return TRUE;
            }
            break;
        default:
            break;
    }
    return defaultProcedure(kind, wParam, lParam);
}

LRESULT WindowDriver::keyMessage(UINT kind, WPARAM wParam, LPARAM lParam) {
    KeyStroke stroke;
    stroke.press = kind == WM_KEYDOWN || kind == WM_SYSKEYDOWN;
    stroke.key = static_cast<std::int32_t>(wParam);
    stroke.shift = shiftState();
    if (stroke.press) {
        // The characters TranslateMessage made of this key wait in the queue.
        stroke.typesCharacters = true;
        MSG queued;
        // One key can queue several characters, as a dead key followed by a letter it does not
        // combine with, so the loop takes all of them. Removing them here also keeps them from
        // arriving at characterMessage later.
        while (PeekMessageW(&queued, hwnd_, WM_CHAR, WM_CHAR, PM_REMOVE)) {
            const auto unit = static_cast<wchar_t>(queued.wParam);
            stroke.characters += cp1251FromWide(std::wstring_view(&unit, 1));
        }
    }
    const WeakControl alive = owner.weak();
    if (!ControlEvents::filterKey(owner, stroke) || !alive) return 0;
    // The key and the characters are read back from the stroke, so the window gets what filterKey
    // left there and not the original wParam.
    const LRESULT result =
        defaultProcedure(kind, static_cast<WPARAM>(static_cast<std::uint32_t>(stroke.key)), lParam);
    // These go straight to the window's procedure and not through characterMessage, which would
    // call onChar for them. Each may lead to the control's end, so it is tested every time round.
    for (const char character : stroke.characters) {
        if (!alive) return result;
        if (!takesCharacter(character)) continue;
        const std::wstring wide = wideFromCp1251(std::string_view(&character, 1));
        defaultProcedure(WM_CHAR, static_cast<WPARAM>(wide[0]), lParam);
    }
    if (!alive || !stroke.press) return result;
    keyDelivered(stroke.key, stroke.shift);
    // A window procedure does not say whether it used a key: each one it saw counts
    // as let through.
    if (alive) ControlEvents::keyLetThrough(owner, stroke);
    return result;
}

LRESULT WindowDriver::characterMessage(UINT kind, WPARAM wParam, LPARAM lParam) {
    // A character that came without its key (sent, or typed through an input method).
    const auto unit = static_cast<wchar_t>(wParam);
    const std::string bytes = cp1251FromWide(std::wstring_view(&unit, 1));
    // A unit the conversion gives no byte for goes on as it came, without onChar.
    if (bytes.empty()) return defaultProcedure(kind, wParam, lParam);
    char character = bytes[0];
    const WeakControl alive = owner.weak();
    owner.onChar(&owner, character, shiftState());
    // A character that is 0 after the handler ran goes no further, nor does one that
    // takesCharacter refuses. What passes is converted back, so wParam carries the character as it
    // stands now.
    if (!alive || character == 0 || !takesCharacter(character)) return 0;
    const std::wstring wide = wideFromCp1251(std::string_view(&character, 1));
    return defaultProcedure(kind, static_cast<WPARAM>(wide[0]), lParam);
}

// True has message() answer 0 at once: ControlEvents::mouse said so, or the control died in a
// handler. False lets the window's own procedure have the message, as for a kind that mouseRecord
// gives no handler for.
bool WindowDriver::mouseMessage(UINT kind, WPARAM wParam, LPARAM lParam) {
    MouseEvent record;
    MouseHandler Control::*handler = mouseRecord(kind, wParam, lParam, hwnd_, dpi_, record);
    if (handler == nullptr) return false;
    const WeakControl alive = owner.weak();
    if (kind == WM_MOUSEMOVE) {
        if (hovered.get() != &owner) {
            Control* previous = hovered.get();
            // Changed before the events go out, so that a handler causing another mouse move finds
            // the new state. The old control hears of the leaving before this one hears of the
            // entering, and either handler may destroy this one.
            hovered = owner.weak();
            if (previous != nullptr) ControlEvents::mouseLeft(*previous);
            if (!alive) return true;
            ControlEvents::mouseEntered(owner);
            if (!alive) return true;
        }
        // The system reports a leave once for each request, so WM_MOUSELEAVE clears tracking_ and
        // the next move asks again. A request that failed is also repeated at the next move.
        if (!tracking_) {
            TRACKMOUSEEVENT track{};
            track.cbSize = sizeof track;
            track.dwFlags = TME_LEAVE;
            track.hwndTrack = hwnd_;
            tracking_ = TrackMouseEvent(&track) != FALSE;
        }
    }
    return ControlEvents::mouse(owner, handler, record);
}

void WindowDriver::negotiatePosition(WINDOWPOS& pos) {
    if (applying_) return;
    if ((pos.flags & (SWP_NOSIZE | SWP_NOMOVE)) == (SWP_NOSIZE | SWP_NOMOVE)) return;
    const Rect current = deviceGeometry();
    const bool moves = (pos.flags & SWP_NOMOVE) == 0;
    const bool sizes = (pos.flags & SWP_NOSIZE) == 0;
    // A part the request leaves out is filled from the present geometry, so the hook gets a whole
    // rectangle; the flags tell it which parts change.
    const Rect asked =
        toLogical(Rect{moves ? pos.x : current.x, moves ? pos.y : current.y,
                       sizes ? pos.cx : current.width, sizes ? pos.cy : current.height},
                  dpi_);
    const std::uint32_t flags = (moves ? 0 : swpNoMove) | (sizes ? 0 : swpNoSize);
    const std::optional<Rect> agreed =
        ControlEvents::negotiate(owner, toLogical(current, dpi_), asked, flags);
    if (!agreed) return;
    // What the hook left alone keeps the system's own device pixels.
    const Rect answer = toDevice(*agreed, dpi_);
    // An axis is written back only if the hook changed it, because the way through logical units
    // can round. If 100 by 50 was asked for and 120 by 50 agreed, pos.cx becomes the device width
    // of 120 and pos.cy stays as the system had it.
    if (agreed->x != asked.x || agreed->width != asked.width) {
        if (moves) pos.x = answer.x;
        if (sizes) pos.cx = answer.width;
    }
    if (agreed->y != asked.y || agreed->height != asked.height) {
        if (moves) pos.y = answer.y;
        if (sizes) pos.cy = answer.height;
    }
    if (sizes) {
        pos.cx = std::max(pos.cx, 0);
        pos.cy = std::max(pos.cy, 0);
    }
}

Rect WindowDriver::deviceGeometry() const {
    if (waiting_ != nullptr) return waiting_->device;
    RECT r{};
    GetWindowRect(hwnd_, &r);
    // GetWindowRect answers in screen coordinates. For a child both corners are mapped to the
    // parent's client area, the coordinates SetWindowPos takes, so a rectangle read here can be
    // set again.
    if (!isWindow()) MapWindowPoints(nullptr, GetParent(hwnd_), reinterpret_cast<POINT*>(&r), 2);
    return Rect{r.left, r.top, r.right - r.left, r.bottom - r.top};
}

Rect WindowDriver::outerGeometry() const { return toLogical(deviceGeometry(), dpi_); }

void WindowDriver::setOuterGeometry(const Rect& rect) {
    const Rect device = toDevice(rect, dpi_);
    const WeakControl alive = owner.weak();
    // Has negotiatePosition let this change pass. It is cleared only if the control survived the
    // events, since the flag is a member of the driver.
    applying_ = true;
    if (waiting_ != nullptr) {
        // No window exists to send WM_MOVE and WM_SIZE, so the client area is taken before the
        // record changes and reportClientChange compares it with the new one.
        const RECT before = clientArea(waiting_->style, waiting_->exStyle, waiting_->device);
        waiting_->device =
            Rect{device.x, device.y, std::max(device.width, 0), std::max(device.height, 0)};
        reportClientChange(before);
    } else {
        SetWindowPos(hwnd_, nullptr, device.x, device.y, device.width, device.height,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (alive) applying_ = false;
}

void WindowDriver::reportClientChange(const RECT& before) {
    if (waiting_ == nullptr || ownerDestroying()) return;
    // Client areas are compared, not outer rectangles: a new border that turns 0, 0, 100, 30 into
    // 1, 1, 99, 29 raises both events, while a plain move raises only the first.
    const RECT after = clientArea(waiting_->style, waiting_->exStyle, waiting_->device);
    const WeakControl alive = owner.weak();
    // As the system's WM_WINDOWPOSCHANGED: WM_MOVE, then WM_SIZE.
    if (after.left != before.left || after.top != before.top) ControlEvents::moved(owner);
    if (!alive) return;
    if (after.right - after.left != before.right - before.left ||
        after.bottom - after.top != before.bottom - before.top)
        ControlEvents::resized(owner);
}

Size WindowDriver::clientSize() const {
    RECT r{};
    if (waiting_ != nullptr)
        r = clientArea(waiting_->style, waiting_->exStyle, waiting_->device);
    else
        GetClientRect(hwnd_, &r);
    return Size{toLogical(r.right - r.left, dpi_), toLogical(r.bottom - r.top, dpi_)};
}

Point WindowDriver::clientToScreen(Point point) const {
    POINT p{toDevice(point.x, dpi_), toDevice(point.y, dpi_)};
    ClientToScreen(hwnd(), &p);
    return Point{toLogical(p.x, dpi_), toLogical(p.y, dpi_)};
}

void WindowDriver::rescale(int dpi) {
    const WeakControl alive = owner.weak();
    if (!isWindow()) {
        // Read at the old DPI and set at the new one, so the logical rectangle stays and the
        // device pixels change. If a logical unit is one pixel at 96 DPI, a width of 80 becomes
        // 120 pixels at 144. A top-level window's rectangle is not touched here.
        const Rect logical = outerGeometry();
        dpi_ = validDpi(dpi);
        setOuterGeometry(logical);
        if (!alive) return;
    } else {
        dpi_ = validDpi(dpi);
    }
    applyFont();
    // Each child keeps its place in this window's logical client area.
    std::vector<WeakControl> children;
    // Collected first, as weak references: rescaling one child raises events that can remove
    // others or this control, which would upset a walk by index.
    for (std::size_t i = 0; i < owner.childCount(); ++i)
        if (!owner.child(i)->isForm()) children.push_back(owner.child(i)->weak());
    for (const WeakControl& child : children) {
        if (!alive) return;
        if (Control* control = child.get())
            dynamic_cast<WindowDriver&>(control->driver()).rescale(dpi);
    }
}

HBRUSH WindowDriver::controlColors(HDC dc) {
    SetTextColor(dc, colorRef(owner.font().color));
    if (owner.transparent()) {
        SetBkMode(dc, TRANSPARENT);
        return static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
    }
    const COLORREF background = colorRef(owner.color());
    SetBkColor(dc, background);
    // The control paints with the brush after this returns, so it is kept until the next call or
    // the destructor. The stock brush above belongs to the system and is not deleted.
    if (brush_ != nullptr) DeleteObject(brush_);
    brush_ = CreateSolidBrush(background);
    return brush_;
}

void WindowDriver::repaint() const {
    if (waiting_ == nullptr && hwnd_ != nullptr) invalidate(hwnd_);
}

void WindowDriver::applyBackground() { repaint(); }

void WindowDriver::applyTransparent() {
    // A child of the layer's own class that paints no background lets what lies
    // below show: the system paints the windows under a WS_EX_TRANSPARENT window
    // first and clips it out of neither its parent nor its siblings.
    const bool ownClass =
        waiting_ != nullptr ? !waiting_->systemControl : systemProcedure_ == nullptr;
    if ((waiting_ != nullptr || hwnd_ != nullptr) && ownClass && !isWindow()) {
        const DWORD exStyle = windowExStyle();
        setWindowStyles(windowStyle(), owner.transparent()
                                           ? exStyle | WS_EX_TRANSPARENT
                                           : exStyle & ~static_cast<DWORD>(WS_EX_TRANSPARENT));
    }
    applyBackground();
}

HFONT WindowDriver::font() const { return font_ != nullptr ? font_ : defaultFont(); }

void WindowDriver::applyFont() {
    if (waiting_ != nullptr) {
        // The window is made with it.
        HFONT made = createFont(owner.font(), dpi_);
        if (font_ != nullptr) DeleteObject(font_);
        font_ = made;
        return;
    }
    if (hwnd_ == nullptr) return;
    HFONT made = createFont(owner.font(), dpi_);
    // The window gets the new font before the old one is deleted, so it does not keep a handle to
    // a deleted font. If createFont gave null, the default font is set and font_ stays null, for
    // which font() gives the same default.
    SendMessageW(hwnd_, WM_SETFONT,
                 reinterpret_cast<WPARAM>(made != nullptr ? made : defaultFont()),
                 showsOnScreen(hwnd_) ? TRUE : FALSE);
    if (font_ != nullptr) DeleteObject(font_);
    font_ = made;
    invalidate(hwnd_);
}

DWORD WindowDriver::styleMask() const { return WS_BORDER; }

DWORD WindowDriver::exStyleMask() const {
    return WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE | WS_EX_CLIENTEDGE | WS_EX_STATICEDGE;
}

DWORD WindowDriver::windowStyle() const {
    if (waiting_ != nullptr) return waiting_->style;
    return static_cast<DWORD>(GetWindowLongW(hwnd_, GWL_STYLE));
}

DWORD WindowDriver::windowExStyle() const {
    if (waiting_ != nullptr) return waiting_->exStyle;
    return static_cast<DWORD>(GetWindowLongW(hwnd_, GWL_EXSTYLE));
}

void WindowDriver::applyStyles() {
    if (waiting_ == nullptr && hwnd_ == nullptr) return;
    const DWORD style = windowStyle();
    const DWORD exStyle = windowExStyle();
    // Masked bits come from the owner, the others from the window. If the window has WS_CHILD and
    // WS_BORDER and the owner asks for no border, WS_BORDER goes and WS_CHILD stays.
    setWindowStyles((style & ~styleMask()) | (owner.style() & styleMask()),
                    (exStyle & ~exStyleMask()) | (owner.exStyle() & exStyleMask()));
}

void WindowDriver::setWindowStyles(DWORD style, DWORD exStyle) {
    const DWORD oldStyle = windowStyle();
    const DWORD oldExStyle = windowExStyle();
    if (style == oldStyle && exStyle == oldExStyle) return;
    const WeakControl alive = owner.weak();
    if (waiting_ != nullptr) {
        // The new frame takes its room from the client area, as below.
        const RECT before = clientArea(waiting_->style, waiting_->exStyle, waiting_->device);
        // The record keeps visibility and the enabled state in fields of their own, from which
        // makeWaiting applies them, so the two bits stay out of its style.
        waiting_->style = style & ~static_cast<DWORD>(WS_VISIBLE | WS_DISABLED);
        waiting_->exStyle = exStyle;
        applying_ = true;
        reportClientChange(before);
        if (alive) applying_ = false;
        return;
    }
    if (style != oldStyle) SetWindowLongW(hwnd_, GWL_STYLE, static_cast<LONG>(style));
    if (exStyle != oldExStyle) SetWindowLongW(hwnd_, GWL_EXSTYLE, static_cast<LONG>(exStyle));
    applying_ = true;
    // The outer rectangle stays; the client area gives the new frame its room.
    SetWindowPos(hwnd_, nullptr, 0, 0, 0, 0,
                 SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (alive) applying_ = false;
    invalidate(hwnd_);
}

std::wstring WindowDriver::shownText() const {
    if (waiting_ != nullptr) return waiting_->text;
    return windowText(hwnd_);
}

void WindowDriver::setShownText(const std::wstring& text) {
    if (waiting_ != nullptr)
        waiting_->text = text;
    else
        SetWindowTextW(hwnd_, text.c_str());
}

bool WindowDriver::enabled() const {
    if (waiting_ != nullptr) return waiting_->enabled;
    return IsWindowEnabled(hwnd_) != FALSE;
}

bool WindowDriver::enabledWithParents() const {
    if (waiting_ != nullptr) {
        // Without a handle to walk from, the question goes up through the drivers; a parent that
        // has its window continues through the window handles.
        if (!waiting_->enabled) return false;
        const WindowDriver* parent = parentDriver();
        return parent == nullptr || parent->enabledWithParents();
    }
    for (HWND window = hwnd_; window != nullptr; window = GetParent(window)) {
        if (!IsWindowEnabled(window)) return false;
        if ((GetWindowLongW(window, GWL_STYLE) & WS_CHILD) == 0) break;
    }
    return true;
}

void WindowDriver::setEnabled(bool enabled) {
    if (waiting_ != nullptr)
        waiting_->enabled = enabled;
    else
        EnableWindow(hwnd_, enabled ? TRUE : FALSE);
}

bool WindowDriver::hidden() const {
    if (waiting_ != nullptr) return !waiting_->visible;
    // Only the window's own bit counts, so a control inside a hidden parent can still answer
    // false. showsWith looks at the parents too.
    return (GetWindowLongW(hwnd_, GWL_STYLE) & WS_VISIBLE) == 0;
}

void WindowDriver::setVisible(bool visible) {
    if (waiting_ == nullptr) {
        ShowWindow(hwnd_, visible ? SW_SHOWNA : SW_HIDE);
        return;
    }
    if (waiting_->visible == visible) return;
    // As ShowWindow: WM_SHOWWINDOW while the window still has its old state.
    const WeakControl alive = owner.weak();
    if (!ownerDestroying()) {
        if (visible)
            ControlEvents::shown(owner);
        else
            ControlEvents::hiddenBySystem(owner);
    }
    if (alive && waiting_ != nullptr) waiting_->visible = visible;
}

bool WindowDriver::showsWith(const ControlDriver& window) const {
    // The window asked about is not itself tested for being visible: the question is whether this
    // control shows whenever that window does. On the way up each window must be visible and a
    // child; meeting a top-level window first means that this control does not lie inside the one
    // asked about.
    if (&window == this) return true;
    if (waiting_ != nullptr) {
        if (!waiting_->visible) return false;
        const WindowDriver* parent = parentDriver();
        return parent != nullptr && parent->showsWith(window);
    }
    const HWND top = dynamic_cast<const WindowDriver&>(window).hwnd();
    for (HWND w = hwnd_; w != nullptr && w != top; w = GetParent(w)) {
        if ((GetWindowLongW(w, GWL_STYLE) & WS_VISIBLE) == 0) return false;
        if ((GetWindowLongW(w, GWL_STYLE) & WS_CHILD) == 0) return false;
    }
    return true;
}

// Compares hwnd_ and not hwnd(), so that asking does not make the window.
bool WindowDriver::hasFocus() const { return waiting_ == nullptr && GetFocus() == hwnd_; }

void WindowDriver::focus(FocusReason) { SetFocus(hwnd()); }

void WindowDriver::grabMouse() {
    if (waiting_ == nullptr && IsWindowVisible(hwnd_)) SetCapture(hwnd_);
}

void WindowDriver::releaseMouse() {
    // Another window may have taken the capture since, and that one is left alone.
    if (hwnd_ != nullptr && GetCapture() == hwnd_) ReleaseCapture();
}

void WindowDriver::postMessage(const Message& message) {
    // Kept here, so a message still queued goes when the driver goes.
    posted_.push_back(message);
    // This is only a wake-up: message() takes the front of posted_ for each one that arrives, so
    // messages are delivered in the order they were posted. A waiting window is made here, since
    // the system's queue needs a handle to post to.
    PostMessageW(hwnd(), postedMessageKind, 0, 0);
}

}  // namespace platform::win32
