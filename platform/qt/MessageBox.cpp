// The message box on a QMessageBox: plain text (a path with "<" in it is not
// markup), one OK button, modal, and the call waits until the box is closed.
#include "platform/MessageBox.h"

#include <QMessageBox>

#include "platform/Application.h"
#include "platform/Control.h"
#include "platform/common/ModalShowing.h"
#include "platform/qt/WidgetDriver.h"

namespace platform {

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

void messageBox(TWindowHandle owner, std::string_view text, std::string_view caption,
                MessageIcon icon) {
    Toolkit::ensure();
    QWidget* parent = nullptr;
    if (Control* control = controlFromHandle(owner)) {
        if (QWidget* widget = qt::widgetOfDriver(*control)) parent = widget->window();
    }
    QString shown = fromCp1251(text);
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QMessageBox box(qtIcon(icon), fromCp1251(caption), shown, QMessageBox::Ok, parent);
    box.setObjectName(QStringLiteral("messageBox"));
    box.setTextFormat(Qt::PlainText);
    const ModalShowing showing(parent != nullptr ? owner : 0);
    box.exec();
}

}  // namespace platform
