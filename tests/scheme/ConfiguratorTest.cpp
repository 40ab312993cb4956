// The real configurator on real windows (offscreen): the start-up tick, typing into
// the fields, the save dialog with the file it writes, the failure message, and
// the window's size and caption, what a screen reader hears. The timer's tick comes
// from the message loop. What Qt's own widgets show (the icon's pixels, the dialog's
// texts) is in qt/ConfiguratorQtTest.cpp.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "os/SystemError.h"
#include "platform/AccessibleTexts.h"
#include "platform/Application.h"
#include "platform/Edit.h"
#include "platform/System.h"
#include "platform/Timer.h"
#include "runtime/SchemeLink.h"
#include "scheme/Plinto.h"
#include "scheme/zoMainForm_24D3F90.h"
#include "tests/TempFolder.h"
#include "tests/scheme/ConfiguratorFixture.h"
#include "tests/support/GuiDriver.h"
#include "tests/support/SystemTraits.h"

namespace {

const std::string header = "Замените эти строки в файле прошивки Quorvel";
const std::string zeroRecord = ":104200000000000000000000000080000000FF002F";
const std::string endRecord = ":00000001FF";

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// The bytes a save must write for the given record: the header in code page 1251.
std::string fileBytes(const std::string& record) {
    return platform::utf8ToCp1251(header) + "\r\n" + record + "\r\n" + endRecord + "\r\n";
}

using gui::MessageBoxView;
using gui::SaveDialogView;

// Asks `check` on every tick of a timer of its own until it answers true; works
// inside whatever message loop runs.
class Poll {
public:
    explicit Poll(std::function<bool()> check) : check_(std::move(check)) {
        timer_.onTick = platform::bind<&Poll::tick>(this);
        timer_.setInterval(10);
        timer_.setEnabled(true);
    }

private:
    // Stopped while `check` runs: a check that opens a modal dialog must not be
    // asked again from the dialog's loop.
    void tick() {
        timer_.setEnabled(false);
        if (!check_()) timer_.setEnabled(true);
    }
    std::function<bool()> check_;
    platform::Timer timer_;
};

// What the configurator's code field shows.
std::string shownCode(TClassMainForm_24D3F90& scheme) {
    return gui::shownText(*scheme.codeEdit->getControl());
}

// Clicks the middle of the element's control.
void clickMiddle(TZOWin& element) {
    platform::Control& control = *element.getControl();
    gui::click(control, {control.width() / 2, control.height() / 2});
}

class Configurator : public ConfiguratorFixture {
protected:
    void SetUp() override {
        ConfiguratorFixture::SetUp();
        if (HasFatalFailure()) return;
        folder = testfiles::makeTempFolder("configurator");
        ASSERT_FALSE(folder.empty());
    }
    void TearDown() override {
        ConfiguratorFixture::TearDown();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    platform::Form& window() { return *scheme->mainForm->form(); }

    std::vector<std::string> lines() {
        std::vector<std::string> utf8;
        for (const TText& line : scheme->lineList->lines())
            utf8.push_back(platform::cp1251ToUtf8(line));
        return utf8;
    }

    // Where a save through the dialog puts a file of this name: the test's folder, or
    // the dialog's own where it has no folders (a browser page), from where the file
    // goes to the user once the handler that saved returns to the loop; it is read
    // before that.
    std::string savedPath(const char* name) {
        const std::string& fixed = gui::traits().saveDialogFixedFolder;
        return fixed.empty() ? path(name) : (std::filesystem::path(fixed) / name).string();
    }
    // The folder the dialog shows first.
    static std::filesystem::path dialogStart() {
        const std::string& fixed = gui::traits().saveDialogFixedFolder;
        return fixed.empty() ? std::filesystem::current_path() : std::filesystem::path(fixed);
    }
    // What the user types for the path: all of it, or its name where the dialog has
    // no folders.
    static std::string typedFor(const std::string& path) {
        if (gui::traits().saveDialogFixedFolder.empty()) return path;
        return std::filesystem::path(path).filename().string();
    }

    // Clicks the save button and answers the dialog with `path` (empty: cancel).
    struct DialogSeen {
        std::string title, directory, name;
        int filters = 0;
    };
    DialogSeen saveThroughDialog(const std::string& path) {
        DialogSeen seen;
        gui::ModalAnswers answers;
        answers.onSaveDialog([&seen, path](SaveDialogView& dialog) {
            seen.title = dialog.title();
            seen.directory = dialog.folder();
            seen.filters = dialog.filterCount();
            seen.name = dialog.fileName();
            if (path.empty()) {
                dialog.cancel();
            } else {
                dialog.typeFileName(typedFor(path));
                dialog.confirm();
            }
        });
        clickMiddle(*scheme->saveButton);
        return seen;
    }

    // What the dialog's choice does: the path goes into the file name memory, which
    // makes the list save. Fired through the dispatcher, which follows the memory's
    // redirect to the list.
    void chooseFile(const std::string& path) {
        TPointRec choice;
        link<&TZOMemory::workWrite>(choice, scheme->fileNameMemory);
        fireText(choice, path);
    }

    // Saves to `path` the way the dialog's choice does, expecting the failure
    // message; returns its title and text.
    std::pair<std::string, std::string> saveExpectingFailure(const std::string& path) {
        std::pair<std::string, std::string> shown;
        bool appeared = false;
        gui::ModalAnswers answers;
        answers.onMessageBox([&](MessageBoxView& box) {
            appeared = true;
            shown = {box.title(), box.text()};
            box.press(MessageBoxView::Button::ok);
        });
        chooseFile(path);
        EXPECT_TRUE(appeared);
        return shown;
    }

    std::string path(const char* name) { return (folder / name).string(); }

    std::filesystem::path folder;
};

TEST_F(Configurator, StartUpTickComputesTheCodeForTheInitialFields) {
    EXPECT_EQ(code(), "0");  // nothing computed before the tick
    EXPECT_TRUE(scheme->lineList->lines().empty());
    waitForStartTick();
    EXPECT_EQ(lines(), (std::vector<std::string>{header, zeroRecord, endRecord}));
}

TEST_F(Configurator, TheWindowHasTheProgramsIcon) {
    EXPECT_NE(window().icon(), 0u);
    EXPECT_EQ(window().icon(), platform::loadIconResource("ICON0"));
}

TEST_F(Configurator, SaveBeforeTheTickWritesAnEmptyFile) {
    const std::string file = path("early.txt");
    writeFile(file, "old content that must go");
    chooseFile(file);
    EXPECT_EQ(readFile(file), "");
}

TEST_F(Configurator, TypingIntoEachDurationFieldRecomputes) {
    waitForStartTick();
    struct Case {
        TZOEdit* field;
        const char* code;
    };
    const Case cases[] = {
        {scheme->daysEdit.get(), "00015180  00  8000"},
        {scheme->hoursEdit.get(), "00015F90  00  8000"},    // + 3600
        {scheme->minutesEdit.get(), "00015FCC  00  8000"},  // + 60
        {scheme->secondsEdit.get(), "00015FCD  00  8000"},  // + 1
    };
    for (const Case& c : cases) {
        typeAtEnd(*c.field, "1");  // "0" becomes "01"
        EXPECT_EQ(code(), c.code);
    }
    EXPECT_EQ(lines()[1], ":10420000000001005F00CD00000080000000FF0002");
}

TEST_F(Configurator, InvalidCharacterIsUndoneAndRecomputesNothing) {
    waitForStartTick();
    replaceText(*scheme->daysEdit, "1");
    ASSERT_EQ(code(), "00015180  00  8000");
    const std::vector<std::string> before = lines();
    typeAtEnd(*scheme->daysEdit, "a");
    EXPECT_EQ(text(*scheme->daysEdit), "1");
    EXPECT_EQ(code(), "00015180  00  8000");
    EXPECT_EQ(lines(), before);
}

TEST_F(Configurator, EmptiedFieldShowsZeroAndTheCodeFollows) {
    waitForStartTick();
    replaceText(*scheme->daysEdit, "1");
    ASSERT_EQ(code(), "00015180  00  8000");
    selectAll(*scheme->daysEdit);
    gui::pressKey(*scheme->daysEdit->getControl(), platform::vk::del);
    EXPECT_EQ(text(*scheme->daysEdit), "0");
    EXPECT_EQ(code(), "00000000  00  8000");  // the window never shows one code and saves another
    EXPECT_EQ(lines()[1], zeroRecord);
}

// A user who clears a field and types a value gets that value: the "0" the emptied
// field shows is selected, so the first key replaces it instead of landing in
// front of it ("5" would otherwise become "50").
TEST_F(Configurator, ClearingAFieldAndTypingGivesTheTypedValue) {
    waitForStartTick();
    enum class Clear { selectAllBackspace, endBackspace };
    struct Case {
        const char* name;
        TZOEdit* field;
        const char* before;  // the field's text before it is cleared
        Clear clear;
        const char* typed;
        const char* shown;
        const char* code;
    };
    const Case cases[] = {
        {"days, all selected", scheme->daysEdit.get(), "12", Clear::selectAllBackspace, "5", "5",
         "00069780  00  8000"},  // 5 * 86400
        {"days, one digit", scheme->daysEdit.get(), "7", Clear::endBackspace, "5", "5",
         "00069780  00  8000"},
        {"hours, leading zero", scheme->hoursEdit.get(), "3", Clear::selectAllBackspace, "07", "07",
         "00006270  00  8000"},  // 7 * 3600
        {"minutes", scheme->minutesEdit.get(), "40", Clear::selectAllBackspace, "5", "5",
         "0000012C  00  8000"},
        {"seconds", scheme->secondsEdit.get(), "9", Clear::endBackspace, "5", "5",
         "00000005  00  8000"},
        {"correction, negative", scheme->correctionEdit.get(), "12", Clear::selectAllBackspace,
         "-5", "-5", "00000000  00  8005"},
        {"correction, one digit", scheme->correctionEdit.get(), "3", Clear::endBackspace, "5", "5",
         "00000000  00  7FFB"},
    };
    for (const Case& c : cases) {
        replaceText(*c.field, c.before);
        platform::Control& line = *c.field->getControl();
        if (c.clear == Clear::selectAllBackspace) {
            gui::pressKey(line, 'A', platform::keyControl);
        } else {
            gui::pressKey(line, gui::vk::end);
        }
        gui::pressKey(line, platform::vk::back);
        ASSERT_EQ(text(*c.field), "0") << c.name;
        gui::typeText(line, c.typed);
        EXPECT_EQ(text(*c.field), c.shown) << c.name;
        EXPECT_EQ(code(), c.code) << c.name;
        replaceText(*c.field, "0");  // the next case starts from zeros again
    }
}

TEST_F(Configurator, AClearedFieldLeftWithTabKeepsItsZero) {
    waitForStartTick();
    replaceText(*scheme->minutesEdit, "15");
    platform::Control& minutes = *scheme->minutesEdit->getControl();
    gui::pressKey(minutes, 'A', platform::keyControl);
    gui::pressKey(minutes, platform::vk::back);
    gui::pressKey(minutes, platform::vk::tab);
    EXPECT_EQ(text(*scheme->minutesEdit), "0");
    EXPECT_EQ(code(), "00000000  00  8000");
    EXPECT_EQ(lines()[1], zeroRecord);
}

TEST_F(Configurator, CorrectionShowsSecondsPerDayAndItsCode) {
    waitForStartTick();
    const platform::Control& secondsPerDay = *scheme->correctionSecondsLabel->getControl();
    replaceText(*scheme->correctionEdit, "10");
    EXPECT_EQ(gui::shownText(secondsPerDay), "26.367");
    EXPECT_EQ(code(), "00000000  00  7FF6");
    replaceText(*scheme->correctionEdit, "-5");
    EXPECT_EQ(gui::shownText(secondsPerDay), "-13.1835");
    EXPECT_EQ(code(), "00000000  00  8005");
}

// A screen reader names every field by the label that describes it, hears that the
// code field is read-only, hears the correction's effect where it is typed, and
// knows the four durations are one group.
TEST_F(Configurator, AScreenReaderNamesEveryField) {
    waitForStartTick();
    struct Case {
        TZOEdit* field;
        const char* name;
        const char* description;
        bool readOnly;
    };
    const Case cases[] = {
        {scheme->daysEdit.get(), "дней", "", false},
        {scheme->hoursEdit.get(), "часов", "", false},
        {scheme->minutesEdit.get(), "минут", "", false},
        {scheme->secondsEdit.get(), "секунд", "", false},
        {scheme->correctionEdit.get(), "Коррекция хода", "0 секунд в сутки, не более 3 знаков",
         false},
        {scheme->codeEdit.get(), "Код EEPROM", "", true},
    };
    for (const Case& c : cases) {
        const platform::AccessibleText said = platform::fieldText(*c.field->getControl());
        EXPECT_EQ(platform::cp1251ToUtf8(said.name), c.name);
        EXPECT_EQ(platform::cp1251ToUtf8(said.description), c.description) << c.name;
        EXPECT_EQ(static_cast<platform::Edit*>(c.field->getControl())->readOnly(), c.readOnly)
            << c.name;
        const gui::ScreenReaderView heard = gui::screenReaderView(*c.field->getControl());
        EXPECT_EQ(heard.name, c.name) << "through the system's accessibility";
        EXPECT_EQ(heard.description, c.description) << c.name;
        EXPECT_EQ(heard.readOnly, c.readOnly) << c.name;
    }

    replaceText(*scheme->correctionEdit, "-5");
    EXPECT_EQ(platform::cp1251ToUtf8(
                  platform::fieldText(*scheme->correctionEdit->getControl()).description),
              "-13.1835 секунд в сутки, не более 3 знаков");
    EXPECT_EQ(platform::cp1251ToUtf8(platform::groupCaption(*scheme->durationFrame->getControl())),
              "Длительность цикла таймера");
    const gui::ScreenReaderView group = gui::screenReaderView(*scheme->durationFrame->getControl());
    EXPECT_TRUE(group.group);
    EXPECT_EQ(group.name, "Длительность цикла таймера");
    EXPECT_EQ(gui::screenReaderView(*scheme->correctionEdit->getControl()).description,
              "-13.1835 секунд в сутки, не более 3 знаков");
}

TEST_F(Configurator, CorrectionFieldTakesThreeCharacters) {
    replaceText(*scheme->correctionEdit, "1234");
    EXPECT_EQ(text(*scheme->correctionEdit), "123");
}

TEST_F(Configurator, CodeFieldCannotBeEditedByTyping) {
    waitForStartTick();
    platform::Control& field = *scheme->codeEdit->getControl();
    field.setFocus();
    gui::pressKey(field, gui::vk::end);
    gui::typeText(field, "12");
    gui::pressKey(field, platform::vk::back);
    EXPECT_EQ(code(), "00000000  00  8000");
}

TEST_F(Configurator, SaveDialogWritesTheThreeLines) {
    waitForStartTick();
    replaceText(*scheme->daysEdit, "1");
    const std::string first = savedPath("first.txt");
    const DialogSeen seen = saveThroughDialog(first);
    EXPECT_EQ(seen.title, "Сохранение конфигурации");
    EXPECT_EQ(std::filesystem::path(seen.directory), dialogStart());
    EXPECT_EQ(seen.name, "Config_EEPROM_rori.txt");
    EXPECT_GE(seen.filters, 1);
    const std::string expected = fileBytes(":104200000000010051008000000080000000FF005D");
    EXPECT_EQ(readFile(first), expected);

    const std::string second = savedPath("second.txt");
    const DialogSeen again = saveThroughDialog(second);
    EXPECT_EQ(again.name, "Config_EEPROM_rori.txt");  // the preset, every time
    EXPECT_EQ(readFile(second), expected);
}

TEST_F(Configurator, CancellingTheDialogWritesNothing) {
    waitForStartTick();
    saveThroughDialog("");
    EXPECT_TRUE(std::filesystem::is_empty(folder));
    EXPECT_FALSE(std::filesystem::exists(dialogStart() / "Config_EEPROM_rori.txt"));
}

// The message names the file and, on a third line, gives the system's own reason,
// so that the user can tell one cause from another.
TEST_F(Configurator, FailedSaveTellsTheUserWhyAndKeepsTheOldFile) {
    waitForStartTick();
    struct Case {
        const char* name;
        const char* target;
        unsigned long reason;  // the system's error code
    };
    const systemtraits::FileErrors& errors = systemtraits::thisSystem().errors;
    const Case cases[] = {
        {"missing folder", "no such folder/out.txt", errors.missingFolder},
        {"a folder where the file should be", "taken", errors.folderInPlaceOfTheFile},
        {"a file where a folder should be", "plain.txt/out.txt", errors.fileInPlaceOfAFolder},
    };
    std::filesystem::create_directory(path("taken"));
    writeFile(path("plain.txt"), "kept\r\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string target = path(c.target);
        const auto [title, message] = saveExpectingFailure(target);
        EXPECT_EQ(title, "Сохранение конфигурации");
        EXPECT_EQ(message,
                  "Не удалось сохранить файл\n" + target + "\n" + os::systemErrorText(c.reason));
    }
    EXPECT_FALSE(std::filesystem::exists(path("no such folder")));
    EXPECT_TRUE(std::filesystem::is_empty(path("taken")));
    EXPECT_EQ(readFile(path("plain.txt")), "kept\r\n");
}

TEST_F(Configurator, ReadOnlyFileIsReportedAndKeptAsItWas) {
    const std::string file = path("locked.txt");
    writeFile(file, "firmware lines of yesterday\r\n");
    ::chmod(file.c_str(), 0444);
    if (::access(file.c_str(), W_OK) == 0)
        GTEST_SKIP() << "permissions do not bind this user (root)";
    waitForStartTick();
    const auto [title, message] = saveExpectingFailure(file);
    const unsigned long denied = systemtraits::thisSystem().errors.readOnlyFile;
    EXPECT_EQ(message, "Не удалось сохранить файл\n" + file + "\n" + os::systemErrorText(denied));
    EXPECT_EQ(readFile(file), "firmware lines of yesterday\r\n");
}

// A close request to the window while its save dialog or the failure message is
// open, by the user or by another program, is refused, as Windows refuses the owner
// of a modal dialog: the dialog stays, and what the user answers there still happens.
TEST_F(Configurator, ACloseRequestWhileADialogIsOpenIsRefused) {
    waitForStartTick();
    const std::string target = savedPath("saved.txt");
    bool refused = false;
    gui::ModalAnswers answers;
    answers.onSaveDialog([&](SaveDialogView& dialog) {
        dialog.typeFileName(typedFor(target));
        refused = !gui::closeByUser(window()) && !gui::requestClose(window()) &&
                  window().visible() && dialog.visible();
        dialog.confirm();
    });
    clickMiddle(*scheme->saveButton);
    EXPECT_TRUE(refused) << "save dialog";
    EXPECT_EQ(readFile(target), fileBytes(zeroRecord));

    refused = false;
    answers.onMessageBox([&](MessageBoxView& box) {
        refused = !gui::closeByUser(window()) && !gui::requestClose(window()) &&
                  window().visible() && box.visible();
        box.press(MessageBoxView::Button::ok);
    });
    chooseFile(path("no such folder/out.txt"));
    EXPECT_TRUE(refused) << "failure message";

    EXPECT_TRUE(window().visible());
    EXPECT_FALSE(platform::Application::instance()->terminated());
}

TEST_F(Configurator, WindowIsCentredWithItsCaptionAndSizeLimits) {
    waitForStartTick();
    platform::Form& w = window();
    ASSERT_TRUE(w.visible());
    EXPECT_EQ(platform::cp1251ToUtf8(gui::shownText(w)), "Циклический таймер example.org");
    EXPECT_EQ(w.width(), 375);
    EXPECT_EQ(w.height(), 260);
    const int centreX = w.left() + w.width() / 2;
    const int centreY = w.top() + w.height() / 2;
    EXPECT_LE(std::abs(centreX - platform::screenWidth() / 2), 1);
    EXPECT_LE(std::abs(centreY - platform::screenHeight() / 2), 1);

    struct Request {
        int width, height;
        int expectedWidth, expectedHeight;
    };
    for (const Request& r :
         {Request{600, 500, 375, 260}, Request{200, 100, 345, 260}, Request{360, 300, 360, 260}}) {
        gui::resizeByUser(w, {r.width, r.height});
        EXPECT_EQ(w.width(), r.expectedWidth) << r.width << "x" << r.height;
        EXPECT_EQ(w.height(), r.expectedHeight) << r.width << "x" << r.height;
    }
}

// --- the main program ------------------------------------------------------

TEST(Plinto, InformationParameterShowsOnlyTheBox) {
    bool shown = false;
    gui::ModalAnswers answers;
    answers.onMessageBox([&shown](MessageBoxView& box) {
        shown = true;
        EXPECT_EQ(box.text(), "Сделано в Plinto.");
        EXPECT_EQ(box.title(), "Plinto Info");
        EXPECT_EQ(box.buttonCount(), 1);
        EXPECT_TRUE(box.hasButton(MessageBoxView::Button::ok));
        EXPECT_EQ(platform::Application::instance(), nullptr);  // nothing else was created
        EXPECT_EQ(mainScheme, nullptr);
        box.press(MessageBoxView::Button::ok);
    });
    EXPECT_EQ(runPlinto("/ih"), 0);
    EXPECT_TRUE(shown);
}

TEST(Plinto, OtherParametersRunTheConfiguratorUntilTheWindowCloses) {
    for (const char* parameter : {"", "/IH", "/ih2"}) {
        bool computed = false;
        Poll poll([&computed] {
            if (mainScheme == nullptr || shownCode(*mainScheme) != "00000000  00  8000")
                return false;
            computed = true;
            mainScheme->mainForm->form()->close();  // as the user closes the window
            return true;
        });
        EXPECT_EQ(runPlinto(parameter), 0) << parameter;
        EXPECT_TRUE(computed) << parameter;
        EXPECT_EQ(mainScheme, nullptr);
        EXPECT_EQ(platform::Application::instance(), nullptr);
    }
}

// A termination signal (the desktop session ending, kill, Ctrl+C) while a modal
// dialog is open cancels the dialog, so nothing it would lead to is written, and
// ends the program through its normal shut-down. Should the signal be ignored, a
// person would answer the dialog after a while: the fallback does that and then
// closes the window, so a fault fails the test instead of hanging it.
TEST(Plinto, ATerminationSignalCancelsAnOpenDialogAndEndsTheProgram) {
    // Termination signals are POSIX; on Windows the end-of-session message takes
    // their place (platform_win32_test).
    if (!systemtraits::thisSystem().terminationSignalsEndTheProgram)
        GTEST_SKIP() << "the system ends programs by other means";
    const std::filesystem::path folder = testfiles::makeTempFolder("signalled");
    ASSERT_FALSE(folder.empty());
    const std::string missingFolder = (folder / "missing/signalled.txt").string();
    enum class Dialog { save, failureMessage };
    struct Case {
        const char* name;
        Dialog dialog;
        int signal;
    };
    for (const Case& c : {Case{"save dialog, SIGTERM", Dialog::save, SIGTERM},
                          Case{"save dialog, SIGINT", Dialog::save, SIGINT},
                          Case{"failure message, SIGTERM", Dialog::failureMessage, SIGTERM}}) {
        // A name of its own per case: an existing one would make the fallback meet
        // the overwrite question.
        const std::string target = (folder / (std::string(c.name) + ".txt")).string();
        bool opened = false;
        bool answeredByFallback = false;
        // The signal's handling closes the dialog from the loop the step runs in;
        // the fallback answers it after a while, as a person would, and closes the
        // window.
        const auto fallback = [&answeredByFallback](const std::function<bool()>& open,
                                                    const std::function<void()>& answer) {
            if (gui::pumpUntil([&] { return !open(); })) return;
            answeredByFallback = true;
            answer();
            gui::runLater([] {
                if (mainScheme != nullptr) mainScheme->mainForm->form()->close();
            });
        };
        gui::ModalAnswers answers;
        if (c.dialog == Dialog::save) {
            answers.onSaveDialog([&](SaveDialogView& dialog) {
                opened = true;
                dialog.typeFileName(target);  // what a person typed
                ::raise(c.signal);
                fallback([&] { return dialog.visible(); }, [&] { dialog.confirm(); });
            });
        } else {
            answers.onMessageBox([&](MessageBoxView& box) {
                opened = true;
                ::raise(c.signal);
                fallback([&] { return box.visible(); },
                         [&] { box.press(MessageBoxView::Button::ok); });
            });
        }

        Poll poll([&c, &missingFolder] {
            if (mainScheme == nullptr || shownCode(*mainScheme) != "00000000  00  8000")
                return false;
            if (c.dialog == Dialog::save) {
                clickMiddle(*mainScheme->saveButton);
            } else {
                TPointRec choice;  // what the dialog's choice does, for a path that fails
                link<&TZOMemory::workWrite>(choice, mainScheme->fileNameMemory);
                fireText(choice, missingFolder);
            }
            return true;
        });

        EXPECT_EQ(runPlinto(""), 0) << c.name;
        EXPECT_TRUE(opened) << c.name;
        EXPECT_FALSE(answeredByFallback) << c.name << ": the signal left the dialog open";
        EXPECT_FALSE(std::filesystem::exists(target)) << c.name;
        EXPECT_EQ(mainScheme, nullptr) << c.name;
        EXPECT_EQ(platform::Application::instance(), nullptr) << c.name;
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

}  // namespace
