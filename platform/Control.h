// The control: one window of the GUI with its bounds, colours, border, font,
// visibility, tab stop, docking, message hook and input notifications. A Control
// owns its child controls: destroying a control destroys its children first, each
// telling its owner element through onDestroy. Subclasses (forms, edits, labels,
// buttons, paint boxes) keep all of this and add what their kind needs.
//
// Everything keeps the Windows meaning: sizes in pixels, colours 0x00BBGGRR or
// system colours 0xFF0000nn resolved when used, style bits of the Windows window
// styles for the border look, virtual-key codes and code page 1251 characters for
// keys. The toolkit behind it is not visible here.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Callback.h"
#include "platform/Input.h"
#include "platform/Message.h"
#include "runtime/Share.h"

namespace platform {

class Control;
class ControlDriver;
class Form;

using NotifyHandler = Callback<void(Control* sender)>;
using MouseHandler = Callback<void(Control* sender, MouseEvent& mouse)>;
// The key (or character) arrives by reference: a handler may change it, and 0
// swallows it, before the control sees it.
using KeyHandler = Callback<void(Control* sender, std::int32_t& key, std::uint32_t shift)>;
using CharHandler = Callback<void(Control* sender, char& character, std::uint32_t shift)>;

// Window style bits that the layer gives a meaning.
namespace ws {
inline constexpr std::uint32_t border = 0x00800000;   // flat single-line border
inline constexpr std::uint32_t caption = 0x00C00000;  // title bar (includes the border)
inline constexpr std::uint32_t sysMenu = 0x00080000;
inline constexpr std::uint32_t thickFrame = 0x00040000;  // the user can resize the window
inline constexpr std::uint32_t minimizeBox = 0x00020000;
inline constexpr std::uint32_t maximizeBox = 0x00010000;
inline constexpr std::uint32_t flat = 0x00008000;  // push buttons: the flat look
}  // namespace ws

namespace wsEx {
inline constexpr std::uint32_t dlgModalFrame = 0x00000001;  // raised frame
inline constexpr std::uint32_t toolWindow = 0x00000080;     // small caption, no taskbar entry
inline constexpr std::uint32_t windowEdge = 0x00000100;
inline constexpr std::uint32_t clientEdge = 0x00000200;  // sunken three-dimensional edge
inline constexpr std::uint32_t staticEdge = 0x00020000;  // thin sunken edge
}  // namespace wsEx

// The font of one control. A negative height is the character height in pixels,
// a positive one the cell height, 0 the toolkit's default size.
struct FontDesc {
    std::string name;  // face name, code page 1251
    std::int32_t height = 0;
    std::uint8_t style = 0;    // fontBold | fontItalic | fontUnderline | fontStrikeOut
    std::uint32_t color = 0;   // text colour
    std::uint8_t charset = 1;  // kept for the element; the toolkit draws Unicode
};

// Tells whether a control still exists, without owning it.
class WeakControl {
public:
    WeakControl() = default;
    Control* get() const {
        const auto alive = alive_.lock();
        return alive ? *alive : nullptr;
    }
    explicit operator bool() const { return get() != nullptr; }

private:
    friend class Control;
    explicit WeakControl(const std::shared_ptr<Control* const>& alive) : alive_(alive) {}
    std::weak_ptr<Control* const> alive_;
};

class Control {
public:
    // A plain child control without text: a panel that paints its background.
    explicit Control(Control* parent);
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    Control* parent() const { return parent_; }
    std::size_t childCount() const { return children_.size(); }
    Control* child(std::size_t index) const { return children_[index]; }
    virtual bool isForm() const { return false; }
    // This control if it is a form, else the nearest form among its parents.
    Form* form();
    TWindowHandle handle() const { return handle_; }
    WeakControl weak() const { return WeakControl(alive_); }
    // Makes sure the system's window exists (for forms: the top-level window).
    void createNative();

    // Bounds. For a form: the outer window on the screen; for a child: the
    // rectangle in the parent's client area. Every change is negotiated with the
    // message hook (windowPosChanging) before it is applied.
    std::int32_t left() const;
    std::int32_t top() const;
    std::int32_t width() const;
    std::int32_t height() const;
    std::int32_t clientWidth() const;
    std::int32_t clientHeight() const;
    void setBounds(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height);
    void setPosition(std::int32_t left, std::int32_t top);
    void setSize(std::int32_t width, std::int32_t height);
    // A point of the client area in screen coordinates.
    Point clientToScreen(Point point) const;

    // Background colour; a system colour follows the palette.
    std::uint32_t color() const { return color_; }
    void setColor(std::uint32_t color);
    bool transparent() const { return transparent_; }
    void setTransparent(bool transparent);

    // Window style and extended style bits (see ws and wsEx); the layer shows the
    // border, edges and frame they stand for.
    std::uint32_t style() const { return style_; }
    void setStyle(std::uint32_t style);
    std::uint32_t exStyle() const { return exStyle_; }
    void setExStyle(std::uint32_t exStyle);

    bool enabled() const;
    void setEnabled(bool enabled);
    bool visible() const;  // the control's own flag, not whether its parents show
    void setVisible(bool visible);

    // 0: the default cursor; otherwise a Windows system cursor number (32512 arrow,
    // 32513 I-beam, 32649 hand ...). An unknown number gives the arrow.
    std::int32_t cursor() const { return cursor_; }
    void setCursor(std::int32_t cursor);

    const FontDesc& font() const { return font_; }
    // The whole font at once: the widget sees only the finished font, not each step.
    void setFont(const FontDesc& font);
    void setFontColor(std::uint32_t color);
    void setFontStyle(std::uint8_t style);
    void setFontName(std::string_view name);
    void setFontHeight(std::int32_t height);
    void setFontCharset(std::uint8_t charset);
    void copyFont(const Control& from);

    // Keyboard focus and tab order. Each control of a form has a position in the
    // form's tab order, in creation order; setTabOrder moves it to that position
    // (the others at or after it move one place back). Only tab stops that can take
    // the focus, are enabled and showing are visited.
    bool focusable() const;
    void setFocusable(bool focusable);
    bool hasFocus() const;
    void setFocus();
    bool tabStop() const { return tabStop_; }
    void setTabStop(bool tabStop) { tabStop_ = tabStop; }
    std::int32_t tabOrder() const;
    void setTabOrder(std::int32_t position);

    // Docking: 0 none, 1 left, 2 top, 3 right, 4 bottom, 5 fill. The parent lays
    // out its docked children whenever its size, a child's visibility, size or
    // docking changes: top and bottom children first, then left and right, then
    // fill, each pass in creation order, keeping `margin` from the parent's edges.
    std::uint8_t align() const { return align_; }
    void setAlign(std::uint8_t align);
    std::int32_t margin() const { return margin_; }
    void setMargin(std::int32_t margin);
    void realign();

    // The message hook: sees every message first. Replace it by a hook that keeps
    // the old one and passes messages on.
    MessageHook messageHook() const { return hook_; }
    void setMessageHook(const MessageHook& hook) { hook_ = hook; }
    // Hands the message to the hook and, unless the hook handled it, to the
    // layer's own processing. Answers the message's result.
    std::intptr_t sendMessage(Message& message);
    std::intptr_t sendMessage(std::uint32_t kind, std::uintptr_t wParam, std::intptr_t lParam);

    // Mouse capture: while captured the control receives the mouse.
    void setCapture();
    static void releaseCapture();
    bool hasCapture() const;

    // Notifications. Key filters run before the control sees the key.
    MouseHandler onMouseDown;
    MouseHandler onMouseUp;
    MouseHandler onMouseMove;
    MouseHandler onMouseDblClick;
    MouseHandler onMouseWheel;
    NotifyHandler onMouseEnter;
    NotifyHandler onMouseLeave;
    KeyHandler onKeyDown;
    KeyHandler onKeyUp;
    CharHandler onChar;
    NotifyHandler onResize;
    NotifyHandler onShow;
    NotifyHandler onHide;
    NotifyHandler onDestroy;  // the control is being destroyed, by its owner or its parent

    // The backend's side of the control (platform/common/ControlDriver.h).
    ControlDriver& driver() const { return *driver_; }

protected:
    // For subclasses: the factory makes the backend's driver of the kind. It runs
    // inside this constructor, when parent() is already set.
    using DriverFactory = ControlDriver* (*)(Control& self);
    Control(Control* parent, DriverFactory factory);
    // For the layer's own kinds: the control starts without its driver, and the
    // kind's constructor hands over the driver of its kind, made with what the kind
    // knows by then, first thing; attachDriver answers it as the kind's own driver.
    struct DriverFollows {};
    Control(Control* parent, DriverFollows);
    template <class KindDriver>
    KindDriver& attachDriver(KindDriver* driver) {
        attach(driver);
        return *driver;
    }

    // The layer's own processing of a message after the hook left it unhandled.
    virtual void defaultMessage(Message& message, std::intptr_t& result);

private:
    friend class ControlEvents;
    friend class Form;

    void attach(ControlDriver* driver);
    void addChild(Control* child);
    void removeChild(Control* child);
    // The window control (a form) this control belongs to; works during destruction.
    Control* tabOwner();

    Control* parent_ = nullptr;
    std::vector<Control*> children_;
    std::vector<Control*> tabList_;  // forms only: their controls in tab order
    std::unique_ptr<ControlDriver> driver_;
    std::shared_ptr<Control* const> alive_;  // reset first thing in the destructor
    TWindowHandle handle_ = 0;
    MessageHook hook_;
    std::uint32_t color_ = 0xFF00000F;
    std::uint32_t style_ = 0;
    std::uint32_t exStyle_ = 0;
    std::int32_t cursor_ = 0;
    std::int32_t margin_ = 0;
    FontDesc font_;
    std::uint8_t align_ = 0;
    bool transparent_ = false;
    bool tabStop_ = true;
    bool aligning_ = false;
    bool window_ = false;
    bool destroying_ = false;
};

// The control with that handle, or null when there is none (any more).
Control* controlFromHandle(TWindowHandle handle);

}  // namespace platform
