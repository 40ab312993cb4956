// Controls on DOM elements. Geometry, visibility and the enabled state are kept here
// and pushed to the element; moves, resizes, shows and hides are reported as the
// system reports them, at once. Keys come in directly through the key protocol
// below; everything else the page reports comes from the event queue.
//
// The key protocol: dom.js hands every key press and release with its virtual-key
// code (the browser's keyCode, which is the Windows code), the shift state and the
// character the press types. The filters run (ControlEvents::filterKey). A swallowed
// key, or a character taken away, keeps the page from acting on it; a character the
// filters changed is typed by the driver instead of the page's own; a press that went
// through and that the element does not take for itself is let through from the
// queue (Enter clicks the default button, which may open a modal dialog).
#include "platform/web/ElementDriver.h"

#include <algorithm>
#include <string>

#include "platform/web/Css.h"
#include "runtime/CodePage1251.h"

namespace platform::web {

namespace {

const char* cursorName(std::int32_t cursor) {
    switch (cursor) {
        case 0:
            return "";
        case 32513:
            return "text";
        case 32514:
            return "wait";
        case 32515:
            return "crosshair";
        case 32642:
            return "nwse-resize";
        case 32643:
            return "nesw-resize";
        case 32644:
            return "ew-resize";
        case 32645:
            return "ns-resize";
        case 32646:
            return "move";
        case 32648:
            return "not-allowed";
        case 32649:
            return "pointer";
        case 32650:
            return "progress";
        case 32651:
            return "help";
        default:
            return "default";
    }
}

std::int16_t coordinate(std::int32_t value) {
    return static_cast<std::int16_t>(std::clamp<std::int32_t>(value, -32768, 32767));
}

// The enabled look of the control and its children follows their own flags and
// their parents'.
void showEnabledTree(Control& control) {
    ct_set_enabled(control.handle(), control.driver().enabledWithParents() ? 1 : 0);
    for (std::size_t i = 0; i < control.childCount(); ++i) showEnabledTree(*control.child(i));
}

}  // namespace

ElementDriver& elementOf(const Control& control) {
    return dynamic_cast<ElementDriver&>(control.driver());
}

ElementDriver::ElementDriver(Control& ownerControl, ElementKind kind, bool readOnly,
                             std::uint8_t alignment)
    : owner(ownerControl), handle(static_cast<int>(ownerControl.handle())) {
    const int parent = owner.parent() != nullptr ? static_cast<int>(owner.parent()->handle()) : 0;
    ct_create(handle, static_cast<int>(kind), parent, readOnly ? 1 : 0, alignment);
    registerTarget(handle, this);
    focusable_ = kind == ElementKind::edit || kind == ElementKind::button;
}

ElementDriver::~ElementDriver() {
    unregisterTarget(handle);
    ct_destroy(handle);
}

Margins ElementDriver::clientMargins() const {
    const std::int32_t edge = edgeWidth(owner);
    return Margins{edge, edge, edge, edge};
}

void ElementDriver::css(const char* name, const std::string& value, int part) const {
    ct_set_css(handle, part, name, value.c_str());
}

void ElementDriver::setOuterGeometry(const Rect& rect) {
    const Rect old = rect_;
    rect_ = rect;
    ct_set_geometry(handle, rect.x, rect.y, rect.width, rect.height);
    const WeakControl alive = owner.weak();
    if (old.x != rect.x || old.y != rect.y) {
        ControlEvents::moved(owner);
        if (!alive) return;
    }
    if (old.width != rect.width || old.height != rect.height) ControlEvents::resized(owner);
}

Size ElementDriver::clientSize() const {
    const Margins m = clientMargins();
    return Size{std::max(rect_.width - m.left - m.right, 0),
                std::max(rect_.height - m.top - m.bottom, 0)};
}

Point ElementDriver::clientToScreen(Point point) const {
    const Margins m = clientMargins();
    const Point outer{rect_.x + m.left + point.x, rect_.y + m.top + point.y};
    if (isWindow() || owner.parent() == nullptr) return outer;
    return elementOf(*owner.parent()).clientToScreen(outer);
}

void ElementDriver::applyBackground() { applyTransparent(); }

void ElementDriver::applyTransparent() {
    css("background-color", owner.transparent() ? "transparent" : cssColor(owner.color()));
}

void ElementDriver::applyFont() {
    const FontDesc& font = owner.font();
    css("font", cssFont(font));
    css("color", cssColor(font.color));
    std::string decoration;
    if ((font.style & fontUnderline) != 0) decoration += "underline ";
    if ((font.style & fontStrikeOut) != 0) decoration += "line-through";
    css("text-decoration", decoration);
}

void ElementDriver::applyStyles() { css("border", cssBorder(owner)); }

void ElementDriver::applyCursor() { css("cursor", cursorName(owner.cursor())); }

bool ElementDriver::enabledWithParents() const {
    for (const Control* control = &owner; control != nullptr; control = control->parent()) {
        const ElementDriver& driver = elementOf(*control);
        if (!driver.enabled_) return false;
        if (driver.isWindow()) break;
    }
    return true;
}

void ElementDriver::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    showEnabledTree(owner);
}

void ElementDriver::setVisible(bool visible) {
    if (hidden_ == !visible) return;
    hidden_ = !visible;
    // A hidden control's focus is lost, not handed on to another control.
    if (!visible) ct_blur(handle);
    ct_set_visible(handle, visible ? 1 : 0);
    if (visible)
        ControlEvents::shown(owner);
    else
        ControlEvents::hiddenBySystem(owner);
}

bool ElementDriver::showsWith(const ControlDriver& window) const {
    for (const Control* control = &owner; control != nullptr; control = control->parent()) {
        const ElementDriver& driver = elementOf(*control);
        if (static_cast<const ControlDriver*>(&driver) == &window) return true;
        if (driver.hidden_ || driver.isWindow()) return false;
    }
    return false;
}

void ElementDriver::setFocusable(bool focusable) {
    focusable_ = focusable;
    ct_set_tabbable(handle, focusable ? 1 : 0);
}

bool ElementDriver::hasFocus() const { return ct_has_focus(handle) != 0; }

void ElementDriver::focus(FocusReason) {
    if (!hidden_) ct_focus(handle);
}

void ElementDriver::grabMouse() { ct_capture(handle, 1); }

void ElementDriver::releaseMouse() { ct_capture(handle, 0); }

void ElementDriver::postMessage(const Message& message) {
    const int id = handle;
    queueTask([id, message] {
        auto* driver = dynamic_cast<ElementDriver*>(targetOf(id));
        if (driver == nullptr || driver->ownerDestroying()) return;
        Message delivered = message;
        ControlEvents::deliver(driver->owner, delivered);
    });
}

bool ElementDriver::takesKey(std::int32_t) const { return false; }

void ElementDriver::typeInstead(const std::string&) {}

void ElementDriver::pageEvent(const PageEvent& event) {
    if (ownerDestroying()) return;
    switch (event.kind) {
        case PageEventKind::click:
            clicked();
            break;
        case PageEventKind::mouse:
            mouseEvent(event);
            break;
        case PageEventKind::enter:
            ControlEvents::mouseEntered(owner);
            break;
        case PageEventKind::leave:
            ControlEvents::mouseLeft(owner);
            break;
        case PageEventKind::focusIn:
            ControlEvents::focusIn(owner);
            break;
        case PageEventKind::focusOut:
            ControlEvents::focusOut(owner);
            break;
        case PageEventKind::letThrough: {
            KeyStroke stroke;
            stroke.key = event.a;
            stroke.shift = static_cast<std::uint32_t>(event.b);
            ControlEvents::keyLetThrough(owner, stroke);
            break;
        }
        default:
            break;
    }
}

void ElementDriver::mouseEvent(const PageEvent& event) {
    MouseEvent record;
    record.keys = static_cast<std::uint32_t>(event.d);
    record.x = coordinate(event.b);
    record.y = coordinate(event.c);
    const int type = event.a & 0xFF;
    MouseHandler Control::*handler = &Control::onMouseMove;
    switch (type) {
        case 0:
            handler = &Control::onMouseDown;
            break;
        case 1:
            handler = &Control::onMouseUp;
            break;
        case 3:
            handler = &Control::onMouseDblClick;
            break;
        case 4:
            handler = &Control::onMouseWheel;
            break;
        default:
            break;
    }
    if (type == 0 || type == 1 || type == 3) {
        record.button = static_cast<std::uint8_t>((event.a >> 8) & 0xFF);
        if (record.button == 0) return;
    }
    ControlEvents::mouse(owner, handler, record);
}

int ElementDriver::keyEvent(bool press, std::int32_t key, std::uint32_t shift,
                            char32_t character) {
    if (ownerDestroying()) return 0;
    const WeakControl alive = owner.weak();
    KeyStroke stroke;
    stroke.press = press;
    stroke.key = key;
    stroke.shift = shift;
    std::string offered;
    if (press && character != 0 && character != 0x7F) appendCp1251(offered, character);
    stroke.typesCharacters = !offered.empty();
    stroke.characters = offered;
    const bool forward = ControlEvents::filterKey(owner, stroke);
    if (!alive || !forward) return 1;
    int answer = 0;
    if (stroke.key != key) answer = 1;  // the page cannot be handed another key
    if (stroke.typesCharacters && stroke.characters != offered) {
        answer = 1;
        typeInstead(stroke.characters);
        if (!alive) return 1;
    }
    if (press && stroke.key != 0 && !takesKey(stroke.key)) {
        const int id = handle;
        const std::int32_t letKey = stroke.key;
        const std::uint32_t letShift = stroke.shift;
        queueTask([id, letKey, letShift] {
            if (EventTarget* target = targetOf(id))
                target->pageEvent(PageEvent{PageEventKind::letThrough, letKey,
                                            static_cast<std::int32_t>(letShift)});
        });
    }
    return answer;
}

}  // namespace platform::web
