/*
 * Starts the real window beside a bare field and tells when each shows a keystroke's result.
 * start() comes first: it fills the two expected results and the field pointers that the other
 * methods compare and use.
 */
#include "KeystrokeSubjects.h"

#include <QApplication>
#include <QTest>
#include <cstdio>
#include <vector>

#include "DirectLines.h"
#include "platform/qt/QtAccess.h"
#include "scheme/zoMainForm_24D3F90.h"

namespace {

QLineEdit* lineEditOf(TZOWin& element) {
    return qobject_cast<QLineEdit*>(platform::qt::widgetOf(element.getControl()));
}

}  // namespace

bool KeystrokeSubjects::start() {
    // One day is 86400 seconds, 0x00015180; a zero correction gives 8000.
    typedOne_ = {Qt::Key_1, QStringLiteral("00015180  00  8000"), directLines(1, 0, 0, 0, 0)[1],
                 QStringLiteral("01")};
    erased_ = {Qt::Key_Backspace, QStringLiteral("00000000  00  8000"),
               directLines(0, 0, 0, 0, 0)[1], QStringLiteral("0")};
    mainScheme = new TClassMainForm_24D3F90();
    mainScheme->mainForm->startScheme();
    days = lineEditOf(*mainScheme->daysEdit);
    code = lineEditOf(*mainScheme->codeEdit);
    // All inputs start at zero, so the result expected after Backspace is also the start-up code.
    if (!processUntil([&] { return code->text() == erased_.code; })) {
        std::fprintf(stderr, "the start-up tick never showed the code\n");
        return false;
    }
    bare.setText(QStringLiteral("0"));
    bare.show();
    days->setFocus();
    // With the caret after the "0", typing gives "01" and Backspace removes the "1" again.
    QTest::keyClick(days, Qt::Key_End);
    QTest::keyClick(&bare, Qt::Key_End);
    return true;
}

bool KeystrokeSubjects::focus(QLineEdit& field) const {
    field.activateWindow();
    field.setFocus(Qt::ActiveWindowFocusReason);
    if (!processUntil([&] { return QApplication::focusWidget() == &field; })) {
        std::fprintf(stderr, "the focus never reached the field\n");
        return false;
    }
    // Handles events still pending now, so that they don't add to the keystroke measured next.
    QCoreApplication::processEvents();
    return true;
}

KeystrokeSubjects::~KeystrokeSubjects() {
    delete mainScheme;
    mainScheme = nullptr;
}

bool KeystrokeSubjects::schemeFollowed(const Keystroke& k) const {
    // The size test must precede lines[1], which needs at least two lines.
    const std::vector<TText>& lines = mainScheme->lineList->lines();
    return code->text() == k.code && lines.size() == 3 && lines[1] == k.record;
}
