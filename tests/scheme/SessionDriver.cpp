// A whole user session of the real program, driven from inside its own message loop
// so that a memory checker can watch it from start to exit: once the start-up tick
// has computed the code, it types into every field, saves twice through the real
// save dialog, cancels the dialog once, lets one save fail (the message box) and
// closes the window as the user does. Exit code 0 when every file and the code
// field held what they must, 1 otherwise.
// Usage: configurator_session_driver FOLDER (where the two files are saved).
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "platform/Application.h"
#include "platform/System.h"
#include "platform/qt/QtAccess.h"
#include "runtime/SchemeLink.h"
#include "scheme/Plinto.h"
#include "scheme/zoMainForm_24D3F90.h"

namespace {

int failures = 0;

void expect(bool condition, const std::string& what) {
    if (condition) return;
    std::fprintf(stderr, "session: %s\n", what.c_str());
    ++failures;
}

template <class W>
W* widget(TZOWin& element) {
    return qobject_cast<W*>(platform::qt::widgetOf(element.getControl()));
}

std::string text(TZOEdit& edit) { return widget<QLineEdit>(edit)->text().toStdString(); }

void replaceText(TZOEdit& edit, const char* keys) {
    QLineEdit* line = widget<QLineEdit>(edit);
    line->setFocus();
    QTest::keyClick(line, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(line, keys);
}

// Clicks the save button; the dialog, once modal, is answered with `path` or
// cancelled when `path` is empty. Returns whether the dialog was seen.
bool saveThroughDialog(TClassMainForm_24D3F90& scheme, const std::string& path) {
    bool seen = false;
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, path, &seen] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr) return;
        poll->stop();
        poll->deleteLater();
        seen = true;
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (path.empty() || name == nullptr) {
            dialog->reject();
            return;
        }
        name->setText(QString::fromStdString(path));
        static_cast<QDialog*>(dialog)->accept();  // virtual: the file dialog's own accept
    });
    poll->start(10);
    QTest::mouseClick(widget<QPushButton>(*scheme.saveButton), Qt::LeftButton);
    return seen;
}

// A save to a folder that does not exist, the way the dialog's choice starts one
// (the dialog itself refuses such a path): the failure message appears and is
// confirmed. Returns whether it appeared.
bool failedSave(TClassMainForm_24D3F90& scheme, const std::string& path) {
    bool shown = false;
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, &shown] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) return;
        poll->stop();
        poll->deleteLater();
        shown = true;
        box->accept();
    });
    poll->start(10);
    TPointRec choice;
    link<&TZOMemory::workWrite>(choice, scheme.fileNameMemory);
    fireText(choice, path);
    return shown;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// 2 days 3 hours 4 minutes 5 seconds = 183845 s = 0x2CE25; correction -7 is coded
// as 7 + 32768 = 0x8007. Bytes 00 02 CE 25 00 80 07 FF; their sum with 10 42 is
// 0x2CD, so the checksum is 0x33.
const std::string sessionCode = "0002CE25  00  8007";
const std::string sessionRecord = ":1042000000000200CE002500000080000700FF0033";

void runSession(const std::string& folder) {
    TClassMainForm_24D3F90& scheme = *mainScheme;
    replaceText(*scheme.daysEdit, "2");
    replaceText(*scheme.hoursEdit, "3");
    replaceText(*scheme.minutesEdit, "4");
    replaceText(*scheme.secondsEdit, "5");
    replaceText(*scheme.correctionEdit, "-7");
    expect(text(*scheme.codeEdit) == sessionCode, "code field shows " + text(*scheme.codeEdit));

    const std::string expected =
        platform::utf8ToCp1251("Замените эти строки в файле прошивки Quorvel") + "\r\n" +
        sessionRecord + "\r\n:00000001FF\r\n";
    const std::string first = folder + "/first.txt";
    const std::string second = folder + "/second.txt";
    expect(saveThroughDialog(scheme, first), "no dialog for the first save");
    expect(saveThroughDialog(scheme, second), "no dialog for the second save");
    expect(saveThroughDialog(scheme, ""), "no dialog to cancel");
    expect(failedSave(scheme, folder + "/missing/third.txt"), "no message for a failed save");
    expect(readFile(first) == expected, "first file holds " + readFile(first));
    expect(readFile(second) == expected, "second file holds " + readFile(second));
    expect(std::filesystem::directory_iterator(folder) != std::filesystem::directory_iterator() &&
               std::distance(std::filesystem::directory_iterator(folder),
                             std::filesystem::directory_iterator()) == 2,
           "the cancelled dialog wrote a file");
    scheme.mainForm->form()->close();  // as the user closes the window
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    platform::Toolkit toolkit(argc, argv);
    bool ran = false;
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, &ran, folder] {
        if (mainScheme == nullptr || text(*mainScheme->codeEdit) != "00000000  00  8000") return;
        poll->stop();
        poll->deleteLater();
        ran = true;
        runSession(folder);
    });
    poll->start(10);
    expect(runPlinto("") == 0, "the program did not end with 0");
    expect(ran, "the start-up tick never computed the code");
    expect(mainScheme == nullptr, "the scheme was not destroyed");
    return failures == 0 ? 0 : 1;
}
