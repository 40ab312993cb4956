// The control's rules that are the same on every system: handles and the handle
// registry, child ownership and the control-gone rule, tab order, docking, the size
// negotiation with the message hook, and mouse capture. The backend's driver shows
// and measures the window.
#include "platform/Control.h"

#include <algorithm>
#include <map>
#include <unordered_map>

#include "platform/Form.h"
#include "platform/common/Backend.h"
#include "platform/common/ControlDriver.h"
#include "platform/common/ControlEvents.h"

namespace platform {

namespace {

// The map is built on first use, so a control created during static initialisation finds it ready.
// The constructor adds an entry and the destructor erases it near its end, so a control is still
// found by its handle while its onDestroy handler runs and its children are deleted.
std::unordered_map<TWindowHandle, Control*>& handleRegistry() {
    static std::unordered_map<TWindowHandle, Control*> registry;
    return registry;
}

// The first handle is 0x10004, the next 0x10008. Numbers are not taken back when a control goes,
// so an old handle finds nothing instead of a newer control.
TWindowHandle nextHandle() {
    static TWindowHandle last = 0x10000;
    last += 4;
    return last;
}

// One holder for the whole program, not one per form. The destructor clears it, so it does not
// outlive its control.
Control* capturedControl = nullptr;

}  // namespace

Control* controlFromHandle(TWindowHandle handle) {
    const auto found = handleRegistry().find(handle);
    return found != handleRegistry().end() ? found->second : nullptr;
}

// The same name gets the same number for the whole run. Names are not removed, so the map's size
// gives the next free number: the first name gets msg::firstRegistered, the second one more.
std::uint32_t registerMessage(std::string_view name) {
    static std::map<std::string, std::uint32_t, std::less<>> registered;
    const auto found = registered.find(name);
    if (found != registered.end()) return found->second;
    const auto number = static_cast<std::uint32_t>(msg::firstRegistered + registered.size());
    registered.emplace(std::string(name), number);
    return number;
}

// Answers false only when the handle names no control. True means queued, not handled: the hook
// sees the message when the loop delivers it.
bool postMessage(TWindowHandle window, std::uint32_t kind, std::uintptr_t wParam,
                 std::intptr_t lParam) {
    Control* control = controlFromHandle(window);
    if (control == nullptr) return false;
    Message message;
    message.kind = kind;
    message.wParam = wParam;
    message.lParam = lParam;
    // Queued with the control's driver: it goes when the control goes.
    control->driver().postMessage(message);
    return true;
}

Control::Control(Control* parent) : Control(parent, &backend::newPanelDriver) {}

// The delegated constructor runs first, so the parent, the handle and the alive token are set
// before the factory receives the control. The driver exists only from attach on.
Control::Control(Control* parent, DriverFactory factory) : Control(parent, DriverFollows{}) {
    attach(factory(*this));
}

// For classes that bring their own driver, as Edit does: until attach has run, driver_ is empty
// and a call that uses it must not be made.
Control::Control(Control* parent, DriverFollows)
    : parent_(parent), alive_(std::make_shared<Control* const>(this)), handle_(nextHandle()) {
    handleRegistry()[handle_] = this;
}

void Control::attach(ControlDriver* driver) {
    driver_.reset(driver);
    // Read once and kept, because form(), the tab list and docking all go by window_, also during
    // destruction.
    window_ = driver_->isWindow();
    if (parent_ != nullptr) parent_->addChild(this);
    // The tab list belongs to the nearest window above, not to the direct parent, so controls
    // nested in panels share one list. Appending makes the first tab order the order of creation.
    if (!window_) {
        if (Control* owner = tabOwner()) owner->tabList_.push_back(this);
    }
    driver_->applyBackground();
    driver_->applyFont();
    driver_->applyStyles();
    // Child controls are made visible, as windows created with WS_VISIBLE: they
    // show with their parent. Forms start hidden.
    if (!window_) driver_->setVisible(true);
}

Control::~Control() {
    // Set before anything else, so that realign and form() refuse this control while its children
    // and handlers still run. Resetting alive_ next empties the weak references, so callers
    // further up the stack see that the control has gone.
    destroying_ = true;
    alive_.reset();
    // The handler is copied and cleared before it runs, so it cannot run a second time. By now the
    // derived class's destructor has finished, and only the Control part may be used through the
    // pointer.
    const NotifyHandler destroyed = onDestroy;
    onDestroy = {};
    destroyed(this);
    // Children go first, the last created first.
    while (!children_.empty()) delete children_.back();
    if (!window_) {
        if (Control* owner = tabOwner()) {
            auto& list = owner->tabList_;
            list.erase(std::remove(list.begin(), list.end(), this), list.end());
        }
    }
    if (parent_ != nullptr) parent_->removeChild(this);
    // Must come before the driver is reset, since releaseCapture calls the driver of the control
    // that holds the mouse.
    if (capturedControl == this) releaseCapture();
    handleRegistry().erase(handle_);
    driver_.reset();
}

void Control::addChild(Control* child) { children_.push_back(child); }

// Called from the child's destructor, which is what makes the parent's deletion loop come to an
// end. A docked child leaves space behind, so the others are laid out again; during the parent's
// own destruction realign returns at once.
void Control::removeChild(Control* child) {
    children_.erase(std::remove(children_.begin(), children_.end(), child), children_.end());
    if (child->align_ != 0) realign();
}

// The search starts at the parent, so a form never gets itself as the answer, and a control with
// no window above it gets null.
Control* Control::tabOwner() {
    for (Control* control = parent_; control != nullptr; control = control->parent_)
        if (control->window_) return control;
    return nullptr;
}

Form* Control::form() {
    // Only window controls are forms; a form being destroyed is no form any more.
    Control* owner = window_ ? this : tabOwner();
    // The cast relies on window controls being forms. Once destroying_ is set, the Form part has
    // already been destroyed and the cast would no longer hold.
    return owner != nullptr && !owner->destroying_ ? static_cast<Form*>(owner) : nullptr;
}

void Control::createNative() { driver_->createWindow(); }

std::int32_t Control::left() const { return driver_->outerGeometry().x; }
std::int32_t Control::top() const { return driver_->outerGeometry().y; }
std::int32_t Control::width() const { return driver_->outerGeometry().width; }
std::int32_t Control::height() const { return driver_->outerGeometry().height; }
std::int32_t Control::clientWidth() const { return driver_->clientSize().width; }
std::int32_t Control::clientHeight() const { return driver_->clientSize().height; }

void Control::setBounds(std::int32_t left, std::int32_t top, std::int32_t width,
                        std::int32_t height) {
    // The hook is asked even when nothing would change, with both flags set. Moving a 100 by 30
    // control from (10, 10) to (20, 10) sets swpNoSize alone.
    const Rect current = driver_->outerGeometry();
    std::uint32_t flags = 0;
    if (width == current.width && height == current.height) flags |= swpNoSize;
    if (left == current.x && top == current.y) flags |= swpNoMove;
    const WeakControl alive = weak();
    const std::optional<Rect> agreed =
        ControlEvents::negotiate(*this, current, Rect{left, top, width, height}, flags);
    if (!agreed) return;
    const Rect target = *agreed;
    // Compared after the negotiation, so a hook that puts the old rectangle back ends the call
    // here.
    if (target == current) return;
    driver_->setOuterGeometry(target);
    if (!alive) return;
    // A pure move leaves the client area as it was, so only a new size lays out the children. A
    // docked control also changes the space left for its siblings; when the parent's realign made
    // this call, aligning_ stops the nested one.
    if (target.size() != current.size()) {
        realign();
        if (align_ != 0 && parent_ != nullptr) parent_->realign();
    }
}

void Control::setPosition(std::int32_t left, std::int32_t top) {
    setBounds(left, top, width(), height());
}

void Control::setSize(std::int32_t width, std::int32_t height) {
    setBounds(left(), top(), width, height);
}

Point Control::clientToScreen(Point point) const { return driver_->clientToScreen(point); }

void Control::setColor(std::uint32_t color) {
    color_ = color;
    driver_->applyBackground();
}

void Control::setTransparent(bool transparent) {
    transparent_ = transparent;
    driver_->applyTransparent();
}

void Control::setStyle(std::uint32_t style) {
    style_ = style;
    driver_->applyStyles();
}

void Control::setExStyle(std::uint32_t exStyle) {
    exStyle_ = exStyle;
    driver_->applyStyles();
}

bool Control::enabled() const { return driver_->enabled(); }

void Control::setEnabled(bool enabled) { driver_->setEnabled(enabled); }

bool Control::visible() const { return !driver_->hidden(); }

void Control::setVisible(bool visible) {
    if (driver_->hidden() == !visible) return;
    const WeakControl alive = weak();
    driver_->setVisible(visible);
    // Hidden children take no space in realign, so showing or hiding a docked control moves its
    // siblings.
    if (alive && align_ != 0 && parent_ != nullptr) parent_->realign();
}

void Control::setCursor(std::int32_t cursor) {
    cursor_ = cursor;
    driver_->applyCursor();
}

void Control::setFont(const FontDesc& font) {
    font_ = font;
    driver_->applyFont();
}

void Control::setFontColor(std::uint32_t color) {
    font_.color = color;
    driver_->applyFont();
}

void Control::setFontStyle(std::uint8_t style) {
    font_.style = style;
    driver_->applyFont();
}

void Control::setFontName(std::string_view name) {
    font_.name = name;
    driver_->applyFont();
}

void Control::setFontHeight(std::int32_t height) {
    font_.height = height;
    driver_->applyFont();
}

void Control::setFontCharset(std::uint8_t charset) { font_.charset = charset; }

void Control::copyFont(const Control& from) {
    font_ = from.font_;
    driver_->applyFont();
}

bool Control::focusable() const { return driver_->focusable(); }

void Control::setFocusable(bool focusable) { driver_->setFocusable(focusable); }

bool Control::hasFocus() const { return driver_->hasFocus(); }

void Control::setFocus() { driver_->focus(FocusReason::other); }

// The place in the owning window's list, counted from 0; -1 for a form or a control without a
// window above it.
std::int32_t Control::tabOrder() const {
    Control* owner = const_cast<Control*>(this)->tabOwner();
    if (owner == nullptr || window_) return -1;
    const auto& list = owner->tabList_;
    const auto found = std::find(list.begin(), list.end(), this);
    return found != list.end() ? static_cast<std::int32_t>(found - list.begin()) : -1;
}

void Control::setTabOrder(std::int32_t position) {
    Control* owner = tabOwner();
    if (owner == nullptr || window_) return;
    auto& list = owner->tabList_;
    // Taken out first, so the position counts in the list without this control. With A, B, C,
    // moving A to 5 leaves two entries, clamps 5 to 2 and gives B, C, A.
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    const auto at = static_cast<std::size_t>(
        std::clamp<std::int32_t>(position, 0, static_cast<std::int32_t>(list.size())));
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), this);
}

// The parent is laid out even when the new value is 0, because the siblings may now take the space
// this control held.
void Control::setAlign(std::uint8_t align) {
    align_ = align;
    if (parent_ != nullptr) parent_->realign();
}

void Control::setMargin(std::int32_t margin) {
    margin_ = margin;
    realign();
}

void Control::realign() {
    // setBounds on a docked child calls back into its parent's realign. Without this check each
    // layout would start another one inside itself.
    if (aligning_ || destroying_) return;
    aligning_ = true;
    const WeakControl alive = weak();
    const Size client = driver_->clientSize();
    std::int32_t areaLeft = 0;
    std::int32_t areaTop = 0;
    std::int32_t areaRight = client.width;
    std::int32_t areaBottom = client.height;
    const std::int32_t m = margin_;
    // Children may go away while they are laid out; work on a copy and skip them.
    std::vector<WeakControl> docked;
    for (Control* child : children_)
        if (!child->window_) docked.push_back(child->weak());
    // Values 2 and 4 (top and bottom) go first and get the full width, 1 and 3 (left and right)
    // share the height that remains, and 5 fills the rest. Within a pass the order of creation
    // decides who sits nearer the edge.
    for (int pass = 0; pass < 3 && alive; ++pass) {
        for (const WeakControl& weakChild : docked) {
            Control* child = weakChild.get();
            if (child == nullptr || !child->visible()) continue;
            const std::uint8_t a = child->align_;
            const bool inPass = (pass == 0 && (a == 2 || a == 4)) ||
                                (pass == 1 && (a == 1 || a == 3)) || (pass == 2 && a == 5);
            if (!inPass) continue;
            // With a client width of 200 and a margin of 5 the span is 190. When the area is used
            // up the span stops at 0 instead of going negative.
            const std::int32_t spanWidth = std::max(areaRight - areaLeft - 2 * m, 0);
            const std::int32_t spanHeight = std::max(areaBottom - areaTop - 2 * m, 0);
            switch (a) {
                case 2:
                    child->setBounds(areaLeft + m, areaTop + m, spanWidth, child->height());
                    areaTop += m + child->height();
                    break;
                // In a client area 300 high with margin 5, a child 20 high is placed at 275 and
                // areaBottom becomes 275, so the next bottom child ends at 270.
                case 4:
                    child->setBounds(areaLeft + m, areaBottom - m - child->height(), spanWidth,
                                     child->height());
                    areaBottom -= m + child->height();
                    break;
                case 1:
                    child->setBounds(areaLeft + m, areaTop + m, child->width(), spanHeight);
                    areaLeft += m + child->width();
                    break;
                case 3:
                    child->setBounds(areaRight - m - child->width(), areaTop + m, child->width(),
                                     spanHeight);
                    areaRight -= m + child->width();
                    break;
                default:
                    child->setBounds(areaLeft + m, areaTop + m, spanWidth, spanHeight);
                    break;
            }
            // When the control itself is gone, aligning_ must not be reset either, as it went with
            // the object.
            if (!alive) return;
        }
    }
    aligning_ = false;
}

void Control::defaultMessage(Message&, std::intptr_t&) {}

// Runs at once, unlike postMessage. A nonzero answer from the hook means it handled the message,
// and its result is returned; otherwise the default handling may fill the result, but only if the
// hook left the control alive.
std::intptr_t Control::sendMessage(Message& message) {
    std::intptr_t result = 0;
    const WeakControl alive = weak();
    const MessageHook hook = hook_;  // the hook may replace itself
    if (callHook(hook, message, result) != 0) return result;
    if (alive) defaultMessage(message, result);
    return result;
}

std::intptr_t Control::sendMessage(std::uint32_t kind, std::uintptr_t wParam,
                                   std::intptr_t lParam) {
    Message message;
    message.kind = kind;
    message.wParam = wParam;
    message.lParam = lParam;
    return sendMessage(message);
}

void Control::setCapture() {
    // The previous holder's driver lets go of the mouse before the new one grabs it.
    releaseCapture();
    capturedControl = this;
    driver_->grabMouse();
}

// Drops the capture of whichever control holds it, so callers that mean one control check first.
// The holder is cleared before the driver is called, so anything that call sets off already finds
// the capture gone.
void Control::releaseCapture() {
    Control* captured = capturedControl;
    capturedControl = nullptr;
    if (captured == nullptr) return;
    captured->driver_->releaseMouse();
}

bool Control::hasCapture() const { return capturedControl == this; }

}  // namespace platform
