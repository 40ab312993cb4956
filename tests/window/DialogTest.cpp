// The save dialog element and the message box, driven while they are modal: the
// dialog reports the chosen full path or the cancel, asks before an existing file
// is chosen, refuses a name whose folder does not exist or that the code page
// cannot hold, shows the preset name every time, is made once with its owner and
// remembers the file type chosen last. The message box shows its texts and one
// button and returns when closed.
#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <string>

#include "elements/window/zoSDialog.h"
#include "platform/MessageBox.h"
#include "platform/System.h"
#include "runtime/SchemeLink.h"
#include "tests/window/FormFixture.h"
#include "tests/window/ModalDriver.h"
#include "tests/window/Probes.h"

using probes::IndexedRecorder;

namespace {

constexpr std::uint16_t selectIndex = 0;
constexpr std::uint16_t cancelIndex = 1;

QLineEdit* nameField(QFileDialog* dialog) {
    return dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
}

void typeName(QFileDialog* dialog, const QString& name) {
    QLineEdit* field = nameField(dialog);
    ASSERT_NE(field, nullptr);
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    // QTest types ASCII only; other characters arrive as a paste would.
    bool ascii = true;
    for (const QChar c : name) ascii = ascii && c.unicode() < 0x80;
    if (ascii)
        QTest::keyClicks(field, name);
    else
        field->insert(name);
}

void press(QFileDialog* dialog, QDialogButtonBox::StandardButton which) {
    auto* buttons = dialog->findChild<QDialogButtonBox*>();
    ASSERT_NE(buttons, nullptr);
    ASSERT_NE(buttons->button(which), nullptr);
    buttons->button(which)->click();
}

class SaveDialogTest : public FormFixture {
protected:
    void SetUp() override {
        FormFixture::SetUp();
        ASSERT_TRUE(folder.isValid());
        element.InitialDir = folder.path().toStdString();
        element.Filter = "All|*.*";
        element.Title = platform::utf8ToCp1251("Сохранение конфигурации");
        element.FileName = "Config_EEPROM_rori.txt";
        link<&IndexedRecorder::work>(element.eventSelect, &recorder, selectIndex);
        link<&IndexedRecorder::work>(element.eventCancel, &recorder, cancelIndex);
    }

    void execute() {
        TData data;
        // As the button sends it: a copy of empty click data.
        fireCopy(makePoint<&TZOSDialog::workExecute>(0, &element), data);
    }

    std::string inFolder(const char* name) const {
        return QDir(folder.path()).filePath(QString::fromUtf8(name)).toStdString();
    }

    QTemporaryDir folder;
    TZOSDialog element;
    IndexedRecorder recorder;
    ModalDriver driver;
};

TEST_F(SaveDialogTest, OkSendsTheFullPathOfTheChosenFile) {
    driver
        .then<QFileDialog>([&](QFileDialog* dialog) {
            EXPECT_EQ(dialog->windowTitle(), QString::fromUtf8("Сохранение конфигурации"));
            EXPECT_EQ(QDir(dialog->directory()).absolutePath(), QDir(folder.path()).absolutePath());
            EXPECT_EQ(nameField(dialog)->text(), "Config_EEPROM_rori.txt");
            EXPECT_EQ(dialog->nameFilters(), QStringList{"All (*)"});
            EXPECT_EQ(dialog->window()->parentWidget(), platform::qt::widgetOf(form->getControl()))
                << "modal to the form that owns it";
            EXPECT_TRUE(dialog->testOption(QFileDialog::DontUseNativeDialog));
            press(dialog, QDialogButtonBox::Save);
        })
        .then<QFileDialog>([&](QFileDialog* dialog) {
            typeName(dialog, "chosen.hex");
            press(dialog, QDialogButtonBox::Save);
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
    EXPECT_FALSE(QFile::exists(QString::fromStdString(inFolder("chosen.hex"))))
        << "choosing writes nothing";
}

TEST_F(SaveDialogTest, CancelSendsAnEmptyValueAndNoPath) {
    driver.then<QFileDialog>([](QFileDialog* dialog) {
        typeName(dialog, "never.txt");
        press(dialog, QDialogButtonBox::Cancel);
    });
    driver.then<QFileDialog>([](QFileDialog* dialog) { QTest::keyClick(dialog, Qt::Key_Escape); });
    execute();
    execute();
    ASSERT_TRUE(driver.done());
    EXPECT_EQ(recorder.count(selectIndex), 0);
    ASSERT_EQ(recorder.count(cancelIndex), 2);
    for (const IndexedRecorder::Call& call : recorder.calls) EXPECT_EQ(call.data.kind, kindEmpty);
}

TEST_F(SaveDialogTest, AnExistingFileIsChosenOnlyAfterConfirmation) {
    QFile existing(QDir(folder.path()).filePath("existing.txt"));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("old");
    existing.close();

    QFileDialog* shown = nullptr;
    driver
        .then<QFileDialog>([&](QFileDialog* dialog) {
            shown = dialog;
            typeName(dialog, "existing.txt");
            press(dialog, QDialogButtonBox::Save);
        })
        .then<QMessageBox>([](QMessageBox* box) {
            EXPECT_TRUE(box->text().contains("existing.txt")) << box->text().toStdString();
            box->button(QMessageBox::No)->click();
        })
        .then<QFileDialog>([&](QFileDialog* dialog) {
            EXPECT_EQ(dialog, shown) << "answering no returns to the dialog";
            EXPECT_TRUE(dialog->isVisible());
            press(dialog, QDialogButtonBox::Save);
        })
        .then<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::Yes)->click(); });
    execute();
    ASSERT_TRUE(driver.done());
    EXPECT_EQ(recorder.texts(selectIndex), std::vector<std::string>{inFolder("existing.txt")});
    EXPECT_EQ(recorder.count(cancelIndex), 0);
}

// The refusal says, in the program's language, which part of the path is wrong:
// the missing folder, the folder whose name the code page cannot hold, or the
// file name.
TEST_F(SaveDialogTest, APathTheProgramCannotWriteIsRefusedNamingThePartAtFault) {
    ASSERT_TRUE(QDir(folder.path()).mkpath(QString::fromUtf8("папка ✓/вложенная")));
    const auto native = [this](const char* relative) {
        return QDir::toNativeSeparators(QDir(folder.path()).filePath(QString::fromUtf8(relative)));
    };
    struct Case {
        const char* typed;
        QString expectedText;
    };
    const Case cases[] = {
        {"missing/config.txt",
         QString::fromUtf8("Папка не найдена:\n%1\nПроверьте путь.").arg(native("missing"))},
        {"config ✓.txt",
         QString::fromUtf8("Имя файла «config ✓.txt» содержит знаки, которые программа не "
                           "может записать.\nВыберите другое имя.")},
        {"папка ✓/вложенная/config.txt",
         QString::fromUtf8("Имя папки «папка ✓» содержит знаки, которые программа не может "
                           "записать:\n%1\nВыберите другую папку.")
             .arg(native("папка ✓"))},
    };
    for (const Case& c : cases) {
        recorder.calls.clear();
        driver
            .then<QFileDialog>([&](QFileDialog* dialog) {
                typeName(dialog, QString::fromUtf8(c.typed));
                press(dialog, QDialogButtonBox::Save);
            })
            .then<QMessageBox>([&](QMessageBox* box) {
                EXPECT_EQ(box->text(), c.expectedText) << c.typed;
                box->button(QMessageBox::Ok)->click();
            })
            .then<QFileDialog>([](QFileDialog* dialog) {
                EXPECT_TRUE(dialog->isVisible()) << "still choosing";
                press(dialog, QDialogButtonBox::Cancel);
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
    const QString bad = QDir(folder.path()).filePath(QString::fromUtf8("папка ✓"));
    ASSERT_TRUE(QDir().mkpath(bad));
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(bad));
    element.InitialDir = ".";
    QString shown;
    driver.then<QFileDialog>([](QFileDialog* dialog) { press(dialog, QDialogButtonBox::Save); })
        .then<QMessageBox>([&](QMessageBox* box) {
            shown = box->text();
            box->button(QMessageBox::Ok)->click();
        })
        .then<QFileDialog>([](QFileDialog* dialog) { press(dialog, QDialogButtonBox::Cancel); });
    execute();
    QDir::setCurrent(before);
    ASSERT_TRUE(driver.done());
    EXPECT_EQ(shown, QString::fromUtf8("Имя папки «папка ✓» содержит знаки, которые программа не "
                                       "может записать:\n%1\nВыберите другую папку.")
                         .arg(QDir::toNativeSeparators(bad)));
    EXPECT_EQ(recorder.count(selectIndex), 0);
}

TEST_F(SaveDialogTest, ThePresetNameIsShownEveryTime) {
    std::vector<QString> shownNames;
    const auto chooseOther = [&](QFileDialog* dialog) {
        shownNames.push_back(nameField(dialog)->text());
        typeName(dialog, "other.txt");
        press(dialog, QDialogButtonBox::Save);
    };
    driver.then<QFileDialog>(chooseOther).then<QFileDialog>(chooseOther);
    execute();
    execute();

    // A linked name wins; a name longer than the field is cut to 261 characters.
    probes::Source source;
    makeText(source.answer, "linked.txt");
    link<&probes::Source::var>(element.dataFileName, &source);
    driver.then<QFileDialog>(chooseOther);
    execute();
    makeText(source.answer, std::string(300, 'n'));
    driver.then<QFileDialog>(chooseOther);
    execute();
    // A name that comes out empty empties the field.
    makeText(source.answer, "");
    driver.then<QFileDialog>(chooseOther);
    execute();

    ASSERT_TRUE(driver.done());
    ASSERT_EQ(shownNames.size(), 5u);
    EXPECT_EQ(shownNames[0], "Config_EEPROM_rori.txt");
    EXPECT_EQ(shownNames[1], "Config_EEPROM_rori.txt") << "not the name chosen before";
    EXPECT_EQ(shownNames[2], "linked.txt");
    EXPECT_EQ(shownNames[3], QString(261, 'n'));
    EXPECT_EQ(shownNames[4], "");
}

TEST_F(SaveDialogTest, TheDialogIsMadeOnceAndRemembersTheFileTypeChosenLast) {
    element.Filter = "Text|*.txt;*.hex|All|*.*";
    std::vector<QFileDialog*> dialogs;
    driver
        .then<QFileDialog>([&](QFileDialog* dialog) {
            dialogs.push_back(dialog);
            EXPECT_EQ(dialog->nameFilters(), (QStringList{"Text (*.txt *.hex)", "All (*)"}));
            // The dialog shows (and answers) the descriptions alone.
            EXPECT_EQ(dialog->selectedNameFilter(), "Text");
            dialog->selectNameFilter("All (*)");
            typeName(dialog, "first.txt");
            press(dialog, QDialogButtonBox::Save);
        })
        .then<QFileDialog>([&](QFileDialog* dialog) {
            dialogs.push_back(dialog);
            EXPECT_EQ(dialog->selectedNameFilter(), "All");
            press(dialog, QDialogButtonBox::Cancel);
        });
    execute();
    execute();
    ASSERT_TRUE(driver.done());
    ASSERT_EQ(dialogs.size(), 2u);
    EXPECT_EQ(dialogs[0], dialogs[1]);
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
        ModalDriver driver;
        bool closedByDriver = false;
        driver.then<QMessageBox>([&](QMessageBox* box) {
            EXPECT_EQ(box->windowTitle(), QString::fromUtf8("Plinto Info"));
            EXPECT_EQ(box->text(), QString::fromUtf8(c.shown));
            EXPECT_EQ(box->textFormat(), Qt::PlainText) << "a path is not markup";
            EXPECT_EQ(box->buttons().size(), 1);
            EXPECT_EQ(box->standardButtons(), QMessageBox::Ok);
            EXPECT_EQ(box->parentWidget(),
                      c.owner != 0 ? platform::qt::widgetOf(form->getControl()) : nullptr);
            closedByDriver = true;
            box->button(QMessageBox::Ok)->click();
        });
        platform::messageBox(c.owner, platform::utf8ToCp1251(c.text), "Plinto Info");
        EXPECT_TRUE(closedByDriver) << "returns only after the box was closed";
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
}

}  // namespace
