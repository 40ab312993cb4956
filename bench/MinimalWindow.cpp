// The yardstick for start-up time and memory (startup.sh): a Qt Widgets program
// that shows a 375 x 260 window with as many controls as the configurator's main
// window (6 line edits, 9 labels, 1 push button, 1 frame) and nothing else, and
// ends its event loop as soon as the window has been shown, after handling what is
// pending, as the configurator's start-up driver does.
#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <cstdio>

#include "StepLog.h"

namespace {

using steplog::note;

class ShowWatch : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            note("shown");
            // exit, not quit: quit would close the window before its first paint,
            // while the driver's loop ends with the window drawn.
            QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
        }
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    note("toolkit");
    QWidget window;
    window.setWindowTitle(QStringLiteral("Window"));
    window.resize(375, 260);
    new QFrame(&window);
    for (int i = 0; i < 6; ++i) new QLineEdit(QStringLiteral("0"), &window);
    for (int i = 0; i < 9; ++i) new QLabel(QStringLiteral("Label"), &window);
    new QPushButton(QStringLiteral("Button"), &window);
    note("built");
    ShowWatch watch;
    window.installEventFilter(&watch);
    window.show();
    const int code = QApplication::exec();
    note("ended");
    return code;
}
