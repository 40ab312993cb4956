// Driver for counting the instructions of keystrokes under callgrind
// (callgrind-keystroke.sh): the same key events as keystroke_bench, typing "1" and
// Backspace alternately into the days field and into a bare QLineEdit, each
// keystroke with the event processing until its result shows, in a function of its
// own so that callgrind can collect one kind at a time (--toggle-collect). The focus
// moves to the field before its keystroke, outside those functions.
// Usage: keystroke_count [keystrokes]   (default 1000)
#include <QTest>
#include <cstdio>
#include <cstdlib>

#include "KeystrokeSubjects.h"
#include "platform/Application.h"

// Unmangled names for callgrind's --toggle-collect.
extern "C" __attribute__((noinline)) bool keystrokeIntoScheme(KeystrokeSubjects* subjects,
                                                              const Keystroke* k) {
    QTest::keyClick(subjects->days, k->key);
    return processUntil([&] { return subjects->schemeFollowed(*k); });
}

extern "C" __attribute__((noinline)) bool keystrokeIntoBare(KeystrokeSubjects* subjects,
                                                            const Keystroke* k) {
    QTest::keyClick(&subjects->bare, k->key);
    return processUntil([&] { return subjects->bareFollowed(*k); });
}

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    const int keystrokes = argc > 1 ? std::atoi(argv[1]) : 1000;
    const int warmUp = 50;
    platform::Toolkit toolkit(argc, argv);
    KeystrokeSubjects subjects;
    if (!subjects.start()) return 1;
    for (int i = 0; i < warmUp + keystrokes; ++i) {
        const Keystroke& k = subjects.keystroke(i);
        if (!subjects.focus(*subjects.days) || !keystrokeIntoScheme(&subjects, &k) ||
            !subjects.focus(subjects.bare) || !keystrokeIntoBare(&subjects, &k)) {
            std::fprintf(stderr, "keystroke %d did not give the expected result\n", i);
            return 1;
        }
    }
    std::printf("%d keystrokes (after %d to warm up)\n", keystrokes, warmUp);
    return 0;
}
