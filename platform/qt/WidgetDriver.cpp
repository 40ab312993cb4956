// Controls on Qt widgets. The driver shows the control's settings on its widget and
// its event filter turns Qt's events into ControlEvents: keys through the key
// protocol (KeyForwarding.h), mouse events as mouse records, moves, resizes, focus
// changes and posted messages as messages to the hook.
#include "platform/qt/WidgetDriver.h"

#include <QApplication>
#include <QCursor>
#include <QFrame>
#include <QMouseEvent>
#include <QPalette>
#include <QWheelEvent>
#include <algorithm>
#include <memory>
#include <optional>

#include "platform/common/ControlEvents.h"
#include "platform/qt/InputTables.h"
#include "platform/qt/KeyForwarding.h"

namespace platform::qt {

namespace {

// registerEventType hands out a new number at each call, so the static keeps the first one: the
// events posted and the check in customEvent have to agree on it.
QEvent::Type postedMessageEvent() {
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

class PostedMessage : public QEvent {
public:
    explicit PostedMessage(const Message& posted) : QEvent(postedMessageEvent()), message(posted) {}
    Message message;
};

// Where the client area of the parent starts inside its widget: a QFrame's border
// is outside the client area, as on Windows.
QPoint parentClientOrigin(const QWidget* widget) {
    // A widget with no parent, or with a parent that is not a QFrame, gets (0, 0), so its
    // positions pass through unchanged.
    const auto* frame = qobject_cast<const QFrame*>(widget->parentWidget());
    return frame != nullptr ? frame->contentsRect().topLeft() : QPoint();
}

}  // namespace

// Null once the widget is gone, as widget_ is a QPointer. The cast is to a reference, so a driver
// of another kind would throw std::bad_cast and not give null.
QWidget* widgetOfDriver(const Control& control) {
    // Every driver of this backend is a WidgetDriver.
    return dynamic_cast<const WidgetDriver&>(control.driver()).widget();
}

QWidget* parentWidgetOf(const Control& self) {
    return self.parent() != nullptr ? widgetOfDriver(*self.parent()) : nullptr;
}

WidgetDriver::WidgetDriver(Control& ownerControl, QWidget* widget)
    : owner(ownerControl), widget_(widget) {
    widget->installEventFilter(this);
    // Windows sends pointer moves without a button held as well.
    widget->setMouseTracking(true);
    // Windows does not hand a child's mouse input on to its parent.
    if (!widget->isWindow()) widget->setAttribute(Qt::WA_NoMousePropagation);
}

WidgetDriver::~WidgetDriver() {
    if (widget_ != nullptr) {
        // The filter goes first, so that the focus loss and the deletion below are not reported to
        // the owner through this driver. A widget that Qt has deleted already, with its parent
        // widget say, has left widget_ null and is not deleted twice.
        widget_->removeEventFilter(this);
        // Qt would hand the focus of a widget that goes to the next one, whose
        // owner hears of it; on Windows a destroyed window just loses the focus.
        if (widget_->hasFocus()) widget_->clearFocus();
        delete widget_.data();
    }
}

bool WidgetDriver::ownerDestroying() const { return ControlEvents::destroying(owner); }

bool WidgetDriver::isWindow() const { return widget_ != nullptr && widget_->isWindow(); }

void WidgetDriver::createWindow() {
    // Asking for winId makes Qt create the native window now and not at the first show. Child
    // widgets are left alone, since the call would make them native windows too.
    if (widget_ != nullptr && widget_->isWindow()) widget_->winId();
}

Rect WidgetDriver::outerGeometry() const {
    if (widget_ == nullptr) return Rect{};
    // Qt counts from the parent widget's corner, the control from the parent's client area. In a
    // frame with a border of 2, a widget that Qt has at (12, 7) is reported at (10, 5);
    // setOuterGeometry adds the 2 again, and the two must stay each other's inverse.
    const QRect rect = widget_->geometry().translated(-parentClientOrigin(widget_));
    return Rect{rect.x(), rect.y(), rect.width(), rect.height()};
}

void WidgetDriver::setOuterGeometry(const Rect& rect) {
    if (widget_ == nullptr) return;
    widget_->setGeometry(
        QRect(rect.x, rect.y, rect.width, rect.height).translated(parentClientOrigin(widget_)));
}

Size WidgetDriver::clientSize() const {
    if (widget_ == nullptr) return Size{};
    // Only a QFrame has a border to take off; the client area of another widget is the whole
    // widget.
    const auto* frame = qobject_cast<const QFrame*>(widget_.data());
    const QSize size = frame != nullptr ? frame->contentsRect().size() : widget_->size();
    return Size{size.width(), size.height()};
}

Point WidgetDriver::clientToScreen(Point point) const {
    if (widget_ == nullptr) return point;
    const auto* frame = qobject_cast<const QFrame*>(widget_.data());
    // Client points start inside the widget's own border, so the frame's origin is added before Qt
    // maps the point. Without a widget the point comes back as it was.
    const QPoint origin = frame != nullptr ? frame->contentsRect().topLeft() : QPoint();
    const QPoint screen = widget_->mapToGlobal(origin + QPoint(point.x, point.y));
    return Point{screen.x(), screen.y()};
}

void WidgetDriver::applyBackground() {
    if (widget_ == nullptr) return;
    showColorAs(QPalette::Window);
    applyTransparent();
}

void WidgetDriver::showColorAs(QPalette::ColorRole role) {
    if (widget_ == nullptr) return;
    const QColor color = toQColor(owner.color());
    // Only the colour is remembered, not the role: a second call with the same colour and another
    // role changes nothing, so a driver has to keep to one role.
    if (colorShown_ == color) return;
    colorShown_ = color;
    QPalette palette = widget_->palette();
    palette.setColor(role, color);
    palette.setColor(QPalette::Window, color);
    widget_->setPalette(palette);
}

void WidgetDriver::applyTransparent() {
    if (widget_ == nullptr) return;
    widget_->setAutoFillBackground(!owner.transparent());
}

void WidgetDriver::applyFont() {
    if (widget_ == nullptr) return;
    widget_->setFont(toQFont(owner.font(), widget_->font()));
    const QColor text = toQColor(owner.font().color);
    // The font above is set at every call; only the palette is spared when the text colour is the
    // same.
    if (textColorShown_ == text) return;
    textColorShown_ = text;
    QPalette palette = widget_->palette();
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::ButtonText, text);
    widget_->setPalette(palette);
}

// The looks are tried in the order modal frame, client edge, static edge, plain border, and the
// first that is set decides. The line width also moves contentsRect, from which clientSize,
// clientToScreen and the positions of the children are measured.
void WidgetDriver::applyStyles() {
    auto* frame = qobject_cast<QFrame*>(widget_.data());
    if (frame == nullptr) return;
    const std::uint32_t ex = owner.exStyle();
    // The outermost look wins where Qt can draw only one frame.
    if ((ex & wsEx::dlgModalFrame) != 0) {
        frame->setFrameStyle(QFrame::Panel | QFrame::Raised);
        // Both edges together get the width of the two: 2 for the modal frame and 2 for the client
        // edge.
        frame->setLineWidth((ex & wsEx::clientEdge) != 0 ? 4 : 2);
    } else if ((ex & wsEx::clientEdge) != 0) {
        frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        frame->setLineWidth(2);
    } else if ((ex & wsEx::staticEdge) != 0) {
        frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        frame->setLineWidth(1);
    } else if ((owner.style() & ws::border) != 0) {
        frame->setFrameStyle(QFrame::Box | QFrame::Plain);
        frame->setLineWidth(1);
    } else {
        frame->setFrameStyle(QFrame::NoFrame);
    }
}

void WidgetDriver::applyCursor() {
    if (widget_ == nullptr) return;
    // Without a cursor of its own the widget shows its parent's, which setting an arrow here would
    // hide.
    if (owner.cursor() == 0)
        widget_->unsetCursor();
    else
        widget_->setCursor(QCursor(cursorShapeOf(owner.cursor())));
}

bool WidgetDriver::enabled() const {
    // The control's own setting alone: Qt sets this attribute when the widget itself is disabled,
    // while isEnabled, used by enabledWithParents, is false below a disabled parent as well.
    return widget_ != nullptr && !widget_->testAttribute(Qt::WA_ForceDisabled);
}

bool WidgetDriver::enabledWithParents() const { return widget_ != nullptr && widget_->isEnabled(); }

void WidgetDriver::setEnabled(bool enabled) {
    if (widget_ != nullptr) widget_->setEnabled(enabled);
}

// Tells the widget's own state: a control that was not hidden itself does not count as hidden
// because its parent is. A missing widget counts as hidden.
bool WidgetDriver::hidden() const { return widget_ == nullptr || widget_->isHidden(); }

void WidgetDriver::setVisible(bool visible) {
    if (widget_ == nullptr) return;
    if (!visible && !widget_->isWindow()) {
        // Qt would move the focus of a hidden control on to the next one; on
        // Windows the focus does not wander to another control on its own.
        const WeakControl alive = owner.weak();
        QWidget* focused = QApplication::focusWidget();
        // The focus may sit on a widget deeper inside, which goes out of sight along with this
        // one.
        if (focused != nullptr && (focused == widget_ || widget_->isAncestorOf(focused)))
            focused->clearFocus();
        // Clearing the focus sends FocusOut through the event filters, and a handler may destroy
        // the owner; widget_ must not be touched after that.
        if (!alive) return;
    }
    widget_->setVisible(visible);
}

bool WidgetDriver::showsWith(const ControlDriver& window) const {
    const auto& other = dynamic_cast<const WidgetDriver&>(window);
    // Asks whether the widget would be visible if the other one were shown, so the answer holds
    // while that window is still hidden.
    return widget_ != nullptr && widget_->isVisibleTo(other.widget());
}

bool WidgetDriver::focusable() const {
    // StrongFocus contains the TabFocus bit and NoFocus does not, so this reads back what
    // setFocusable set. A widget that takes focus by click alone counts as not focusable.
    return widget_ != nullptr && (widget_->focusPolicy() & Qt::TabFocus) != 0;
}

void WidgetDriver::setFocusable(bool focusable) {
    if (widget_ != nullptr) widget_->setFocusPolicy(focusable ? Qt::StrongFocus : Qt::NoFocus);
}

bool WidgetDriver::hasFocus() const { return widget_ != nullptr && widget_->hasFocus(); }

// The reason is passed on because Qt widgets act on it: a QLineEdit, for one, selects its text
// when the focus comes by Tab.
void WidgetDriver::focus(FocusReason reason) {
    if (widget_ == nullptr) return;
    switch (reason) {
        case FocusReason::tab:
            widget_->setFocus(Qt::TabFocusReason);
            break;
        case FocusReason::backtab:
            widget_->setFocus(Qt::BacktabFocusReason);
            break;
        default:
            widget_->setFocus(Qt::OtherFocusReason);
            break;
    }
}

void WidgetDriver::grabMouse() {
    // Qt lets only a visible widget grab the mouse; a request for a hidden one is dropped, not
    // kept for later.
    if (widget_ != nullptr && widget_->isVisible()) widget_->grabMouse();
}

void WidgetDriver::releaseMouse() {
    if (widget_ != nullptr && QWidget::mouseGrabber() == widget_) widget_->releaseMouse();
}

// Returns before the message is delivered: customEvent hands it to the owner once the event loop
// gets to it. The queue owns the event and deletes it, so it has to come from the heap.
void WidgetDriver::postMessage(const Message& message) {
    // Posted to this object: a message still queued goes when the driver goes.
    QCoreApplication::postEvent(this, new PostedMessage(message));
}

void WidgetDriver::customEvent(QEvent* event) {
    if (event->type() != postedMessageEvent()) return;
    Message message = static_cast<PostedMessage*>(event)->message;
    ControlEvents::deliver(owner, message);
}

bool WidgetDriver::widgetEvent(QEvent*) { return false; }

// True keeps the event from the widget, false lets Qt go on with it. Key and mouse events return
// straight from their helpers and do not reach widgetEvent; the others are reported to the owner
// first and then offered to the derived driver.
bool WidgetDriver::eventFilter(QObject* watched, QEvent* event) {
    if (watched != widget_ || ownerDestroying()) return false;
    if (answerCopysShortcutOverride(watched, event)) return true;
    const WeakControl alive = owner.weak();
    switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            return filterKeyEvent(owner, widget_, static_cast<QKeyEvent*>(event));
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
            return mouseEvent(event);
        case QEvent::Enter:
            ControlEvents::mouseEntered(owner);
            break;
        case QEvent::Leave:
            ControlEvents::mouseLeft(owner);
            break;
        case QEvent::FocusIn:
            ControlEvents::focusIn(owner);
            break;
        case QEvent::FocusOut:
            ControlEvents::focusOut(owner);
            break;
        case QEvent::Move:
            ControlEvents::moved(owner);
            break;
        case QEvent::Resize:
            ControlEvents::resized(owner);
            break;
        case QEvent::Show:
            ControlEvents::shown(owner);
            break;
        case QEvent::Hide:
            ControlEvents::hiddenBySystem(owner);
            break;
        // Both remembered colours are dropped before the calls, or an unchanged colour would make
        // them return early and leave the palette as it is.
        case QEvent::ApplicationPaletteChange:
            // System colours follow the palette.
            colorShown_.reset();
            textColorShown_.reset();
            applyBackground();
            applyFont();
            break;
        default:
            break;
    }
    // A handler above may have destroyed the owner. Then no member may be used, and true keeps Qt
    // from passing the event on to the widget.
    if (!alive) return true;
    return widgetEvent(event);
}

bool WidgetDriver::mouseEvent(QEvent* event) {
    MouseEvent record;
    MouseHandler Control::*handler = nullptr;
    if (event->type() == QEvent::Wheel) {
        const auto* wheel = static_cast<QWheelEvent*>(event);
        // The delta has to fit the signed upper half of keys. Unclamped, 40000 would read there as
        // -25536; clamped it is 32767.
        const int delta = std::clamp(wheel->angleDelta().y(), -32768, 32767);
        if (delta == 0) return false;  // a horizontal wheel has no notification
        // A turn of -120 becomes 0xFF88 as 16 bits and so 0xFF880000 in keys, with the button and
        // shift bits added.
        record.keys = buttonBitsOf(wheel->buttons()) | shiftStateOf(wheel->modifiers()) |
                      (static_cast<std::uint32_t>(static_cast<std::uint16_t>(delta)) << 16);
        record.x = coordinate(wheel->position().x());
        record.y = coordinate(wheel->position().y());
        handler = &Control::onMouseWheel;
    } else {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // On a release, buttons() no longer contains the button let go; record.button below tells
        // which one it was.
        record.keys = buttonBitsOf(mouse->buttons()) | shiftStateOf(mouse->modifiers());
        record.x = coordinate(mouse->position().x());
        record.y = coordinate(mouse->position().y());
        if (event->type() != QEvent::MouseMove) {
            record.button = buttonNumberOf(mouse->button());
            // A button without a number in the table is not reported, and the widget handles the
            // event itself.
            if (record.button == 0) return false;
        }
        switch (event->type()) {
            case QEvent::MouseButtonPress:
                handler = &Control::onMouseDown;
                break;
            case QEvent::MouseButtonRelease:
                handler = &Control::onMouseUp;
                break;
            // Qt sends the double click in place of the second press, so that press does not come
            // as onMouseDown.
            case QEvent::MouseButtonDblClick:
                handler = &Control::onMouseDblClick;
                break;
            default:
                handler = &Control::onMouseMove;
                break;
        }
    }
    // An event that is not taken goes on to the widget. After this call only the event is used, no
    // member, since the handler may have destroyed the control.
    if (!ControlEvents::mouse(owner, handler, record)) return false;
    event->accept();
    return true;
}

}  // namespace platform::qt
