// A whole user session of the real program, driven from inside its own message loop
// so that a memory checker can watch it from start to exit: once the start-up tick
// has computed the code, it types into every field, saves twice through the real
// save dialog, cancels the dialog once, lets one save fail (the message box) and
// closes the window as the user does. Exit code 0 when every file and the code
// field held what they must, 1 otherwise.
// Usage: configurator_session_driver FOLDER (where the two files are saved).
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "platform/Application.h"
#include "platform/System.h"
#include "platform/Timer.h"
#include "runtime/SchemeLink.h"
#include "scheme/Plinto.h"
#include "scheme/zoMainForm_24D3F90.h"
#include "tests/support/GuiDriver.h"

namespace {

int failures = 0;

void expect(bool condition, const std::string& what) {
    if (condition) return;
    std::fprintf(stderr, "session: %s\n", what.c_str());
    ++failures;
}

std::string text(TZOEdit& edit) { return gui::shownText(*edit.getControl()); }

void replaceText(TZOEdit& edit, const char* keys) {
    platform::Control& field = *edit.getControl();
    field.setFocus();
    gui::pressKey(field, 'A', platform::keyControl);
    gui::typeText(field, keys);
}

// Clicks the save button; the dialog, once modal, is answered with `path` or
// cancelled when `path` is empty. Returns whether the dialog was seen.
bool saveThroughDialog(TClassMainForm_24D3F90& scheme, const std::string& path) {
    bool seen = false;
    gui::ModalAnswers answers;
    answers.onSaveDialog([path, &seen](gui::SaveDialogView& dialog) {
        seen = true;
        if (path.empty()) {
            dialog.cancel();
            return;
        }
        dialog.typeFileName(path);
        dialog.confirm();
    });
    platform::Control& button = *scheme.saveButton->getControl();
    gui::click(button, {button.width() / 2, button.height() / 2});
    return seen;
}

// A save to a folder that does not exist, the way the dialog's choice starts one
// (the dialog itself refuses such a path): the failure message appears and is
// confirmed. Returns whether it appeared.
bool failedSave(TClassMainForm_24D3F90& scheme, const std::string& path) {
    bool shown = false;
    gui::ModalAnswers answers;
    answers.onMessageBox([&shown](gui::MessageBoxView& box) {
        shown = true;
        box.press(gui::MessageBoxView::Button::ok);
    });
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
    // Only the two saved files: the cancelled dialog and the failed save wrote nothing.
    const auto files = std::distance(std::filesystem::directory_iterator(folder),
                                     std::filesystem::directory_iterator());
    expect(files == 2, "the folder holds " + std::to_string(files) + " files, not the 2 saved");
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
    // Waits for the start-up tick from inside the program's own loop, then runs
    // the session there.
    struct Start {
        platform::Timer timer;
        std::string folder;
        bool ran = false;
        void tick() {
            if (mainScheme == nullptr || text(*mainScheme->codeEdit) != "00000000  00  8000")
                return;
            timer.setEnabled(false);
            ran = true;
            runSession(folder);
        }
    } start;
    start.folder = folder;
    start.timer.onTick = platform::bind<&Start::tick>(&start);
    start.timer.setInterval(10);
    start.timer.setEnabled(true);
    expect(runPlinto("") == 0, "the program did not end with 0");
    expect(start.ran, "the start-up tick never computed the code");
    expect(mainScheme == nullptr, "the scheme was not destroyed");
    return failures == 0 ? 0 : 1;
}
