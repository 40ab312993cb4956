// Driver for counting the instructions of keystrokes under callgrind
// (callgrind-keystroke.sh): the same key events as keystroke_bench, typing "1" and
// Backspace alternately into the days field and into a bare QLineEdit, each
// keystroke with the event processing until its result shows, in a function of its
// own so that callgrind can collect one kind at a time (--toggle-collect).
// Usage: keystroke_count [keystrokes]   (default 1000)
#include <QApplication>
#include <QDeadlineTimer>
#include <QLineEdit>
#include <QTest>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "DirectLines.h"
#include "platform/Application.h"
#include "platform/qt/QtAccess.h"
#include "scheme/zoMainForm_24D3F90.h"

namespace {

QLineEdit* lineEditOf(TZOWin& element) {
    return qobject_cast<QLineEdit*>(platform::qt::widgetOf(element.getControl()));
}

template <class F>
bool processUntil(F done) {
    const QDeadlineTimer deadline(5000);
    while (!done()) {
        if (deadline.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

struct Expected {
    QString code;
    std::string record;
    QString bare;
};

}  // namespace

// Unmangled names for callgrind's --toggle-collect.
extern "C" __attribute__((noinline)) bool keystrokeIntoScheme(QLineEdit* days, QLineEdit* code,
                                                              Qt::Key key, const Expected* want) {
    QTest::keyClick(days, key);
    return processUntil([&] {
        const std::vector<TText>& lines = mainScheme->lineList->lines();
        return code->text() == want->code && lines.size() == 3 && lines[1] == want->record;
    });
}

extern "C" __attribute__((noinline)) bool keystrokeIntoBare(QLineEdit* bare, Qt::Key key,
                                                            const Expected* want) {
    QTest::keyClick(bare, key);
    return processUntil([&] { return bare->text() == want->bare; });
}

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    const int keystrokes = argc > 1 ? std::atoi(argv[1]) : 1000;
    const int warmUp = 50;
    platform::Toolkit toolkit(argc, argv);

    mainScheme = new TClassMainForm_24D3F90();
    mainScheme->mainForm->startScheme();
    QLineEdit* days = lineEditOf(*mainScheme->daysEdit);
    QLineEdit* code = lineEditOf(*mainScheme->codeEdit);
    const Expected typedOne{QStringLiteral("00015180  00  8000"), directLines(1, 0, 0, 0, 0)[1],
                            QStringLiteral("01")};
    const Expected erased{QStringLiteral("00000000  00  8000"), directLines(0, 0, 0, 0, 0)[1],
                          QStringLiteral("0")};
    if (!processUntil([&] { return code->text() == erased.code; })) {
        std::fprintf(stderr, "the start-up tick never showed the code\n");
        return 1;
    }

    QLineEdit bare;
    bare.setText(QStringLiteral("0"));
    bare.show();
    days->setFocus();
    QTest::keyClick(days, Qt::Key_End);
    QTest::keyClick(&bare, Qt::Key_End);

    for (int i = 0; i < warmUp + keystrokes; ++i) {
        const bool typeOne = i % 2 == 0;
        const Qt::Key key = typeOne ? Qt::Key_1 : Qt::Key_Backspace;
        const Expected& want = typeOne ? typedOne : erased;
        if (!keystrokeIntoScheme(days, code, key, &want) || !keystrokeIntoBare(&bare, key, &want)) {
            std::fprintf(stderr, "keystroke %d did not give the expected result\n", i);
            return 1;
        }
    }
    std::printf("%d keystrokes (after %d to warm up)\n", keystrokes, warmUp);

    delete mainScheme;
    mainScheme = nullptr;
    return 0;
}
