// The save dialog element and the message box, driven while they are modal: the
// dialog reports the chosen full path or the cancel, asks before an existing file
// is chosen, refuses a name whose folder does not exist or that the code page
// cannot hold, shows the preset name every time, is made once with its owner and
// remembers the file type chosen last. Where the dialog has no folders (a browser
// page), its paths lie in the one folder whose files go to the user, and the cases
// of a folder it starts in or a file it replaces do not arise. The message box shows
// its texts and one button and returns when closed. How Qt's dialog shows the filters and the
// box's text format is in qt/DialogQtTest.cpp.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "elements/window/zoSDialog.h"
#include "platform/MessageBox.h"
#include "platform/System.h"
#include "runtime/SchemeLink.h"
#include "tests/TempFolder.h"
#include "tests/support/GuiDriver.h"
#include "tests/window/FormFixture.h"
#include "tests/window/Probes.h"

namespace fs = std::filesystem;
using gui::MessageBoxView;
using gui::SaveDialogView;
using probes::IndexedRecorder;

namespace {

constexpr std::uint16_t selectIndex = 0;
constexpr std::uint16_t cancelIndex = 1;

// A path of UTF-8 text, and back.
fs::path pathOf(const std::string& utf8) {
    return fs::path(std::u8string(utf8.begin(), utf8.end()));
}
std::string utf8Of(const fs::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}
std::string native(const fs::path& path) { return utf8Of(fs::path(path).make_preferred()); }

class SaveDialogTest : public FormFixture {
protected:
    void SetUp() override {
        FormFixture::SetUp();
        folder = testfiles::makeTempFolder("save-dialog");
        ASSERT_FALSE(folder.empty());
        const std::string& fixed = gui::traits().saveDialogFixedFolder;
        dialogFolder = fixed.empty() ? folder : fs::path(fixed);
        element.InitialDir = folder.string();
        element.Filter = "All|*.*";
        element.Title = platform::utf8ToCp1251("Сохранение конфигурации");
        element.FileName = "Config_EEPROM_rori.txt";
        link<&IndexedRecorder::work>(element.eventSelect, &recorder, selectIndex);
        link<&IndexedRecorder::work>(element.eventCancel, &recorder, cancelIndex);
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
        // The dialog's own folder stays; what a test made in it goes.
        if (dialogFolder != folder)
            for (const fs::directory_entry& entry : fs::directory_iterator(dialogFolder, ignored))
                fs::remove_all(entry.path(), ignored);
        FormFixture::TearDown();
    }

    void execute() {
        TData data;
        // As the button sends it: a copy of empty click data.
        fireCopy(makePoint<&TZOSDialog::workExecute>(0, &element), data);
    }

    std::string inFolder(const char* name) const { return (dialogFolder / name).string(); }

    // The reason a case cannot arise where the dialog has no folders; empty where it can.
    static std::string withoutFolders(const char* reason) {
        return gui::traits().saveDialogFixedFolder.empty() ? std::string() : reason;
    }

    fs::path folder;
    // Where the chosen paths lie: the folder given, or the dialog's fixed one.
    fs::path dialogFolder;
    TZOSDialog element;
    IndexedRecorder recorder;
    gui::ModalAnswers driver;
};

TEST_F(SaveDialogTest, OkSendsTheFullPathOfTheChosenFile) {
    driver
        .onSaveDialog([&](SaveDialogView& dialog) {
            EXPECT_EQ(dialog.title(), "Сохранение конфигурации");
            EXPECT_EQ(pathOf(dialog.folder()).lexically_normal(),
                      fs::absolute(dialogFolder).lexically_normal());
            EXPECT_EQ(dialog.fileName(), "Config_EEPROM_rori.txt");
            EXPECT_EQ(dialog.filterCount(), 1);
            EXPECT_TRUE(dialog.ownedBy(*form->getControl())) << "modal to the form that owns it";
            dialog.confirm();
        })
        .onSaveDialog([&](SaveDialogView& dialog) {
            dialog.typeFileName("chosen.hex");
            dialog.confirm();
        });
    execute();
    execute();
    ASSERT_TRUE(driver.done());
    EXPECT_EQ(
        recorder.texts(selectIndex),
        (std::vector<std::string>{inFolder("Config_EEPROM_rori.txt"), inFolder("chosen.hex")}))
        << "no suffix is added";
    EXPECT_EQ(recorder.calls[0].data.kind, kindText);
    EXPECT_EQ(recorder.count(cancelIndex), 0);
    EXPECT_FALSE(fs::exists(inFolder("chosen.hex"))) << "choosing writes nothing";
}

TEST_F(SaveDialogTest, CancelSendsAnEmptyValueAndNoPath) {
    driver.onSaveDialog([](SaveDialogView& dialog) {
        dialog.typeFileName("never.txt");
        dialog.cancel();
    });
    driver.onSaveDialog([](SaveDialogView& dialog) { dialog.pressEscape(); });
    execute();
    execute();
    ASSERT_TRUE(driver.done());
    EXPECT_EQ(recorder.count(selectIndex), 0);
    ASSERT_EQ(recorder.count(cancelIndex), 2);
    for (const IndexedRecorder::Call& call : recorder.calls) EXPECT_EQ(call.data.kind, kindEmpty);
}

TEST_F(SaveDialogTest, AnExistingFileIsChosenOnlyAfterConfirmation) {
    const std::string cannot = withoutFolders("a saved file leaves the dialog's folder for the "
                                              "user at once: there is none to replace");
    if (!cannot.empty()) GTEST_SKIP() << cannot;
    std::ofstream(folder / "existing.txt", std::ios::binary) << "old";

    const void* shown = nullptr;
    driver
        .onSaveDialog([&](SaveDialogView& dialog) {
            shown = dialog.identity();
            dialog.typeFileName("existing.txt");
            dialog.confirm();
        })
        .onMessageBox([](MessageBoxView& box) {
            EXPECT_EQ(box.buttonCount(), 2) << "a yes or no question";
            EXPECT_TRUE(box.hasButton(MessageBoxView::Button::yes));
            EXPECT_TRUE(box.hasButton(MessageBoxView::Button::no));
            // The system's own question: Windows' names the file, Wine's does not.
            if (gui::traits().overwriteQuestionNamesTheFile) {
                EXPECT_NE(box.text().find("existing.txt"), std::string::npos) << box.text();
            }
            box.press(MessageBoxView::Button::no);
        })
        .onSaveDialog([&](SaveDialogView& dialog) {
            EXPECT_EQ(dialog.identity(), shown) << "answering no returns to the dialog";
            EXPECT_TRUE(dialog.visible());
            dialog.confirm();
        })
        .onMessageBox([](MessageBoxView& box) { box.press(MessageBoxView::Button::yes); });
    execute();
    ASSERT_TRUE(driver.done());
    EXPECT_EQ(recorder.texts(selectIndex), std::vector<std::string>{inFolder("existing.txt")});
    EXPECT_EQ(recorder.count(cancelIndex), 0);
}

// The refusal says, in the program's language, which part of the path is wrong:
// the missing folder, the folder whose name the code page cannot hold, or the
// file name.
TEST_F(SaveDialogTest, APathTheProgramCannotWriteIsRefusedNamingThePartAtFault) {
    ASSERT_TRUE(fs::create_directories(dialogFolder / pathOf("папка ✓/вложенная")));
    const auto inside = [this](const char* relative) {
        return native(dialogFolder / pathOf(relative));
    };
    struct Case {
        const char* typed;  // with the system's own folder separator
        std::string expectedText;
        bool missingFolder = false;
    };
    const Case cases[] = {
        {"missing/config.txt", "Папка не найдена:\n" + inside("missing") + "\nПроверьте путь.",
         true},
        {"config ✓.txt",
         "Имя файла «config ✓.txt» содержит знаки, которые программа не может записать.\n"
         "Выберите другое имя."},
        {"папка ✓/вложенная/config.txt",
         "Имя папки «папка ✓» содержит знаки, которые программа не может записать:\n" +
             inside("папка ✓") + "\nВыберите другую папку."},
    };
    // Windows' own dialog refuses a missing folder before the program sees the
    // path, in the system's words and language.
    const bool systemRefusesMissingFolder = gui::traits().saveDialogRefusesMissingFolder;
    for (const Case& c : cases) {
        recorder.calls.clear();
        driver
            .onSaveDialog([&](SaveDialogView& dialog) {
                dialog.typeFileName(native(pathOf(c.typed)));
                dialog.confirm();
            })
            .onMessageBox([&](MessageBoxView& box) {
                EXPECT_EQ(box.buttonCount(), 1) << c.typed;
                if (!(c.missingFolder && systemRefusesMissingFolder)) {
                    EXPECT_EQ(box.text(), c.expectedText) << c.typed;
                }
                box.press(MessageBoxView::Button::ok);
            })
            .onSaveDialog([](SaveDialogView& dialog) {
                EXPECT_TRUE(dialog.visible()) << "still choosing";
                dialog.cancel();
            });
        execute();
        ASSERT_TRUE(driver.done());
        EXPECT_EQ(recorder.count(selectIndex), 0) << c.typed;
        EXPECT_EQ(recorder.count(cancelIndex), 1) << c.typed;
    }
}

// Started in a folder whose name the code page cannot hold (the initial folder "."
// is where the program runs), confirming the preset name blames the folder, not
// the name.
TEST_F(SaveDialogTest, StartedInAnUnwritableFolderThePresetNameIsNotBlamed) {
    const std::string cannot = withoutFolders("the dialog starts in no folder of the program's");
    if (!cannot.empty()) GTEST_SKIP() << cannot;
    const fs::path bad = folder / pathOf("папка ✓");
    ASSERT_TRUE(fs::create_directories(bad));
    const fs::path before = fs::current_path();
    fs::current_path(bad);
    element.InitialDir = ".";
    std::string shown;
    driver.onSaveDialog([](SaveDialogView& dialog) { dialog.confirm(); })
        .onMessageBox([&](MessageBoxView& box) {
            shown = box.text();
            box.press(MessageBoxView::Button::ok);
        })
        .onSaveDialog([](SaveDialogView& dialog) { dialog.cancel(); });
    execute();
    fs::current_path(before);
    ASSERT_TRUE(driver.done());
    EXPECT_EQ(shown, "Имя папки «папка ✓» содержит знаки, которые программа не может записать:\n" +
                         native(bad) + "\nВыберите другую папку.");
    EXPECT_EQ(recorder.count(selectIndex), 0);
}

TEST_F(SaveDialogTest, ThePresetNameIsShownEveryTime) {
    std::vector<std::string> shownNames;
    const auto chooseOther = [&](SaveDialogView& dialog) {
        shownNames.push_back(dialog.fileName());
        dialog.typeFileName("other.txt");
        dialog.confirm();
    };
    driver.onSaveDialog(chooseOther).onSaveDialog(chooseOther);
    execute();
    execute();

    // A linked name wins; a name longer than the field is cut to 261 characters.
    probes::Source source;
    makeText(source.answer, "linked.txt");
    link<&probes::Source::var>(element.dataFileName, &source);
    driver.onSaveDialog(chooseOther);
    execute();
    makeText(source.answer, std::string(300, 'n'));
    driver.onSaveDialog(chooseOther);
    execute();
    // A name that comes out empty empties the field.
    makeText(source.answer, "");
    driver.onSaveDialog(chooseOther);
    execute();

    ASSERT_TRUE(driver.done());
    ASSERT_EQ(shownNames.size(), 5u);
    EXPECT_EQ(shownNames[0], "Config_EEPROM_rori.txt");
    EXPECT_EQ(shownNames[1], "Config_EEPROM_rori.txt") << "not the name chosen before";
    EXPECT_EQ(shownNames[2], "linked.txt");
    EXPECT_EQ(shownNames[3], std::string(261, 'n'));
    EXPECT_EQ(shownNames[4], "");
}

TEST_F(SaveDialogTest, TheDialogIsMadeOnceAndRemembersTheFileTypeChosenLast) {
    element.Filter = "Text|*.txt;*.hex|All|*.*";
    std::vector<const void*> dialogs;
    driver
        .onSaveDialog([&](SaveDialogView& dialog) {
            dialogs.push_back(dialog.identity());
            EXPECT_EQ(dialog.filterCount(), 2);
            EXPECT_EQ(dialog.selectedFilter(), 0);
            dialog.selectFilter(1);
            dialog.typeFileName("first.txt");
            dialog.confirm();
        })
        .onSaveDialog([&](SaveDialogView& dialog) {
            dialogs.push_back(dialog.identity());
            EXPECT_EQ(dialog.selectedFilter(), 1) << "the type chosen last";
            dialog.selectFilter(0);
            dialog.cancel();
        })
        .onSaveDialog([&](SaveDialogView& dialog) {
            dialogs.push_back(dialog.identity());
            EXPECT_EQ(dialog.selectedFilter(), 0) << "chosen last in a showing that was cancelled";
            dialog.cancel();
        });
    execute();
    execute();
    execute();
    ASSERT_TRUE(driver.done());
    ASSERT_EQ(dialogs.size(), 3u);
    EXPECT_EQ(dialogs[0], dialogs[1]);
    EXPECT_EQ(dialogs[1], dialogs[2]);
}

// ---------------------------------------------------------------------------
// Message box

using MessageBoxTest = FormFixture;

TEST_F(MessageBoxTest, ShowsItsTextsWithOneButtonAndReturnsWhenClosed) {
    struct Case {
        TWindowHandle owner;
        const char* text;
        const char* shown;
    };
    const TWindowHandle formHandle = form->getControl()->handle();
    const Case cases[] = {
        {0, "Сделано в Plinto.", "Сделано в Plinto."},
        {formHandle, "Не удалось сохранить файл\r\n/tmp/<a>.txt",
         "Не удалось сохранить файл\n/tmp/<a>.txt"},
    };
    for (const Case& c : cases) {
        gui::ModalAnswers driver;
        bool closedByDriver = false;
        driver.onMessageBox([&](MessageBoxView& box) {
            EXPECT_EQ(box.title(), "Plinto Info");
            EXPECT_EQ(box.text(), c.shown);
            EXPECT_EQ(box.buttonCount(), 1);
            EXPECT_TRUE(box.hasButton(MessageBoxView::Button::ok));
            EXPECT_TRUE(box.ownedBy(c.owner != 0 ? form->getControl() : nullptr));
            closedByDriver = true;
            box.press(MessageBoxView::Button::ok);
        });
        platform::messageBox(c.owner, platform::utf8ToCp1251(c.text), "Plinto Info");
        EXPECT_TRUE(closedByDriver) << "returns only after the box was closed";
        EXPECT_FALSE(gui::modalShowing());
    }
}

}  // namespace
