// Tooltips with their own popup instead of QToolTip: Qt has one tooltip for the
// whole application with one wake-up delay, while every tool here has its own
// delays, colours, font, width limit and margin. The popup is a QLabel window of
// the tooltip kind; the balloon look rounds its corners with a mask, which is as
// near as Qt gets to the Windows balloon (there is no stem). It stands below the
// point, as a tip without absolute placement stands, clear of the pointer.
#include "platform/qt/ToolTip.h"

#include <QApplication>
#include <QBitmap>
#include <QLabel>
#include <QPainterPath>
#include <algorithm>

#include "platform/qt/Convert.h"

namespace platform::qt {

namespace {
const QPoint tipOffset(0, 20);
}  // namespace

QtToolTipDriver::~QtToolTipDriver() { delete popup_.data(); }

void QtToolTipDriver::setLook(const ToolTipLook& look) {
    look_ = look;
    if (showing()) layOut();
}

void QtToolTipDriver::layOut() {
    if (popup_ == nullptr) {
        // The tip lets the mouse through to what lies below it, so a tip shown
        // under the pointer does not take the pointer from its control.
        popup_ = new QLabel(nullptr,
                            Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowTransparentForInput);
        popup_->setAttribute(Qt::WA_ShowWithoutActivating);
        popup_->setAttribute(Qt::WA_TransparentForMouseEvents);
        popup_->setTextFormat(Qt::RichText);
    }
    QLabel* label = popup_;
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, toQColor(look_.backColor));
    palette.setColor(QPalette::WindowText, toQColor(look_.textColor));
    label->setPalette(palette);
    label->setAutoFillBackground(true);
    label->setFont(toQFont(look_.font, QApplication::font()));
    label->setMargin(look_.margin);
    QString html = fromCp1251(look_.text).toHtmlEscaped();
    html.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    if (!look_.title.empty())
        html = QStringLiteral("<b>") + fromCp1251(look_.title).toHtmlEscaped() +
               QStringLiteral("</b><br>") + html;
    label->setText(html);
    const int limit = look_.maxWidth;
    label->setWordWrap(limit >= 0);
    label->setMaximumWidth(limit >= 0 ? std::max(limit, 1) : QWIDGETSIZE_MAX);
    label->adjustSize();
    if (look_.balloon) {
        QPainterPath path;
        path.addRoundedRect(QRectF(label->rect()), 8, 8);
        label->setMask(QRegion(path.toFillPolygon().toPolygon()));
    } else {
        label->clearMask();
    }
}

// The offset below the point keeps the tip clear of the pointer as well.
void QtToolTipDriver::show(Point point, bool) {
    layOut();
    popup_->move(QPoint(point.x, point.y) + tipOffset);
    popup_->show();
}

void QtToolTipDriver::moveTo(Point point) {
    if (popup_ != nullptr) popup_->move(QPoint(point.x, point.y) + tipOffset);
}

void QtToolTipDriver::hide() {
    if (popup_ != nullptr) popup_->hide();
}

bool QtToolTipDriver::showing() const { return popup_ != nullptr && popup_->isVisible(); }

}  // namespace platform::qt
