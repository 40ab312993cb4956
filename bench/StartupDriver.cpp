// The configurator's start-up, cut short for measuring (startup.sh): the program's
// own steps (toolkit, scheme, start, message loop, teardown), but the loop ends as
// soon as the main window has been shown ("shown") or as soon as the code field
// shows the first tick's code ("code", seen when the loop next goes idle). Once the moment has
// come, the loop still handles what is pending, as the minimal window program (MinimalWindow.cpp)
// does. Prints milliseconds since main was entered for each step to stderr. Usage: startup_driver
// shown|code
#include <QAbstractEventDispatcher>
#include <QEvent>
#include <QLineEdit>
#include <QObject>
#include <QTimer>
#include <cstdio>
#include <cstring>

#include "StepLog.h"
#include "platform/Application.h"
#include "platform/qt/QtAccess.h"
#include "scheme/zoMainForm_24D3F90.h"

namespace {

using steplog::note;

void endLoopSoon() {
    QTimer::singleShot(0, [] { platform::Application::instance()->terminate(); });
}

// Ends the loop once the watched widget has been shown.
class ShowWatch : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            note("shown");
            endLoopSoon();
        }
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

int main(int argc, char** argv) {
    const bool untilCode = argc > 1 && std::strcmp(argv[1], "code") == 0;
    platform::Toolkit toolkit(argc, argv);
    note("toolkit");
    mainScheme = new TClassMainForm_24D3F90();
    note("built");
    ShowWatch watch;
    if (untilCode) {
        auto* code =
            qobject_cast<QLineEdit*>(platform::qt::widgetOf(mainScheme->codeEdit->getControl()));
        // The field is set with its signals blocked: look each time the loop goes idle.
        QObject::connect(QAbstractEventDispatcher::instance(),
                         &QAbstractEventDispatcher::aboutToBlock, [code, seen = false]() mutable {
                             if (!seen && code->text() != QStringLiteral("0")) {
                                 seen = true;
                                 note("code");
                                 endLoopSoon();
                             }
                         });
    } else {
        platform::qt::widgetOf(mainScheme->mainForm->getControl())->installEventFilter(&watch);
    }
    mainScheme->mainForm->startScheme();
    platform::Application::instance()->run();
    delete mainScheme;
    mainScheme = nullptr;
    note("ended");
    return 0;
}
