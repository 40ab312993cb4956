// What both keystroke drivers type into: the configurator's days field, in its window
// started and showing the first tick's code, and a bare QLineEdit that no scheme
// watches; both hold "0" with the caret at the end. Keystroke i of the sequence types
// "1" (even i) or Backspace (odd i), so the days field alternates between "0" and
// "01" and every keystroke changes the result. A field is typed into with the focus
// in it, its window the active one, as a user's keystrokes reach it: the drivers move
// the focus to the field before its keystroke, outside what they measure.
#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QLineEdit>
#include <QString>
#include <string>

// Processes events until `done` holds; false after two minutes without it (generous:
// under callgrind on a busy machine the start-up alone takes many seconds).
template <class F>
bool processUntil(F done) {
    const QDeadlineTimer deadline(120000);
    while (!done()) {
        if (deadline.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

struct Keystroke {
    Qt::Key key;
    QString code;        // the code field afterwards
    std::string record;  // the data record afterwards
    QString bare;        // the bare field afterwards
};

class KeystrokeSubjects {
public:
    // Builds and starts the window (the toolkit must exist); false, with a message on
    // standard error, when the start-up tick never shows the code.
    bool start();
    // Destroys the window's scheme.
    ~KeystrokeSubjects();

    // Activates the field's window, gives the field the focus and handles what that
    // posts; false when the focus never arrives.
    bool focus(QLineEdit& field) const;

    const Keystroke& keystroke(int i) const { return i % 2 == 0 ? typedOne_ : erased_; }
    // The code field and the string list hold the keystroke's result.
    bool schemeFollowed(const Keystroke& k) const;
    bool bareFollowed(const Keystroke& k) const { return bare.text() == k.bare; }

    QLineEdit* days = nullptr;
    QLineEdit* code = nullptr;
    QLineEdit bare;

private:
    Keystroke typedOne_;
    Keystroke erased_;
};
