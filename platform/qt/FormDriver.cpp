// Forms on top-level Qt widgets. The outer size is the frame geometry; the client
// size is the widget's size. Size limits come from the hook's answer to the size
// query; a size the window system changed on its own (a drag of the frame) is
// negotiated with the hook afterwards and corrected when the hook changed it. When
// the window system's frame becomes known or changes, the client area is adjusted
// so that the outer size stays as set.
#include "platform/qt/FormDriver.h"

#include <QApplication>
#include <QCloseEvent>
#include <QWindow>
#include <algorithm>

#include "platform/common/ControlEvents.h"
#include "platform/qt/Accessibility.h"

namespace platform::qt {

namespace {

constexpr int widgetSizeMax = 16777215;  // QWIDGETSIZE_MAX

QWidget* topLevelWidget(Control& control) {
    auto* widget = new QWidget(parentWidgetOf(control), Qt::Window);
    widget->setAttribute(Qt::WA_QuitOnClose, false);
    return widget;
}

Rect rectOf(const QRect& rect) { return Rect{rect.x(), rect.y(), rect.width(), rect.height()}; }

}  // namespace

QtFormDriver::QtFormDriver(Control& control) : WidgetDriver(control, topLevelWidget(control)) {}

Margins QtFormDriver::frame() const {
    const QRect outer = widget()->frameGeometry();
    const QRect inner = widget()->geometry();
    return Margins{inner.left() - outer.left(), inner.top() - outer.top(),
                   outer.right() - inner.right(), outer.bottom() - inner.bottom()};
}

QMargins QtFormDriver::frameMargins() const {
    const Margins m = frame();
    return QMargins(m.left, m.top, m.right, m.bottom);
}

Rect QtFormDriver::outerGeometry() const {
    return rectOf(negotiating_ ? negotiatedFrom_ : widget()->frameGeometry());
}

Size QtFormDriver::clientSize() const {
    const QSize size = widget()->size();
    return Size{size.width(), size.height()};
}

void QtFormDriver::setOuterGeometry(const Rect& rect) {
    QWidget* w = widget();
    applying_ = true;
    if (resizable()) {
        form().updateSizeLimits();
    } else {
        // A form without a sizing frame keeps the size the program gives it.
        w->setMinimumSize(0, 0);
        w->setMaximumSize(widgetSizeMax, widgetSizeMax);
    }
    const QMargins m = frameMargins();
    w->move(rect.x, rect.y);
    w->resize(std::max(rect.width - m.left() - m.right(), 0),
              std::max(rect.height - m.top() - m.bottom(), 0));
    frameUsed_ = m;
    agreedClient_ = w->size();
    if (!resizable()) w->setFixedSize(agreedClient_);
    applying_ = false;
}

void QtFormDriver::applyLimits(const MinMaxInfo& info) {
    QWidget* w = widget();
    // Where a maximised window goes is the window manager's decision on Linux:
    // the answered maximised position is not applied.
    const bool wasApplying = applying_;
    applying_ = true;
    if (resizable()) {
        const QMargins m = frameMargins();
        const int frameWidth = m.left() + m.right();
        const int frameHeight = m.top() + m.bottom();
        const int minWidth = std::max(info.minTrackSize.x - frameWidth, 0);
        const int minHeight = std::max(info.minTrackSize.y - frameHeight, 0);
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
    agreedClient_ = w->size();
    applying_ = wasApplying;
}

void QtFormDriver::applyBackground() {
    QPalette palette = widget()->palette();
    palette.setColor(QPalette::Window, toQColor(owner.color()));
    widget()->setPalette(palette);
    widget()->setAutoFillBackground(true);
}

void QtFormDriver::applyStyles() {
    QWidget* w = widget();
    const std::uint32_t style = owner.style();
    const std::uint32_t ex = shownExStyle(form());
    Qt::WindowFlags flags = (ex & wsEx::toolWindow) != 0 ? Qt::Tool : Qt::Window;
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
    if (w->windowFlags() == flags) return;
    const bool wasVisible = w->isVisible();
    applying_ = true;
    w->setWindowFlags(flags);
    if (wasVisible) w->show();
    applying_ = false;
    if (!resizable())
        w->setFixedSize(w->size());
    else if (w->minimumSize() == w->maximumSize())
        form().updateSizeLimits();
}

std::string QtFormDriver::caption() const { return toCp1251(widget()->windowTitle()); }

void QtFormDriver::setCaption(std::string_view caption) {
    widget()->setWindowTitle(fromCp1251(caption));
}

void QtFormDriver::setIcon(IconHandle icon) { widget()->setWindowIcon(iconFromHandle(icon)); }

std::uint8_t QtFormDriver::windowState() const {
    const Qt::WindowStates state = widget()->windowState();
    if (state & Qt::WindowMinimized) return 1;
    if (state & Qt::WindowMaximized) return 2;
    return 0;
}

void QtFormDriver::setWindowState(std::uint8_t state) {
    QWidget* w = widget();
    switch (state) {
        case 1:
            w->setAttribute(Qt::WA_ShowWithoutActivating);
            w->setWindowState(Qt::WindowMinimized);
            break;
        case 2:
            w->setWindowState(Qt::WindowMaximized);
            break;
        default:
            w->setWindowState(Qt::WindowNoState);
            break;
    }
}

void QtFormDriver::setOpacity(std::uint8_t alpha) {
    // Qt keeps the opacity in 255 steps, truncating: aim at the middle of the step.
    widget()->setWindowOpacity(alpha == 255 ? 1.0 : (alpha + 0.5) / 255.0);
}

void QtFormDriver::setModality(Modality modality) {
    switch (modality) {
        case Modality::toParent:
            widget()->setWindowModality(Qt::WindowModal);
            break;
        case Modality::toApplication:
            widget()->setWindowModality(Qt::ApplicationModal);
            break;
        default:
            widget()->setWindowModality(Qt::NonModal);
            break;
    }
}

void QtFormDriver::raiseModalDialog() {
    if (QWidget* dialog = QApplication::activeModalWidget()) {
        dialog->raise();
        dialog->activateWindow();
    }
}

void QtFormDriver::startSystemMove() {
    if (QWindow* window = widget()->windowHandle()) window->startSystemMove();
}

bool QtFormDriver::eventFilter(QObject* watched, QEvent* event) {
    if (watched != widget() || ownerDestroying()) return false;
    switch (event->type()) {
        case QEvent::Resize:
            adjustToFrame();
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
        case QEvent::Close: {
            auto* close = static_cast<QCloseEvent*>(event);
            if (ControlEvents::closeRequested(form()))
                close->ignore();
            else
                close->accept();
            return true;
        }
        case QEvent::WindowActivate:
        case QEvent::WindowDeactivate:
            ControlEvents::activated(form(), event->type() == QEvent::WindowActivate);
            return false;
        default:
            break;
    }
    return WidgetDriver::eventFilter(watched, event);
}

// The frame of the window system became known or changed: keep the outer size.
void QtFormDriver::adjustToFrame() {
    const QMargins m = frameMargins();
    if (m == frameUsed_) return;
    const QMargins old = frameUsed_;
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
    form().updateSizeLimits();
}

// The window system changed the size (the user dragged the frame): ask the hook,
// which sees the size agreed before as the current one, and put its answer in
// place. Answers true when it corrected the size (the correction delivered the
// notifications already).
bool QtFormDriver::negotiateOwnResize() {
    QWidget* w = widget();
    if (w->size() == agreedClient_) return false;
    const QMargins m = frameMargins();
    const QRect outer = w->frameGeometry();
    negotiating_ = true;
    negotiatedFrom_ = QRect(outer.topLeft(), agreedClient_.grownBy(m));
    const std::optional<Rect> agreed =
        ControlEvents::negotiate(owner, rectOf(negotiatedFrom_), rectOf(outer), swpNoMove);
    if (!agreed) return true;
    negotiating_ = false;
    const QSize wanted = QSize(agreed->width, agreed->height).shrunkBy(m).expandedTo(QSize(0, 0));
    if (wanted == w->size()) {
        agreedClient_ = wanted;
        return false;
    }
    applying_ = true;
    w->resize(wanted);
    agreedClient_ = w->size();
    applying_ = false;
    return true;
}

}  // namespace platform::qt
