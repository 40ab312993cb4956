// The window element base: every element that shows a control derives from
// TZOWin. A descendant creates its control; init then applies the common settings
// in a fixed order and installs the handlers that turn the control's keys, mouse
// input, focus changes, size changes and visibility into event points. Two data
// points let the scheme take part in every change of the control's size. Keys go
// first to the parent control's own filters (so a form sees every key typed in it
// before the control does), and a key-down swallowed by the element also swallows
// the character that follows it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/Callback.h"
#include "platform/Control.h"
#include "platform/Message.h"
#include "platform/ToolTip.h"
#include "runtime/Share.h"

// How another element obtains this element's control without knowing its class.
using TControlAccess = platform::Callback<platform::Control*()>;

// One tooltip: the tool description the hint manager keeps for an element. The
// text is not copied; it stays the element's Hint.
struct TToolRec {
    std::uint32_t size = 44;
    std::uint32_t flags = 0x111;  // the tool is the whole window and watches its mouse input
    TWindowHandle window = 0;     // owner window
    TWindowHandle id = 0;         // the tool: the same window
    const std::string* text = nullptr;
    std::unique_ptr<platform::ToolTip> tip;  // null when no tooltip could be made
};

// The seven tooltip operations a hint manager offers, each bound to the manager.
struct THintInterface {
    platform::Callback<TToolRec*(TWindowHandle window)> createTool;
    platform::Callback<void(TToolRec* tool)> destroyTool;
    platform::Callback<void(TToolRec* tool, const std::string* text)> setToolText;
    platform::Callback<void(TToolRec* tool, std::int32_t icon, std::string_view text)> setToolTitle;
    platform::Callback<void(TToolRec* tool)> trackOn;
    platform::Callback<void(TToolRec* tool)> trackOff;
    platform::Callback<void(TToolRec* tool, std::int32_t x, std::int32_t y)> trackMove;
};

// A layout manager's record. A record without `attach` is reference counted: the
// element that drops the last reference deletes it, so it must come from new.
struct TLayoutRec {
    std::int32_t refCount = 0;
    platform::Callback<void(platform::Control* control, std::int32_t a, std::int32_t b)> attach;
    platform::Callback<void(platform::Control* control)> detach;
};

class TZOWin : public TObject {
public:
    // Stores the parent and takes its background colour; creates no control.
    explicit TZOWin(platform::Control* parentControl);
    // Frees the control unless the platform destroyed it first.
    ~TZOWin() override;

    // Settings, written by the scheme before init.
    std::string NotifyFollowers;
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t Width = 0;     // 0 keeps the control's width
    std::int32_t Height = 0;    // 0 keeps the control's height
    std::uint8_t Align = 0;     // 0 none, 1 left, 2 top, 3 right, 4 bottom, 5 fill
    std::int32_t TabOrder = 0;  // > 0 position, 0 creation order, < 0 no tab stop
    std::uint32_t Color = 0;
    std::uint8_t BorderKind = 2;  // 0 sunken edge (EdgeStyle applies), 1 flat border, 2+ keep
    std::string Hint;
    TFontRec Font;
    bool ParentFont = false;
    bool Transparent = false;
    bool Visible = true;
    bool Enabled = true;
    std::int32_t Cursor = 0;
    bool CaptureMouse = false;
    bool Flat = false;  // adds the style bit 0x8000
    bool ParentKeysFirst = true;
    std::uint8_t EdgeStyle = 0;  // with BorderKind 0: 1 none, 2 static, 3 raised, 4 sunken+raised
    std::int32_t LayoutParamA = 0;
    std::int32_t LayoutParamB = 0;

    TPointRec eventMouseEnter;
    TPointRec eventMouseLeave;
    TPointRec eventKeyDown;
    TPointRec eventKeyUp;
    TPointRec eventChar;
    TPointRec eventMouseDown;
    TPointRec eventMouseMove;
    TPointRec eventMouseUp;
    TPointRec eventMouseWheel;
    TPointRec eventFocus;
    TPointRec eventFocusLost;
    TPointRec eventDoubleClick;
    TPointRec eventResize;
    TPointRec eventShow;
    TPointRec eventHide;
    TPointRec eventMove;
    // Asked with the proposed change in pixels; an integer answer is the change
    // allowed (0 freezes), any other answer leaves the change as proposed.
    TPointRec dataWidthChange;
    TPointRec dataHeightChange;

    virtual void keyDown(std::int32_t& key, std::uint32_t shift);
    virtual void keyUp(std::int32_t& key, std::uint32_t shift);
    virtual void keyChar(char& character, std::uint32_t shift);
    virtual void mouseDown(platform::MouseEvent& mouse);
    virtual void mouseMove(platform::MouseEvent& mouse);
    virtual void mouseEnter();
    virtual void mouseLeave();
    virtual void mouseUp(platform::MouseEvent& mouse);
    virtual void mouseWheel(platform::MouseEvent& mouse);
    // Sees every message of the control first; the element itself never handles
    // one, it passes each on to the hook it replaced and gives that hook's answer.
    virtual bool handleMessage(platform::Message& message, std::intptr_t& result);
    virtual void mouseDoubleClick(platform::MouseEvent& mouse);
    virtual void controlDestroyed();
    virtual void resized();
    virtual void shown();
    virtual void hidden();
    // Applies the settings to the control; called once, after the settings.
    virtual void init();
    virtual TControlAccess* controlAccess();

    // Called by the scheme after all links: the hint manager (none: the default
    // manager when Hint is set) and the layout manager (none in this system).
    void attachHint(THintInterface* hintInterface);
    void attachLayout(TLayoutRec* layout);

    platform::Control* getControl() { return control; }
    platform::Control* ParentControl = nullptr;

    // The key filters installed on the control.
    void filterKeyDown(platform::Control* sender, std::int32_t& key, std::uint32_t shift);
    void filterKeyUp(platform::Control* sender, std::int32_t& key, std::uint32_t shift);
    void filterChar(platform::Control* sender, char& character, std::uint32_t shift);

protected:
    platform::Control* control = nullptr;  // created by the descendant, owned
    TControlAccess access;
    bool controlGone = false;
    platform::MessageHook savedHook;
    std::uint32_t lastMouseButton = 0;
    std::uint32_t lastKeyWord = 0;
    std::uint32_t lastMousePosition = 0;  // x in the low, y in the high 16 bits
    std::int32_t keyResult = -1;          // -1 none; 0 swallows the next character
    TToolRec* tooltip = nullptr;
    THintInterface* hintInUse = nullptr;
    TLayoutRec* layout = nullptr;

    // A descendant hands over the control it created: from then on the element
    // hears when the platform destroys it, also before init.
    void adoptControl(platform::Control* created);

    // Makes the control report the pointer entering and leaving to mouseEnter and
    // mouseLeave (attachHint with a manager, and a label with a hover effect).
    void installPointerHandlers();

private:
    void storeMouse(const platform::MouseEvent& mouse);
    void negotiateSize(platform::WindowPos& pos);
    void onMouseDown(platform::Control*, platform::MouseEvent& mouse) { mouseDown(mouse); }
    void onMouseMove(platform::Control*, platform::MouseEvent& mouse) { mouseMove(mouse); }
    void onMouseUp(platform::Control*, platform::MouseEvent& mouse) { mouseUp(mouse); }
    void onMouseWheel(platform::Control*, platform::MouseEvent& mouse) { mouseWheel(mouse); }
    void onMouseDblClick(platform::Control*, platform::MouseEvent& mouse) {
        mouseDoubleClick(mouse);
    }
    void onMouseEnter(platform::Control*) { mouseEnter(); }
    void onMouseLeave(platform::Control*) { mouseLeave(); }
    void onDestroyed(platform::Control*) { controlDestroyed(); }
    void onResized(platform::Control*) { resized(); }
    void onShown(platform::Control*) { shown(); }
    void onHidden(platform::Control*) { hidden(); }
};
