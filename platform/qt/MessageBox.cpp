// The message box on a QMessageBox: plain text (a path with "<" in it is not
// markup), one OK button, modal to the owner's window, and the call waits until
// the box is closed.
#include "platform/qt/MessageBox.h"

#include <QMessageBox>

#include "platform/qt/Convert.h"
#include "platform/qt/WidgetDriver.h"

namespace platform::qt {

namespace {

QMessageBox::Icon qtIcon(MessageIcon icon) {
    switch (icon) {
        case MessageIcon::information:
            return QMessageBox::Information;
        case MessageIcon::warning:
            return QMessageBox::Warning;
        case MessageIcon::error:
            return QMessageBox::Critical;
        default:
            return QMessageBox::NoIcon;
    }
}

}  // namespace

bool QtMessageBoxDriver::setOwner(Control& owner) {
    QWidget* widget = widgetOfDriver(owner);
    parent_ = widget != nullptr ? widget->window() : nullptr;
    return parent_ != nullptr;
}

void QtMessageBoxDriver::run(std::string_view text, std::string_view caption, MessageIcon icon) {
    QMessageBox box(qtIcon(icon), fromCp1251(caption), fromCp1251(text), QMessageBox::Ok, parent_);
    box.setObjectName(QStringLiteral("messageBox"));
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

}  // namespace platform::qt
