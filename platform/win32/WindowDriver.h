// The Win32 driver of a control: owns the window (a window of the layer's own class,
// or a system EDIT, STATIC or BUTTON control subclassed here), shows the control's
// settings on it, and turns the window's messages into ControlEvents: keys from
// WM_KEYDOWN / WM_CHAR / WM_KEYUP with their real virtual-key codes, mouse records
// from the mouse messages, moves, sizes, focus and posted messages. The drivers of
// the other kinds (form, edit, label, button, paint box) derive from it.
//
// A child control made while its form is hidden waits for its window: the driver
// keeps the place, size, styles, visibility, enabled state, font and text it is
// given, reports moves, sizes, showing and hiding as the system would, and makes the
// window complete when it is first needed (hwnd()) or when the form shows. A program
// that builds its window control by control before showing it so asks the window
// server once per control instead of once per setting.
#pragma once

#include <windows.h>

#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "platform/Control.h"
#include "platform/common/ControlDriver.h"
#include "platform/win32/Dpi.h"
#include "platform/win32/WindowClasses.h"

namespace platform::win32 {

class WindowDriver : public virtual ControlDriver {
public:
    explicit WindowDriver(Control& owner);
    ~WindowDriver() override;
    WindowDriver(const WindowDriver&) = delete;
    WindowDriver& operator=(const WindowDriver&) = delete;

    Control& owner;
    // The window; one that waits is made first.
    HWND hwnd() const;
    // Whether the system's window exists (a child of a hidden form may wait for it).
    bool made() const { return waiting_ == nullptr; }
    // Makes the windows that wait among the control's children and theirs, each
    // child before its own children, in the order the controls were made.
    void makeWaitingChildren();

    // The driver of a window of this layer; null for any other window.
    static WindowDriver* fromHandle(HWND window);

    bool isWindow() const override { return false; }
    // The outer rectangle in the system's device pixels (outerGeometry() is logical).
    Rect deviceGeometry() const;
    Rect outerGeometry() const override;
    void setOuterGeometry(const Rect& rect) override;
    Size clientSize() const override;
    Point clientToScreen(Point point) const override;
    void applyBackground() override;
    void applyTransparent() override;
    void applyFont() override;
    void applyStyles() override;
    void applyCursor() override {}
    bool enabled() const override;
    bool enabledWithParents() const override;
    void setEnabled(bool enabled) override;
    bool hidden() const override;
    void setVisible(bool visible) override;
    bool showsWith(const ControlDriver& window) const override;
    bool focusable() const override { return focusable_; }
    void setFocusable(bool focusable) override { focusable_ = focusable; }
    bool hasFocus() const override;
    void focus(FocusReason reason) override;
    void grabMouse() override;
    void releaseMouse() override;
    void postMessage(const Message& message) override;

    // The colours a system control of this driver is drawn in, answered to its
    // parent's WM_CTLCOLOR* message; null to leave the system's own.
    virtual HBRUSH controlColors(HDC dc);
    // A notification (WM_COMMAND) the window sent to its parent.
    virtual void command(WORD) {}
    // The font the window draws with (the system's default GUI font when none is set).
    HFONT font() const;
    // The DPI the window is shown at: the program's values are scaled by dpi() / 96.
    int dpi() const { return dpi_; }
    // Puts the window and its children at another DPI: the same logical places and
    // sizes, the fonts made anew. A form is placed by the system (WM_DPICHANGED) first.
    void rescale(int dpi);

protected:
    // Makes the window. A system control class is subclassed; the layer's own
    // classes come to the same message handling directly. A form passes no parent.
    void create(const wchar_t* className, DWORD style, DWORD exStyle, bool systemControl);

    // The window's messages; the default calls defaultProcedure after the common
    // handling. Answers the message's result.
    virtual LRESULT message(UINT kind, WPARAM wParam, LPARAM lParam);
    // The window class's own processing (the system control's, or DefWindowProcW).
    LRESULT defaultProcedure(UINT kind, WPARAM wParam, LPARAM lParam);
    // Window style bits this kind always has, and the ones the control's style
    // bits may switch.
    virtual DWORD styleMask() const;
    virtual DWORD exStyleMask() const;
    // Applies new style bits without moving the window.
    void setWindowStyles(DWORD style, DWORD exStyle);
    // The style and extended style the window has, or will be made with.
    DWORD windowStyle() const;
    DWORD windowExStyle() const;
    // Style bits a system control reads differently when it is made with them than
    // when they are set later (EDIT takes WS_BORDER at creation for a border it draws
    // itself): a waiting window is made without them and given them afterwards.
    virtual DWORD lateStyleBits() const { return 0; }
    // The window text of a label or button: kept until a waiting window is made.
    std::wstring shownText() const;
    void setShownText(const std::wstring& text);
    // Has the window painted again if it shows on screen (one that does not is
    // painted whole when it shows).
    void repaint() const;
    bool ownerDestroying() const;
    void setDpi(int dpi) { dpi_ = validDpi(dpi); }
    bool ready() const { return ready_; }
    // A key that passed every filter has reached the window.
    virtual void keyDelivered(const std::int32_t&, std::uint32_t) {}
    // Whether a character that passed the filters goes into the window's text.
    virtual bool takesCharacter(char) const { return true; }

    bool applying_ = false;  // a size or position the layer sets is being applied
    bool focusable_ = false;

private:
    // What a window that waits is made with.
    struct Waiting {
        const wchar_t* className;
        bool systemControl;
        DWORD style;    // with WS_CHILD, without WS_VISIBLE and WS_DISABLED
        DWORD exStyle;
        Rect device;    // in the parent's client area, device pixels
        bool visible = false;
        bool enabled = true;
        std::wstring text;
    };

    static LRESULT CALLBACK subclassProcedure(HWND window, UINT kind, WPARAM wParam, LPARAM lParam);
    void makeWindow(const wchar_t* className, DWORD style, DWORD exStyle, bool systemControl);
    void makeWaiting();
    // The driver of the parent control; null for a control without one.
    WindowDriver* parentDriver() const;
    // Whether a new child waits: its form is hidden.
    bool waitsForForm() const;
    // What the system reports when a waiting window's client area moves or changes
    // its size (the area before the change is given).
    void reportClientChange(const RECT& before);
    LRESULT keyMessage(UINT kind, WPARAM wParam, LPARAM lParam);
    LRESULT characterMessage(UINT kind, WPARAM wParam, LPARAM lParam);
    bool mouseMessage(UINT kind, WPARAM wParam, LPARAM lParam);
    void negotiatePosition(WINDOWPOS& pos);

    HWND hwnd_ = nullptr;
    std::unique_ptr<Waiting> waiting_;
    WNDPROC systemProcedure_ = nullptr;  // a subclassed system control's own procedure
    HBRUSH brush_ = nullptr;             // the background for WM_CTLCOLOR* and erasing
    HFONT font_ = nullptr;               // the control's own font, when it has one
    int dpi_ = logicalDpi;
    std::deque<Message> posted_;
    bool ready_ = false;
    bool tracking_ = false;  // the pointer's leaving is watched
};

// A plain child control that paints its background: a panel.
class Win32PanelDriver : public WindowDriver {
public:
    explicit Win32PanelDriver(Control& control);
};

// The window of a control (every driver of this backend is a WindowDriver), made
// first if it waits.
HWND windowOf(const Control& control);
// The window of a control, or null while it waits.
HWND madeWindowOf(const Control& control);
// The window a new control's window goes in: its parent's, else a hidden holder.
HWND parentWindowOf(const Control& self);
// The shift state (platform::keyShift, keyControl, keyAlt) of the keyboard now.
std::uint32_t shiftState();

}  // namespace platform::win32
