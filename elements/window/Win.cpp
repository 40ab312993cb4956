// The window element base: settings applied in init, key filters with the key
// result, mouse records turned into events, the message hook with the size
// negotiation, tooltips through a hint manager, and teardown that leaves a control
// alone once the platform has destroyed it.
#include "elements/window/Win.h"

#include "elements/window/zoHintManager.h"

namespace {

// Subtraction and addition of sizes wrap instead of overflowing.
std::int32_t wrappingSub(std::int32_t a, std::int32_t b) {
    // The casts to unsigned make the arithmetic wrap modulo 2^32, where signed overflow would be
    // undefined. negotiateSize uses this pair on sizes proposed from outside, which can hold
    // extreme values.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

std::int32_t wrappingAdd(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

}  // namespace

// Only the inherited colour is taken here and nothing is applied yet, so a Color set before init
// replaces the parent's.
TZOWin::TZOWin(platform::Control* parentControl) : ParentControl(parentControl) {
    if (parentControl != nullptr) Color = parentControl->color();
}

// Teardown runs in a fixed order: the layout lets go while the control still exists, then the
// control is deleted, then the tooltip is destroyed by the interface that created it. That
// interface must therefore outlive this element.
TZOWin::~TZOWin() {
    if (layout != nullptr) {
        // A record with attach is told which control leaves, or null when the platform has already
        // destroyed it. A record without attach is counted, and the element that brings refCount
        // to 0 deletes it.
        if (layout->attach) {
            layout->detach(controlGone ? nullptr : control);
        } else if (--layout->refCount == 0) {
            delete layout;
        }
    }
    if (!controlGone && control != nullptr) {
        // The scheme is being torn down: nothing the control reports from here on
        // may reach the elements, some of which are gone already.
        control->setMessageHook(savedHook);
        control->onMouseDown = control->onMouseMove = control->onMouseUp = {};
        control->onMouseWheel = control->onMouseDblClick = {};
        control->onMouseEnter = control->onMouseLeave = {};
        control->onKeyDown = control->onKeyUp = {};
        control->onChar = {};
        control->onResize = control->onShow = control->onHide = control->onDestroy = {};
        // Hiding comes after the handlers are cleared, so the hide itself no longer reaches
        // eventHide.
        control->setVisible(false);
        delete control;
    }
    control = nullptr;
    if (tooltip != nullptr && hintInUse != nullptr) hintInUse->destroyTool(tooltip);
}

// Needs a control from adoptControl: it is dereferenced without a check.
void TZOWin::init() {
    access = platform::bind<&TZOWin::getControl>(this);
    platform::Control& c = *control;
    c.setColor(Color);
    c.setPosition(Left, Top);
    // A width or height of 0 means "keep the control's own", each on its own: Width 0 with Height
    // 40 changes only the height.
    c.setSize(Width != 0 ? Width : c.width(), Height != 0 ? Height : c.height());
    // Border and client edge exclude each other, so setting one clears the other. A BorderKind
    // other than 0 and 1 leaves both bits as the control had them.
    if (BorderKind == 0) {
        c.setStyle(c.style() & ~platform::ws::border);
        c.setExStyle(c.exStyle() | platform::wsEx::clientEdge);
    } else if (BorderKind == 1) {
        c.setStyle(c.style() | platform::ws::border);
        c.setExStyle(c.exStyle() & ~platform::wsEx::clientEdge);
    }
    c.setTransparent(Transparent);
    c.setEnabled(Enabled);
    c.setCursor(Cursor);
    if (Flat) c.setStyle(c.style() | platform::ws::flat);
    if (ParentFont) {
        if (ParentControl != nullptr) c.copyFont(*ParentControl);
    } else {
        platform::FontDesc font;
        font.name = Font.Name;
        font.height = fontHeightFromPoints(Font.Size);
        font.style = Font.Style;
        font.color = Font.Color;
        font.charset = Font.Charset;
        c.setFont(font);
    }
    // A positive TabOrder gives a tab stop with that place, 0 a tab stop without a set place, and
    // a negative value no tab stop.
    if (TabOrder > 0) {
        c.setTabStop(true);
        c.setTabOrder(TabOrder);
    } else {
        c.setTabStop(TabOrder == 0);
    }
    // The old hook has to be read before it is replaced: handleMessage passes every message on to
    // it and the destructor puts it back.
    savedHook = c.messageHook();
    c.setMessageHook(platform::bindMethod<&TZOWin::handleMessage>(this));
    c.onMouseDown = platform::bind<&TZOWin::onMouseDown>(this);
    c.onMouseMove = platform::bind<&TZOWin::onMouseMove>(this);
    c.onMouseUp = platform::bind<&TZOWin::onMouseUp>(this);
    c.onMouseWheel = platform::bind<&TZOWin::onMouseWheel>(this);
    c.onMouseDblClick = platform::bind<&TZOWin::onMouseDblClick>(this);
    c.onDestroy = platform::bind<&TZOWin::onDestroyed>(this);
    c.onKeyDown = platform::bind<&TZOWin::filterKeyDown>(this);
    c.onKeyUp = platform::bind<&TZOWin::filterKeyUp>(this);
    c.onChar = platform::bind<&TZOWin::filterChar>(this);
    c.onResize = platform::bind<&TZOWin::onResized>(this);
    c.onShow = platform::bind<&TZOWin::onShown>(this);
    c.onHide = platform::bind<&TZOWin::onHidden>(this);
    c.setAlign(Align <= 5 ? Align : 0);
    c.createNative();
    c.setVisible(false);
    if (Visible) c.setVisible(true);
    c.createNative();
    // These calls set the whole extended style instead of adding to it, so they also drop the
    // client edge given above: 1 ends with no edge, 2 with the static edge alone. Any EdgeStyle
    // outside 1 to 4 keeps the client edge.
    if (BorderKind == 0) {
        switch (EdgeStyle) {
            case 1:
                c.setExStyle(0);
                break;
            case 2:
                c.setExStyle(platform::wsEx::staticEdge);
                break;
            case 3:
                c.setExStyle(platform::wsEx::dlgModalFrame);
                break;
            case 4:
                c.setExStyle(platform::wsEx::clientEdge | platform::wsEx::dlgModalFrame);
                break;
            default:
                break;
        }
    }
}

TControlAccess* TZOWin::controlAccess() { return &access; }

// Takes ownership: the destructor deletes the control unless controlGone is set by then. The
// destroy handler is bound here already, so a destruction before init is noticed too.
void TZOWin::adoptControl(platform::Control* created) {
    control = created;
    controlGone = false;
    control->onDestroy = platform::bind<&TZOWin::onDestroyed>(this);
}

void TZOWin::installPointerHandlers() {
    control->onMouseEnter = platform::bind<&TZOWin::onMouseEnter>(this);
    control->onMouseLeave = platform::bind<&TZOWin::onMouseLeave>(this);
}

// A given interface wins even when Hint is empty; without one, a non-empty Hint uses the default
// manager, and otherwise there is no tooltip and hintInUse stays as it was. The control must
// exist, since the tool is created for its handle.
void TZOWin::attachHint(THintInterface* hintInterface) {
    THintInterface* use = hintInterface;
    if (use != nullptr) {
        installPointerHandlers();
    } else if (!Hint.empty()) {
        use = &defaultHintManager->hintInterface();
    } else {
        return;
    }
    tooltip = use->createTool(control->handle());
    use->setToolText(tooltip, &Hint);
    hintInUse = use;
}

void TZOWin::attachLayout(TLayoutRec* layoutRecord) {
    if (layoutRecord != nullptr) layoutRecord->attach(control, LayoutParamA, LayoutParamB);
    layout = layoutRecord;
}

// ---------------------------------------------------------------------------
// Keys

void TZOWin::filterKeyDown(platform::Control*, std::int32_t& key, std::uint32_t shift) {
    // The parent's handler gets the key by reference and may change it; setting it to 0 ends the
    // handling here, before this element fires anything.
    if (ParentKeysFirst && ParentControl != nullptr && ParentControl->onKeyDown) {
        ParentControl->onKeyDown(ParentControl, key, shift);
        if (key == 0) return;
    }
    // -1 means "no answer yet". Whatever runs during keyDown may set keyResult: 0 swallows the
    // key, a larger value replaces it. The value is kept afterwards because filterChar looks at
    // it.
    keyResult = -1;
    keyDown(key, shift);
    if (keyResult >= 0)
        key = keyResult;
    else if (key == 0)
        keyResult = 0;  // swallows the character this key would give
}

void TZOWin::filterKeyUp(platform::Control*, std::int32_t& key, std::uint32_t shift) {
    if (ParentKeysFirst && ParentControl != nullptr && ParentControl->onKeyUp) {
        ParentControl->onKeyUp(ParentControl, key, shift);
        if (key == 0) return;
    }
    keyResult = -1;
    keyUp(key, shift);
    if (keyResult >= 0) key = keyResult;
}

void TZOWin::filterChar(platform::Control*, char& character, std::uint32_t shift) {
    if (ParentKeysFirst && ParentControl != nullptr && ParentControl->onChar) {
        ParentControl->onChar(ParentControl, character, shift);
        if (character == 0) return;
    }
    // A 0 left by filterKeyDown skips the character event and clears the character below. Any
    // other leftover is reset first, so a replacement key code does not turn into a character.
    if (keyResult != 0) {
        keyResult = -1;
        keyChar(character, shift);
    }
    // Only the low byte counts: a keyResult of 321 (0x141) gives 65, "A".
    if (keyResult >= 0) character = static_cast<char>(keyResult & 0xFF);
}

void TZOWin::keyDown(std::int32_t& key, std::uint32_t) { fireInteger(eventKeyDown, key); }

void TZOWin::keyUp(std::int32_t& key, std::uint32_t) { fireInteger(eventKeyUp, key); }

void TZOWin::keyChar(char& character, std::uint32_t) {
    fireText(eventChar, std::string_view(&character, 1));
}

// ---------------------------------------------------------------------------
// Mouse

void TZOWin::storeMouse(const platform::MouseEvent& mouse) {
    lastMouseButton = mouse.button;
    lastKeyWord = mouse.keys;
    // x goes into the low 16 bits and y into the high ones. Narrowing to 16 bits first keeps a
    // negative x from spilling into y: x -1 and y 2 give 0x0002FFFF.
    lastMousePosition = static_cast<std::uint32_t>(static_cast<std::uint16_t>(mouse.x)) |
                        (static_cast<std::uint32_t>(static_cast<std::uint16_t>(mouse.y)) << 16);
}

void TZOWin::mouseDown(platform::MouseEvent& mouse) {
    storeMouse(mouse);
    // Buttons are reported from 0, so button 1 fires 0. The record is stored before firing, so
    // handlers already see the new position.
    fireInteger(eventMouseDown, static_cast<std::int32_t>(mouse.button) - 1);
    // The event may have led to the control's destruction, so controlGone is checked only now.
    if (CaptureMouse && !controlGone) {
        platform::Control::releaseCapture();
        control->setCapture();
    }
}

void TZOWin::mouseUp(platform::MouseEvent& mouse) {
    storeMouse(mouse);
    fireInteger(eventMouseUp, static_cast<std::int32_t>(mouse.button) - 1);
    if (CaptureMouse) platform::Control::releaseCapture();
}

void TZOWin::mouseMove(platform::MouseEvent& mouse) {
    storeMouse(mouse);
    if (hintInUse != nullptr) hintInUse->trackMove(tooltip, mouse.x, mouse.y);
    std::int32_t button = -1;
    // The whole key word is compared, so a button held together with another button or a modifier
    // key fires -1, like no button at all.
    if (mouse.keys == platform::keyLeftButton)
        button = 0;
    else if (mouse.keys == platform::keyRightButton)
        button = 1;
    else if (mouse.keys == platform::keyMiddleButton)
        button = 2;
    fireInteger(eventMouseMove, button);
}

void TZOWin::mouseWheel(platform::MouseEvent& mouse) {
    storeMouse(mouse);
    // The wheel distance is the signed high half of the key word: 0xFF880000 gives -120.
    fireInteger(eventMouseWheel,
                static_cast<std::int16_t>(static_cast<std::uint16_t>(mouse.keys >> 16)));
}

void TZOWin::mouseDoubleClick(platform::MouseEvent& mouse) {
    fireInteger(eventDoubleClick, static_cast<std::int32_t>(mouse.button) - 1);
}

void TZOWin::mouseEnter() {
    if (hintInUse != nullptr) hintInUse->trackOn(tooltip);
    fireEmpty(eventMouseEnter);
}

void TZOWin::mouseLeave() {
    if (hintInUse != nullptr) hintInUse->trackOff(tooltip);
    fireEmpty(eventMouseLeave);
}

// ---------------------------------------------------------------------------
// Messages and notifications

bool TZOWin::handleMessage(platform::Message& message, std::intptr_t& result) {
    switch (message.kind) {
        case platform::msg::move:
            fireEmpty(eventMove);
            break;
        case platform::msg::setFocus:
            fireEmpty(eventFocus);
            break;
        case platform::msg::killFocus:
            fireEmpty(eventFocusLost);
            break;
        case platform::msg::windowPosChanging: {
            auto* pos = static_cast<platform::WindowPos*>(message.payload);
            // With swpNoSize the record's cx and cy carry no new size, so there is nothing to
            // negotiate.
            if (pos != nullptr && (pos->flags & platform::swpNoSize) == 0) negotiateSize(*pos);
            break;
        }
        default:
            break;
    }
    return platform::callHook(savedHook, message, result) != 0;
}

// Each changed dimension is offered as a difference, and an integer answer replaces it: height 100
// with 130 proposed asks with 30, and an answer of 10 makes cy 110. An answer that is not an
// integer keeps the proposal. Both current sizes are read before the first pull, so the control is
// not touched after linked elements have run.
void TZOWin::negotiateSize(platform::WindowPos& pos) {
    if (controlGone) return;
    const std::int32_t width = control->width();
    const std::int32_t height = control->height();
    if (pos.cy != height) {
        TData change;
        makeInteger(change, wrappingSub(pos.cy, height));
        pullOrNoLink(change, dataHeightChange);
        if (isInteger(change)) pos.cy = wrappingAdd(height, toInteger(change));
    }
    if (pos.cx != width) {
        TData change;
        makeInteger(change, wrappingSub(pos.cx, width));
        pullOrNoLink(change, dataWidthChange);
        if (isInteger(change)) pos.cx = wrappingAdd(width, toInteger(change));
    }
}

// From here on the pointer must not be used: the flag keeps the destructor, the mouse capture and
// the size negotiation away from it.
void TZOWin::controlDestroyed() { controlGone = true; }

void TZOWin::resized() { fireEmpty(eventResize); }

void TZOWin::shown() { fireEmpty(eventShow); }

void TZOWin::hidden() { fireEmpty(eventHide); }
