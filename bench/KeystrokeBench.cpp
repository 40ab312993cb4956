// Keystroke latency in the real window on the offscreen platform: a key event into
// the days field, timed until the code field and the string list hold the new
// result, against the same key event into a bare QLineEdit that no scheme watches.
// The two are interleaved keystroke by keystroke so that both see the same load; each
// field gets the focus before its keystroke, untimed.
// The days field alternates between "0" and "01" (typing "1", then Backspace), so
// every keystroke changes the result. Prints median and 99th percentile of each and
// their ratio. Usage: keystroke_bench [keystrokes]   (default 4000)
#include <QTest>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "KeystrokeSubjects.h"
#include "platform/Application.h"

namespace {

using Clock = std::chrono::steady_clock;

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
    KeystrokeSubjects subjects;
    if (!subjects.start()) return 1;

    std::vector<double> schemeTimes, bareTimes;
    for (int i = 0; i < warmUp + keystrokes; ++i) {
        const Keystroke& k = subjects.keystroke(i);
        if (!subjects.focus(*subjects.days)) return 1;
        const Clock::time_point schemeStart = Clock::now();
        QTest::keyClick(subjects.days, k.key);
        const bool computed = processUntil([&] { return subjects.schemeFollowed(k); });
        const Clock::duration schemeTime = Clock::now() - schemeStart;

        if (!subjects.focus(subjects.bare)) return 1;
        const Clock::time_point bareStart = Clock::now();
        QTest::keyClick(&subjects.bare, k.key);
        const bool typed = processUntil([&] { return subjects.bareFollowed(k); });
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
    return 0;
}
