// Keystroke latency in the real window on the offscreen platform: a key event into
// the days field, timed until the code field and the string list hold the new
// result, against the same key event into a bare QLineEdit that no scheme watches.
// The two are interleaved keystroke by keystroke so that both see the same load.
// The days field alternates between "0" and "01" (typing "1", then Backspace), so
// every keystroke changes the result. Prints median and 99th percentile of each and
// their ratio. Usage: keystroke_bench [keystrokes]   (default 4000)
#include <QApplication>
#include <QDeadlineTimer>
#include <QLineEdit>
#include <QTest>
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "DirectLines.h"
#include "platform/Application.h"
#include "platform/qt/QtAccess.h"
#include "scheme/zoMainForm_24D3F90.h"

namespace {

using Clock = std::chrono::steady_clock;

QLineEdit* lineEditOf(TZOWin& element) {
    return qobject_cast<QLineEdit*>(platform::qt::widgetOf(element.getControl()));
}

// Processes events until `done` holds; false after five seconds without it.
template <class F>
bool processUntil(F done) {
    const QDeadlineTimer deadline(5000);
    while (!done()) {
        if (deadline.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

double percentile(std::vector<double> values, double fraction) {
    std::sort(values.begin(), values.end());
    const auto at = static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1));
    return values[at];
}

double microseconds(Clock::duration d) {
    return std::chrono::duration<double, std::micro>(d).count();
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    const int keystrokes = argc > 1 ? std::atoi(argv[1]) : 4000;
    const int warmUp = 200;
    platform::Toolkit toolkit(argc, argv);

    mainScheme = new TClassMainForm_24D3F90();
    mainScheme->mainForm->startScheme();
    QLineEdit* days = lineEditOf(*mainScheme->daysEdit);
    QLineEdit* code = lineEditOf(*mainScheme->codeEdit);
    const QString zeroCode = QStringLiteral("00000000  00  8000");
    const QString oneDayCode = QStringLiteral("00015180  00  8000");
    if (!processUntil([&] { return code->text() == zeroCode; })) {
        std::fprintf(stderr, "the start-up tick never showed the code\n");
        return 1;
    }
    const std::string zeroRecord = directLines(0, 0, 0, 0, 0)[1];
    const std::string oneDayRecord = directLines(1, 0, 0, 0, 0)[1];

    QLineEdit bare;
    bare.setText(QStringLiteral("0"));
    bare.show();
    days->setFocus();
    QTest::keyClick(days, Qt::Key_End);
    QTest::keyClick(&bare, Qt::Key_End);

    std::vector<double> schemeTimes, bareTimes;
    for (int i = 0; i < warmUp + keystrokes; ++i) {
        const bool typeOne = i % 2 == 0;
        const Qt::Key key = typeOne ? Qt::Key_1 : Qt::Key_Backspace;
        const QString& wantCode = typeOne ? oneDayCode : zeroCode;
        const std::string& wantRecord = typeOne ? oneDayRecord : zeroRecord;
        const QString wantBare = typeOne ? QStringLiteral("01") : QStringLiteral("0");

        const Clock::time_point schemeStart = Clock::now();
        QTest::keyClick(days, key);
        const bool computed = processUntil([&] {
            const std::vector<TText>& lines = mainScheme->lineList->lines();
            return code->text() == wantCode && lines.size() == 3 && lines[1] == wantRecord;
        });
        const Clock::duration schemeTime = Clock::now() - schemeStart;

        const Clock::time_point bareStart = Clock::now();
        QTest::keyClick(&bare, key);
        const bool typed = processUntil([&] { return bare.text() == wantBare; });
        const Clock::duration bareTime = Clock::now() - bareStart;

        if (!computed || !typed) {
            std::fprintf(stderr, "keystroke %d did not give the expected result\n", i);
            return 1;
        }
        if (i >= warmUp) {
            schemeTimes.push_back(microseconds(schemeTime));
            bareTimes.push_back(microseconds(bareTime));
        }
    }

    const double schemeMedian = percentile(schemeTimes, 0.5),
                 bareMedian = percentile(bareTimes, 0.5);
    const double schemeP99 = percentile(schemeTimes, 0.99), bareP99 = percentile(bareTimes, 0.99);
    std::printf("%d keystrokes (after %d to warm up)\n", keystrokes, warmUp);
    std::printf("days field, until code and lines follow: median %8.1f us  p99 %8.1f us\n",
                schemeMedian, schemeP99);
    std::printf("bare QLineEdit, until its text follows:  median %8.1f us  p99 %8.1f us\n",
                bareMedian, bareP99);
    std::printf("ratio: median %.2fx  p99 %.2fx (goal: at most 2x)\n", schemeMedian / bareMedian,
                schemeP99 / bareP99);

    delete mainScheme;
    mainScheme = nullptr;
    return 0;
}
