// Forms on top-level Qt widgets. The outer size is the frame geometry; the client
// size is the widget's size. Size limits come from the hook's answer to the size
// query; a size the window system changed on its own (a drag of the frame) is
// negotiated with the hook afterwards and corrected when the hook changed it. When
// the window system's frame becomes known or changes, the client area is adjusted
// so that the outer size stays as set.
#include "platform/Form.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QWindow>
#include <algorithm>

#include "platform/Application.h"
#include "platform/System.h"
#include "platform/qt/Accessibility.h"
#include "platform/qt/Native.h"

namespace platform {

namespace {

// As a maximum size this means no maximum to Qt.
constexpr int widgetSizeMax = 16777215;  // QWIDGETSIZE_MAX

// Callers give and read outer sizes, Qt resizes the client area, and the frame between them can
// change at any time. The class therefore remembers the client size last agreed and the frame it
// was computed with, and marks its own changes with applying_, so that a resize event can be told
// apart from one the user caused.
class FormNative : public Control::Native {
public:
    FormNative(Control& control, QWidget* widget) : Native(control, widget) {}

    Form& form() const { return static_cast<Form&>(owner); }

    // QRect's right and bottom are inclusive on both rectangles, so the differences are the exact
    // frame thickness. The margins are zero while Qt knows of no frame.
    QMargins frame() const {
        const QRect outer = widget()->frameGeometry();
        const QRect inner = widget()->geometry();
        return QMargins(inner.left() - outer.left(), inner.top() - outer.top(),
                        outer.right() - inner.right(), outer.bottom() - inner.bottom());
    }

    // During a negotiation the widget already has the new size, so the remembered rectangle stands
    // in for it and the hook can compare old with new.
    QRect outerGeometry() const override {
        return negotiating_ ? negotiatedFrom_ : widget()->frameGeometry();
    }
    QSize clientSize() const override { return widget()->size(); }

    bool resizable() const { return (owner.style() & ws::thickFrame) != 0; }

    // The limits come first because QWidget::resize clamps to the minimum and maximum in force.
    // move takes the position of the frame, resize the client size: an outer 400 by 300 with
    // margins of 4 left, 4 right, 30 top and 4 bottom gives a client of 392 by 266.
    void setOuterGeometry(const QRect& rect) override {
        QWidget* w = widget();
        applying_ = true;
        if (resizable()) {
            form().updateSizeLimits();
        } else {
            // A form without a sizing frame keeps the size the program gives it.
            w->setMinimumSize(0, 0);
            // An earlier call left the size fixed; without lifting that, the resize below would
            // have no effect.
            w->setMaximumSize(widgetSizeMax, widgetSizeMax);
        }
        const QMargins m = frame();
        w->move(rect.topLeft());
        w->resize(std::max(rect.width() - m.left() - m.right(), 0),
                  std::max(rect.height() - m.top() - m.bottom(), 0));
        frameUsed_ = m;
        // Read back from the widget, since the limits may have clamped the request.
        agreedClient_ = w->size();
        if (!resizable()) w->setFixedSize(agreedClient_);
        applying_ = false;
    }

    // Track sizes are outer sizes, so the frame is subtracted before Qt gets them as client
    // limits.
    void applyLimits(const MinMaxInfo& info) {
        QWidget* w = widget();
        // Where a maximised window goes is the window manager's decision on Linux:
        // the answered maximised position is not applied.
        const bool wasApplying = applying_;
        // The former value is restored at the end, not cleared: setOuterGeometry gets here with
        // the flag already set and still has its own resize to do.
        applying_ = true;
        if (resizable()) {
            const QMargins m = frame();
            const int frameWidth = m.left() + m.right();
            const int frameHeight = m.top() + m.bottom();
            const int minWidth = std::max(info.minTrackSize.x - frameWidth, 0);
            const int minHeight = std::max(info.minTrackSize.y - frameHeight, 0);
            // The maximum never falls below the minimum: a track of 200 with a frame of 8 gives
            // 192, but a minimum of 250 raises it to 250.
            const auto limit = [](std::int32_t track, int frameSize, int minimum) {
                if (track >= noSizeLimit) return widgetSizeMax;
                return std::clamp(track - frameSize, minimum, widgetSizeMax);
            };
            w->setMinimumSize(minWidth, minHeight);
            w->setMaximumSize(limit(info.maxTrackSize.x, frameWidth, minWidth),
                              limit(info.maxTrackSize.y, frameHeight, minHeight));
        } else {
            w->setFixedSize(w->size());
        }
        // New limits can resize the widget at once; that size counts as agreed, or the next resize
        // event would be negotiated as the user's.
        agreedClient_ = w->size();
        applying_ = wasApplying;
    }

    void applyBackground() override {
        QPalette palette = widget()->palette();
        palette.setColor(QPalette::Window, toQColor(owner.color()));
        widget()->setPalette(palette);
        widget()->setAutoFillBackground(true);
    }

    void applyTransparent() override {}

    void applyStyles() override {
        QWidget* w = widget();
        const std::uint32_t style = owner.style();
        const std::uint32_t ex = owner.exStyle();
        Application* application = Application::instance();
        // A main form also becomes a tool window when the application itself carries the tool
        // window style.
        const bool noTaskbar = application != nullptr && application->mainForm() == &owner &&
                               (application->exStyle() & wsEx::toolWindow) != 0;
        Qt::WindowFlags flags = ((ex & wsEx::toolWindow) != 0 || noTaskbar) ? Qt::Tool : Qt::Window;
        // Compared with the whole mask, so a style that has just some of the caption's bits counts
        // as captionless.
        if ((style & ws::caption) == ws::caption) {
            flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
            if ((style & ws::sysMenu) != 0)
                flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
            if ((style & ws::minimizeBox) != 0) flags |= Qt::WindowMinimizeButtonHint;
            if ((style & ws::maximizeBox) != 0) flags |= Qt::WindowMaximizeButtonHint;
        } else {
            // Qt has no frame without a title bar: every captionless row is frameless.
            flags |= Qt::FramelessWindowHint;
        }
        // setWindowFlags hides a visible widget, so unchanged flags must not reach it.
        if (w->windowFlags() == flags) return;
        // Read before the flags change, because afterwards the widget is hidden and has to be
        // shown again.
        const bool wasVisible = w->isVisible();
        applying_ = true;
        w->setWindowFlags(flags);
        if (wasVisible) w->show();
        applying_ = false;
        // The sizing style may have changed too. Without it the present size is frozen; with it,
        // equal minimum and maximum are taken as left over from a fixed size, and the limits are
        // asked for anew.
        if (!resizable())
            w->setFixedSize(w->size());
        else if (w->minimumSize() == w->maximumSize())
            form().updateSizeLimits();
    }

    // Closing hides the form and does not destroy it; for the main form the application is told to
    // terminate first. A drag move is handed to the window system, which needs a window handle,
    // and that is null until the native window exists.
    void defaultMessage(Message& message, std::intptr_t&) override {
        if (message.kind == msg::close) {
            Application* application = Application::instance();
            if (application != nullptr && application->mainForm() == &owner)
                application->terminate();
            widget()->hide();
        } else if (message.kind == msg::sysCommand && message.wParam == scDragMove) {
            if (QWindow* window = widget()->windowHandle()) window->startSystemMove();
        }
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != widget() || ownerDestroying()) return false;
        switch (event->type()) {
            case QEvent::Resize:
                // The frame is settled before the negotiation: a size that differs because the
                // frame changed is corrected here and then equals the agreed one, so the hook is
                // not asked about it as a user's drag.
                adjustToFrame();
                // True ends this event's delivery, because it reports a size that has been
                // replaced or a form that is gone.
                if (!applying_ && negotiateOwnResize()) return true;
                break;
            case QEvent::Move:
                adjustToFrame();
                break;
            case QEvent::Show:
                adjustToFrame();
                form().updateSizeLimits();
                nameForScreenReaders(owner);
                break;
            case QEvent::Close:
                return closeRequested(static_cast<QCloseEvent*>(event));
            case QEvent::WindowActivate:
            case QEvent::WindowDeactivate: {
                const bool active = event->type() == QEvent::WindowActivate;
                if (active) {
                    // The application learns of the focused form before the hook gets the
                    // activation message.
                    if (Application* application = Application::instance())
                        application->formFocused(&form());
                }
                Message message;
                message.kind = msg::activate;
                message.wParam = active ? 1 : 0;
                deliver(message);
                return false;
            }
            default:
                break;
        }
        return Native::eventFilter(watched, event);
    }

    // Set while the code here changes size, limits or flags. Resize events that arrive meanwhile
    // are not negotiated, and a new frame is recorded without a further resize.
    bool applying_ = false;

private:
    // The frame of the window system became known or changed: keep the outer size.
    void adjustToFrame() {
        // With an agreed client of 400 by 300 and no frame, a frame of 8 across and 34 down
        // shrinks the client to 392 by 266, and the outer size stays 400 by 300.
        const QMargins m = frame();
        if (m == frameUsed_) return;
        const QMargins old = frameUsed_;
        // Stored before the early return and before the resize, whose nested event then finds the
        // frame unchanged and stops there.
        frameUsed_ = m;
        if (applying_ || (widget()->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
            return;
        const QSize client(
            std::max(agreedClient_.width() + old.left() + old.right() - m.left() - m.right(), 0),
            std::max(agreedClient_.height() + old.top() + old.bottom() - m.top() - m.bottom(), 0));
        applying_ = true;
        if (!resizable()) widget()->setFixedSize(client);
        widget()->resize(client);
        agreedClient_ = widget()->size();
        applying_ = false;
        // The client limits were computed with the old frame.
        form().updateSizeLimits();
    }

    // The window system changed the size (the user dragged the frame): ask the hook,
    // which sees the size agreed before as the current one, and put its answer in
    // place. Answers true when it corrected the size (the correction delivered the
    // notifications already).
    bool negotiateOwnResize() {
        // The size equals the agreed one after changes made here, and then there is nothing to
        // ask.
        QWidget* w = widget();
        if (w->size() == agreedClient_) return false;
        const QMargins m = frame();
        const int frameWidth = m.left() + m.right();
        const int frameHeight = m.top() + m.bottom();
        const QRect outer = w->frameGeometry();
        WindowPos pos;
        pos.x = outer.x();
        pos.y = outer.y();
        pos.cx = outer.width();
        pos.cy = outer.height();
        pos.flags = swpNoMove;
        // The hook may destroy the form, so after the delivery no member is touched until this has
        // been tested.
        const WeakControl alive = owner.weak();
        negotiating_ = true;
        // The new position with the old size: an agreed client of 392 by 266 grows by the margins
        // back to 400 by 300.
        negotiatedFrom_ = QRect(outer.topLeft(), agreedClient_.grownBy(m));
        Message message;
        message.kind = msg::windowPosChanging;
        message.payload = &pos;
        deliver(message);
        if (!alive) return true;
        negotiating_ = false;
        // The hook answers in outer sizes through pos; an answer smaller than the frame gives
        // zero.
        const QSize wanted(std::max(pos.cx - frameWidth, 0), std::max(pos.cy - frameHeight, 0));
        if (wanted == w->size()) {
            agreedClient_ = wanted;
            return false;
        }
        // Keeps the resize event of the correction from starting a second negotiation.
        applying_ = true;
        w->resize(wanted);
        agreedClient_ = w->size();
        applying_ = false;
        return true;
    }

    // A nonzero answer from the hook means it dealt with the request itself: the event is ignored
    // and the window stays open. Otherwise the default action runs, provided the hook has not
    // destroyed the form. Either way the event ends here.
    bool closeRequested(QCloseEvent* event) {
        const WeakControl alive = owner.weak();
        Message message;
        message.kind = msg::close;
        std::intptr_t result = 0;
        if (callHook(owner.messageHook(), message, result) != 0) {
            if (alive) event->ignore();
            return true;
        }
        if (alive) defaultMessage(message, result);
        event->accept();
        return true;
    }

    // The client size last set here or accepted by the hook.
    QSize agreedClient_;
    // The margins that belong to agreedClient_; adjustToFrame compares the present frame with
    // them.
    QMargins frameUsed_;
    // Meaningful only while negotiating_ is set.
    QRect negotiatedFrom_;
    bool negotiating_ = false;
};

// Qt::Window keeps the widget top-level even with a parent widget. With WA_QuitOnClose off,
// closing the last form does not make Qt quit; ending the program is left to the close handling of
// the main form.
Control::Native* makeFormNative(Control& self) {
    QWidget* parentWidget = self.parent() != nullptr ? self.parent()->native().widget() : nullptr;
    auto* widget = new QWidget(parentWidget, Qt::Window);
    widget->setAttribute(Qt::WA_QuitOnClose, false);
    return new FormNative(self, widget);
}

// Valid because the constructor passes makeFormNative to Control.
FormNative& formNative(const Form& form) { return static_cast<FormNative&>(form.native()); }

}  // namespace

Form::Form(Control* parent, std::string_view caption) : Control(parent, &makeFormNative) {
    setStyle(ws::caption | ws::sysMenu | ws::thickFrame | ws::minimizeBox | ws::maximizeBox);
    setCaption(caption);
    // Only a form without a parent is added to the application's forms.
    if (parent == nullptr) {
        if (Application* application = Application::instance()) application->addForm(this);
    }
    createNative();
}

// Quitting the loop lets a showModal still waiting on this form return; it then finds the form
// gone and answers 0. The modal links are cleared on both sides so that neither form keeps a
// pointer to a destroyed one.
Form::~Form() {
    if (Application* application = Application::instance()) application->removeForm(this);
    if (modalLoop_ != nullptr) static_cast<QEventLoop*>(modalLoop_)->quit();
    if (modalParent_ != nullptr && modalParent_->modalChild_ == this)
        modalParent_->modalChild_ = nullptr;
    if (modalChild_ != nullptr) modalChild_->modalParent_ = nullptr;
}

std::string Form::caption() const { return toCp1251(native().widget()->windowTitle()); }

void Form::setCaption(std::string_view caption) {
    native().widget()->setWindowTitle(fromCp1251(caption));
}

void Form::setIcon(IconHandle icon) {
    icon_ = icon;
    native().widget()->setWindowIcon(iconFromHandle(icon));
}

// setSize takes the outer size: a client width of 392 with 8 of frame asks for 400.
void Form::setClientSize(std::int32_t width, std::int32_t height) {
    setSize(width + frameWidth(), height + frameHeight());
}

std::int32_t Form::frameWidth() const {
    const QMargins m = formNative(*this).frame();
    return m.left() + m.right();
}

std::int32_t Form::frameHeight() const {
    const QMargins m = formNative(*this).frame();
    return m.top() + m.bottom();
}

// Qt can hold both flags at once, so a maximised form that is minimised answers 1.
std::uint8_t Form::windowState() const {
    const Qt::WindowStates state = native().widget()->windowState();
    if (state & Qt::WindowMinimized) return 1;
    if (state & Qt::WindowMaximized) return 2;
    return 0;
}

void Form::setWindowState(std::uint8_t state) {
    QWidget* widget = native().widget();
    switch (state) {
        case 1:
            widget->setAttribute(Qt::WA_ShowWithoutActivating);
            widget->setWindowState(Qt::WindowMinimized);
            break;
        case 2:
            widget->setWindowState(Qt::WindowMaximized);
            break;
        default:
            widget->setWindowState(Qt::WindowNoState);
            break;
    }
}

// For 128 this passes 128.5 / 255, which truncates back to 128; an exact 128 / 255 could round
// down to 127. 255 is separate because half a step more would exceed 1.
void Form::setAlphaBlend(std::uint8_t alpha) {
    alpha_ = alpha;
    // Qt keeps the opacity in 255 steps, truncating: aim at the middle of the step.
    native().widget()->setWindowOpacity(alpha == 255 ? 1.0 : (alpha + 0.5) / 255.0);
}

// The hook gets defaults that limit nothing and overwrites what it wants. The message points at a
// local, so it must not be kept after the delivery, and the hook may destroy the form.
void Form::updateSizeLimits() {
    MinMaxInfo info;
    info.maxSize = {screenWidth(), screenHeight()};
    info.minTrackSize = {0, 0};
    info.maxTrackSize = {noSizeLimit, noSizeLimit};
    Message message;
    message.kind = msg::getMinMaxInfo;
    message.payload = &info;
    const WeakControl alive = weak();
    native().deliver(message);
    if (alive) formNative(*this).applyLimits(info);
}

void Form::close(std::intptr_t lParam) { sendMessage(msg::close, 0, lParam); }

std::int32_t Form::showModal() {
    Form* parentForm = parent() != nullptr ? parent()->form() : nullptr;
    if (parentForm != nullptr) {
        parentForm->modalChild_ = this;
        modalParent_ = parentForm;
    }
    QWidget* widget = native().widget();
    // Set before showing, since Qt does not apply a new modality to a visible window. With a
    // parent form only its windows are blocked, otherwise the whole application's.
    widget->setWindowModality(parentForm != nullptr ? Qt::WindowModal : Qt::ApplicationModal);
    setVisible(true);
    QEventLoop loop;
    modalLoop_ = &loop;
    modalResult_ = 0;
    const WeakControl alive = weak();
    // Blocks here, still handling events, until endModal or the destructor quits the loop.
    loop.exec();
    if (!alive) return 0;
    // The loop lives on this stack frame, so the pointer must go before the return.
    modalLoop_ = nullptr;
    if (modalParent_ != nullptr && modalParent_->modalChild_ == this)
        modalParent_->modalChild_ = nullptr;
    modalParent_ = nullptr;
    setVisible(false);
    widget->setWindowModality(Qt::NonModal);
    return modalResult_;
}

// showModal returns this value once its loop has ended.
void Form::endModal(std::int32_t result) {
    modalResult_ = result;
    if (modalLoop_ != nullptr) static_cast<QEventLoop*>(modalLoop_)->quit();
}

void Form::focusNextTabStop(Control* from, bool forward) {
    const auto& list = tabList_;
    if (list.empty()) return;
    const auto count = static_cast<std::ptrdiff_t>(list.size());
    const auto found = std::find(list.begin(), list.end(), from);
    // When from is not in the list, the start lies just outside it: -1 steps forward to the first
    // entry, count steps back to the last.
    std::ptrdiff_t index = found != list.end() ? found - list.begin() : (forward ? -1 : count);
    QWidget* formWidget = native().widget();
    // At most one full round, ending at the starting control itself, so the search stops even if
    // nothing can take the focus.
    for (std::ptrdiff_t step = 0; step < count; ++step) {
        index = forward ? (index + 1) % count : (index - 1 + count) % count;
        Control* candidate = list[static_cast<std::size_t>(index)];
        QWidget* widget = candidate->native().widget();
        // isVisibleTo asks whether the control would show if the form did, so this works on a form
        // not yet shown.
        if (candidate->tabStop() && candidate->focusable() && widget->isEnabled() &&
            widget->isVisibleTo(formWidget)) {
            widget->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return;
        }
    }
}

}  // namespace platform
