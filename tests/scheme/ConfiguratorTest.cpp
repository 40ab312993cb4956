// The real configurator on real widgets (offscreen): the start-up tick, typing into
// the fields, the save dialog with the file it writes, the failure message, and
// the window's size and caption. The timer's tick comes from the event loop.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QAccessible>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/Application.h"
#include "platform/System.h"
#include "platform/qt/QtAccess.h"
#include "runtime/SchemeLink.h"
#include "scheme/Plinto.h"
#include "scheme/zoMainForm_24D3F90.h"
#include "tests/platform/Wait.h"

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

// Runs `handle` on the next modal dialog of type D as soon as it is open.
template <class D>
void whenModal(std::function<void(D*)> handle) {
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, handle] {
        if (auto* dialog = qobject_cast<D*>(QApplication::activeModalWidget())) {
            poll->stop();
            poll->deleteLater();
            handle(dialog);
        }
    });
    poll->start(10);
}

class Configurator : public ::testing::Test {
protected:
    void SetUp() override {
        scheme = std::make_unique<TClassMainForm_24D3F90>();
        ASSERT_EQ(mainScheme, scheme.get());
        scheme->mainForm->startScheme();
        ASSERT_TRUE(folder.isValid());
    }
    void TearDown() override {
        scheme.reset();
        mainScheme = nullptr;
    }

    void waitForStartTick() { ASSERT_WAIT_UNTIL(code() == "00000000  00  8000"); }

    template <class W>
    static W* widget(TZOWin& element) {
        return qobject_cast<W*>(platform::qt::widgetOf(element.getControl()));
    }
    QWidget* window() { return platform::qt::widgetOf(scheme->mainForm->getControl()); }

    std::string code() { return widget<QLineEdit>(*scheme->codeEdit)->text().toStdString(); }
    std::string text(TZOEdit& edit) { return widget<QLineEdit>(edit)->text().toStdString(); }
    std::vector<std::string> lines() {
        std::vector<std::string> utf8;
        for (const TText& line : scheme->lineList->lines())
            utf8.push_back(platform::cp1251ToUtf8(line));
        return utf8;
    }

    // Puts the caret at the end of the field and types there.
    void typeAtEnd(TZOEdit& edit, const char* keys) {
        QLineEdit* line = widget<QLineEdit>(edit);
        line->setFocus();
        QTest::keyClick(line, Qt::Key_End);
        QTest::keyClicks(line, keys);
    }
    void replaceText(TZOEdit& edit, const char* keys) {
        QLineEdit* line = widget<QLineEdit>(edit);
        line->setFocus();
        QTest::keyClick(line, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(line, keys);
    }

    // Clicks the save button and answers the dialog with `path` (empty: cancel).
    struct DialogSeen {
        QString title, directory, name, cancelButton;
        QStringList filters;
    };
    DialogSeen saveThroughDialog(const std::string& path) {
        DialogSeen seen;
        whenModal<QFileDialog>([&seen, path](QFileDialog* dialog) {
            seen.title = dialog->windowTitle();
            seen.directory = dialog->directory().absolutePath();
            seen.filters = dialog->nameFilters();
            if (auto* buttons = dialog->findChild<QDialogButtonBox*>())
                if (QPushButton* cancel = buttons->button(QDialogButtonBox::Cancel))
                    seen.cancelButton = cancel->text();
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            if (name != nullptr) seen.name = name->text();
            if (path.empty()) {
                dialog->reject();
            } else {
                if (name != nullptr) name->setText(QString::fromStdString(path));
                static_cast<QDialog*>(dialog)->accept();  // virtual: the file dialog's own accept
            }
        });
        QTest::mouseClick(widget<QPushButton>(*scheme->saveButton), Qt::LeftButton);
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
    std::pair<QString, QString> saveExpectingFailure(const std::string& path) {
        std::pair<QString, QString> shown;
        bool appeared = false;
        whenModal<QMessageBox>([&](QMessageBox* box) {
            appeared = true;
            shown = {box->windowTitle(), box->text()};
            box->accept();
        });
        chooseFile(path);
        EXPECT_TRUE(appeared);
        return shown;
    }

    std::string path(const char* name) { return folder.filePath(name).toStdString(); }

    std::unique_ptr<TClassMainForm_24D3F90> scheme;
    QTemporaryDir folder;
};

TEST_F(Configurator, StartUpTickComputesTheCodeForTheInitialFields) {
    EXPECT_EQ(code(), "0");  // nothing computed before the tick
    EXPECT_TRUE(scheme->lineList->lines().empty());
    waitForStartTick();
    EXPECT_EQ(lines(), (std::vector<std::string>{header, zeroRecord, endRecord}));
}

TEST_F(Configurator, TheWindowIconHasThePixelsOfTheProgramsPng) {
    const QIcon icon = window()->windowIcon();
    ASSERT_EQ(icon.availableSizes(), QList<QSize>{QSize(48, 48)}) << "one size, never scaled";
    const QImage png(QStringLiteral(":/icons/ICON0.png"));  // through Qt's own reader
    ASSERT_EQ(png.size(), QSize(48, 48));
    EXPECT_EQ(icon.pixmap(48, 48).toImage(), QPixmap::fromImage(png).toImage());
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
    QLineEdit* days = widget<QLineEdit>(*scheme->daysEdit);
    QTest::keyClick(days, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(days, Qt::Key_Delete);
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
        QLineEdit* line = widget<QLineEdit>(*c.field);
        if (c.clear == Clear::selectAllBackspace) {
            QTest::keyClick(line, Qt::Key_A, Qt::ControlModifier);
        } else {
            QTest::keyClick(line, Qt::Key_End);
        }
        QTest::keyClick(line, Qt::Key_Backspace);
        ASSERT_EQ(text(*c.field), "0") << c.name;
        QTest::keyClicks(line, c.typed);
        EXPECT_EQ(text(*c.field), c.shown) << c.name;
        EXPECT_EQ(code(), c.code) << c.name;
        replaceText(*c.field, "0");  // the next case starts from zeros again
    }
}

TEST_F(Configurator, AClearedFieldLeftWithTabKeepsItsZero) {
    waitForStartTick();
    replaceText(*scheme->minutesEdit, "15");
    QLineEdit* minutes = widget<QLineEdit>(*scheme->minutesEdit);
    QTest::keyClick(minutes, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(minutes, Qt::Key_Backspace);
    QTest::keyClick(minutes, Qt::Key_Tab);
    EXPECT_EQ(text(*scheme->minutesEdit), "0");
    EXPECT_EQ(code(), "00000000  00  8000");
    EXPECT_EQ(lines()[1], zeroRecord);
}

TEST_F(Configurator, CorrectionShowsSecondsPerDayAndItsCode) {
    waitForStartTick();
    QLabel* secondsPerDay = widget<QLabel>(*scheme->correctionSecondsLabel);
    ASSERT_NE(secondsPerDay, nullptr);
    replaceText(*scheme->correctionEdit, "10");
    EXPECT_EQ(secondsPerDay->text().toStdString(), "26.367");
    EXPECT_EQ(code(), "00000000  00  7FF6");
    replaceText(*scheme->correctionEdit, "-5");
    EXPECT_EQ(secondsPerDay->text().toStdString(), "-13.1835");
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
        QAccessibleInterface* reader =
            QAccessible::queryAccessibleInterface(widget<QLineEdit>(*c.field));
        ASSERT_NE(reader, nullptr) << c.name;
        EXPECT_EQ(reader->text(QAccessible::Name).toStdString(), c.name);
        EXPECT_EQ(reader->text(QAccessible::Description).toStdString(), c.description) << c.name;
        EXPECT_EQ(bool(reader->state().readOnly), c.readOnly) << c.name;
    }

    replaceText(*scheme->correctionEdit, "-5");
    QAccessibleInterface* correction =
        QAccessible::queryAccessibleInterface(widget<QLineEdit>(*scheme->correctionEdit));
    EXPECT_EQ(correction->text(QAccessible::Description).toStdString(),
              "-13.1835 секунд в сутки, не более 3 знаков");

    QAccessibleInterface* frame = QAccessible::queryAccessibleInterface(
        platform::qt::widgetOf(scheme->durationFrame->getControl()));
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->role(), QAccessible::Grouping);
    EXPECT_EQ(frame->text(QAccessible::Name).toStdString(), "Длительность цикла таймера");
}

TEST_F(Configurator, CorrectionFieldTakesThreeCharacters) {
    replaceText(*scheme->correctionEdit, "1234");
    EXPECT_EQ(text(*scheme->correctionEdit), "123");
}

TEST_F(Configurator, CodeFieldCannotBeEditedByTyping) {
    waitForStartTick();
    QLineEdit* field = widget<QLineEdit>(*scheme->codeEdit);
    field->setFocus();
    QTest::keyClick(field, Qt::Key_End);
    QTest::keyClicks(field, "12");
    QTest::keyClick(field, Qt::Key_Backspace);
    EXPECT_EQ(code(), "00000000  00  8000");
}

TEST_F(Configurator, SaveDialogWritesTheThreeLines) {
    waitForStartTick();
    replaceText(*scheme->daysEdit, "1");
    const std::string first = path("first.txt");
    const DialogSeen seen = saveThroughDialog(first);
    EXPECT_EQ(seen.title.toStdString(), "Сохранение конфигурации");
    EXPECT_EQ(seen.directory, QDir::current().absolutePath());
    EXPECT_EQ(seen.name.toStdString(), "Config_EEPROM_rori.txt");
    ASSERT_FALSE(seen.filters.isEmpty());
    EXPECT_TRUE(seen.filters.front().startsWith(QStringLiteral("All")));
    // The toolkit's own texts speak the program's language too.
    EXPECT_EQ(seen.cancelButton.toStdString(), "Отмена");
    const std::string expected = fileBytes(":104200000000010051008000000080000000FF005D");
    EXPECT_EQ(readFile(first), expected);

    const std::string second = path("second.txt");
    const DialogSeen again = saveThroughDialog(second);
    EXPECT_EQ(again.name.toStdString(), "Config_EEPROM_rori.txt");  // the preset, every time
    EXPECT_EQ(readFile(second), expected);
}

TEST_F(Configurator, CancellingTheDialogWritesNothing) {
    waitForStartTick();
    saveThroughDialog("");
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
    EXPECT_FALSE(
        std::filesystem::exists(std::filesystem::current_path() / "Config_EEPROM_rori.txt"));
}

TEST_F(Configurator, FailedSaveTellsTheUserAndKeepsTheOldFile) {
    waitForStartTick();
    const std::string missing = path("no such folder/out.txt");
    const auto [title, message] = saveExpectingFailure(missing);
    EXPECT_EQ(title.toStdString(), "Сохранение конфигурации");
    EXPECT_TRUE(message.startsWith(QString::fromUtf8("Не удалось сохранить файл")));
    EXPECT_TRUE(message.contains(QString::fromStdString(missing)));
    EXPECT_FALSE(std::filesystem::exists(missing));

    // A folder where the file should be.
    const std::string folderInPlace = path("taken");
    std::filesystem::create_directory(folderInPlace);
    saveExpectingFailure(folderInPlace);
    EXPECT_TRUE(std::filesystem::is_directory(folderInPlace));
}

TEST_F(Configurator, ReadOnlyFileIsReportedAndKeptAsItWas) {
    const std::string file = path("locked.txt");
    writeFile(file, "firmware lines of yesterday\r\n");
    ::chmod(file.c_str(), 0444);
    if (::access(file.c_str(), W_OK) == 0)
        GTEST_SKIP() << "permissions do not bind this user (root)";
    waitForStartTick();
    saveExpectingFailure(file);
    EXPECT_EQ(readFile(file), "firmware lines of yesterday\r\n");
}

TEST_F(Configurator, WindowIsCentredWithItsCaptionAndSizeLimits) {
    waitForStartTick();
    QWidget* w = window();
    ASSERT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle().toStdString(), "Циклический таймер example.org");
    EXPECT_EQ(w->frameGeometry().size(), QSize(375, 260));
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_LE(std::abs(w->frameGeometry().center().x() - screen.center().x()), 1);
    EXPECT_LE(std::abs(w->frameGeometry().center().y() - screen.center().y()), 1);

    struct Request {
        int width, height;
        QSize expected;
    };
    const QSize frame = w->frameGeometry().size() - w->size();
    for (const Request& r : {Request{600, 500, {375, 260}}, Request{200, 100, {345, 260}},
                             Request{360, 300, {360, 260}}}) {
        w->resize(QSize(r.width, r.height) - frame);
        EXPECT_EQ(w->frameGeometry().size(), r.expected) << r.width << "x" << r.height;
    }
}

// --- the main program ------------------------------------------------------

TEST(Plinto, InformationParameterShowsOnlyTheBox) {
    bool shown = false;
    whenModal<QMessageBox>([&shown](QMessageBox* box) {
        shown = true;
        EXPECT_EQ(box->text().toStdString(), "Сделано в Plinto.");
        EXPECT_EQ(box->windowTitle().toStdString(), "Plinto Info");
        EXPECT_EQ(box->buttons().size(), 1);
        EXPECT_NE(box->button(QMessageBox::Ok), nullptr);
        EXPECT_EQ(platform::Application::instance(), nullptr);  // nothing else was created
        EXPECT_EQ(mainScheme, nullptr);
        box->accept();
    });
    EXPECT_EQ(runPlinto("/ih"), 0);
    EXPECT_TRUE(shown);
}

TEST(Plinto, OtherParametersRunTheConfiguratorUntilTheWindowCloses) {
    for (const char* parameter : {"", "/IH", "/ih2"}) {
        bool computed = false;
        auto* poll = new QTimer;
        QObject::connect(poll, &QTimer::timeout, [poll, &computed] {
            if (mainScheme == nullptr) return;
            auto* code = qobject_cast<QLineEdit*>(
                platform::qt::widgetOf(mainScheme->codeEdit->getControl()));
            if (code->text() != QStringLiteral("00000000  00  8000")) return;
            computed = true;
            poll->stop();
            poll->deleteLater();
            mainScheme->mainForm->form()->close();  // as the user closes the window
        });
        poll->start(10);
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
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::string missingFolder =
        folder.filePath(QStringLiteral("missing/signalled.txt")).toStdString();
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
        const std::string target =
            folder.filePath(QString::fromUtf8(c.name) + QStringLiteral(".txt")).toStdString();
        bool opened = false;
        bool answeredByFallback = false;
        QTimer fallback;
        fallback.setSingleShot(true);
        QObject::connect(&fallback, &QTimer::timeout, [&answeredByFallback] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                answeredByFallback = true;
                dialog->accept();
            }
            if (mainScheme != nullptr) mainScheme->mainForm->form()->close();
        });
        const auto answer = [&](QDialog* dialog) {
            opened = true;
            if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                name->setText(QString::fromStdString(target));  // what a person typed
            fallback.start(5000);
            ::raise(c.signal);
        };
        if (c.dialog == Dialog::save)
            whenModal<QFileDialog>(answer);
        else
            whenModal<QMessageBox>(answer);

        auto* poll = new QTimer;
        QObject::connect(poll, &QTimer::timeout, [poll, &c, &missingFolder] {
            if (mainScheme == nullptr) return;
            auto* code = qobject_cast<QLineEdit*>(
                platform::qt::widgetOf(mainScheme->codeEdit->getControl()));
            if (code->text() != QStringLiteral("00000000  00  8000")) return;
            poll->stop();
            poll->deleteLater();
            if (c.dialog == Dialog::save) {
                QTest::mouseClick(platform::qt::widgetOf(mainScheme->saveButton->getControl()),
                                  Qt::LeftButton);
            } else {
                TPointRec choice;  // what the dialog's choice does, for a path that fails
                link<&TZOMemory::workWrite>(choice, mainScheme->fileNameMemory);
                fireText(choice, missingFolder);
            }
        });
        poll->start(10);

        EXPECT_EQ(runPlinto(""), 0) << c.name;
        EXPECT_TRUE(opened) << c.name;
        EXPECT_FALSE(answeredByFallback) << c.name << ": the signal left the dialog open";
        EXPECT_FALSE(std::filesystem::exists(target)) << c.name;
        EXPECT_EQ(mainScheme, nullptr) << c.name;
        EXPECT_EQ(platform::Application::instance(), nullptr) << c.name;
    }
}

}  // namespace
