// Tooltips with their own popup instead of QToolTip: Qt has one tooltip for the
// whole application with one wake-up delay, while every tool here has its own
// delays, colours, font, width limit and margin. The popup is a QLabel window of
// the tooltip kind; the balloon look rounds its corners with a mask, which is as
// near as Qt gets to the Windows balloon (there is no stem).
#include "platform/ToolTip.h"

#include <QApplication>
#include <QBitmap>
#include <QCursor>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScreen>
#include <QTimer>

#include "platform/qt/WidgetDriver.h"

namespace platform {

namespace {
const QPoint tipOffset(0, 20);
}  // namespace

class ToolTip::Native : public QObject {
public:
    explicit Native(ToolTip& owner) : owner_(owner) {
        showTimer_.setSingleShot(true);
        hideTimer_.setSingleShot(true);
        QObject::connect(&showTimer_, &QTimer::timeout, this,
                         [this] { popUp(owner_.tracking() ? trackPosition_ : QCursor::pos()); });
        QObject::connect(&hideTimer_, &QTimer::timeout, this, [this] { hide(); });
    }

    ~Native() override {
        delete popup_.data();
        if (watched_ != nullptr) watched_->removeEventFilter(this);
    }

    void watch(QWidget* widget) {
        watched_ = widget;
        widget->installEventFilter(this);
    }

    void popUp(const QPoint& globalPosition) {
        if (owner_.text().empty() && owner_.title().empty()) return;
        if (popup_ == nullptr) {
            // The tip lets the mouse through to what lies below it, so a tip shown
            // under the pointer does not take the pointer from its control.
            popup_ = new QLabel(
                nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowTransparentForInput);
            popup_->setAttribute(Qt::WA_ShowWithoutActivating);
            popup_->setAttribute(Qt::WA_TransparentForMouseEvents);
            popup_->setTextFormat(Qt::RichText);
        }
        QLabel* label = popup_;
        QPalette palette = label->palette();
        palette.setColor(QPalette::Window, toQColor(owner_.backColor()));
        palette.setColor(QPalette::WindowText, toQColor(owner_.textColor()));
        label->setPalette(palette);
        label->setAutoFillBackground(true);
        label->setFont(toQFont(owner_.font(), QApplication::font()));
        label->setMargin(owner_.margin());
        QString html = fromCp1251(owner_.text()).toHtmlEscaped();
        html.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
        if (!owner_.title().empty())
            html = QStringLiteral("<b>") + fromCp1251(owner_.title()).toHtmlEscaped() +
                   QStringLiteral("</b><br>") + html;
        label->setText(html);
        const int limit = owner_.maxWidth();
        label->setWordWrap(limit >= 0);
        label->setMaximumWidth(limit >= 0 ? std::max(limit, 1) : QWIDGETSIZE_MAX);
        label->adjustSize();
        if (owner_.balloon()) {
            QPainterPath path;
            path.addRoundedRect(QRectF(label->rect()), 8, 8);
            label->setMask(QRegion(path.toFillPolygon().toPolygon()));
        } else {
            label->clearMask();
        }
        // Below the point, as a tip without absolute placement stands, clear of the
        // pointer.
        label->move(globalPosition + tipOffset);
        label->show();
        if (!owner_.tracking() && owner_.showTime() > 0) hideTimer_.start(owner_.showTime());
    }

    // Shown from the message loop, not from inside the pointer notification that
    // asked for it: a window that appears while Qt hands out enter and leave
    // events upsets Qt's record of the widget under the pointer.
    void showSoon() { showTimer_.start(0); }

    void hide() {
        showTimer_.stop();
        hideTimer_.stop();
        if (popup_ != nullptr) popup_->hide();
    }

    void moveTo(const QPoint& position) {
        trackPosition_ = position;
        if (popup_ != nullptr && popup_->isVisible()) popup_->move(position + tipOffset);
    }

    bool showing() const { return popup_ != nullptr && popup_->isVisible(); }
    QPoint trackPosition_;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != watched_ || owner_.tracking()) return false;
        switch (event->type()) {
            case QEvent::Enter:
            case QEvent::MouseMove:
                // The pointer must rest for the whole delay.
                if (!showing()) showTimer_.start(std::max(owner_.showDelay(), 0));
                break;
            case QEvent::Leave:
            case QEvent::MouseButtonPress:
            case QEvent::Wheel:
            case QEvent::Hide:
            case QEvent::KeyPress:
                hide();
                break;
            default:
                break;
        }
        return false;
    }

private:
    ToolTip& owner_;
    QPointer<QWidget> watched_;
    QPointer<QLabel> popup_;
    QTimer showTimer_;
    QTimer hideTimer_;
};

ToolTip::ToolTip(Control& tool) : tool_(tool.weak()), native_(std::make_unique<Native>(*this)) {
    if (QWidget* widget = qt::widgetOfDriver(tool)) native_->watch(widget);
}

ToolTip::~ToolTip() = default;

void ToolTip::setText(std::string_view text) {
    text_ = text;
    if (native_->showing()) native_->popUp(QCursor::pos());
}

void ToolTip::setTitle(std::int32_t icon, std::string_view title) {
    titleIcon_ = icon;
    title_ = title;
}

void ToolTip::setFont(const FontDesc& font) { font_ = font; }
void ToolTip::setTextColor(std::uint32_t color) { textColor_ = color; }
void ToolTip::setBackColor(std::uint32_t color) { backColor_ = color; }

void ToolTip::setTracking(bool tracking) {
    tracking_ = tracking;
    native_->hide();
}

void ToolTip::trackActivate(bool active) {
    if (!tracking_) return;
    if (active)
        native_->showSoon();
    else
        native_->hide();
}

void ToolTip::trackPosition(std::int32_t x, std::int32_t y) {
    if (tracking_) native_->moveTo(QPoint(x, y));
}

bool ToolTip::showing() const { return native_->showing(); }

}  // namespace platform
