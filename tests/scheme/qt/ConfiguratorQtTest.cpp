// The real configurator on Qt's widgets: the window icon against Qt's own reading
// of the program's PNG, the accessibility interfaces a screen reader meets, and
// the texts of Qt's file dialog in the program's language.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QIcon>
#include <QImage>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <memory>
#include <string>

#include "platform/qt/QtAccess.h"
#include "tests/scheme/ConfiguratorFixture.h"
#include "tests/support/GuiDriver.h"

namespace {

class ConfiguratorQt : public ConfiguratorFixture {
protected:
    template <class W>
    static W* widget(TZOWin& element) {
        return qobject_cast<W*>(platform::qt::widgetOf(element.getControl()));
    }
    QWidget* window() { return platform::qt::widgetOf(scheme->mainForm->getControl()); }
};

TEST_F(ConfiguratorQt, TheWindowIconHasThePixelsOfTheProgramsPng) {
    const QIcon icon = window()->windowIcon();
    ASSERT_EQ(icon.availableSizes(), QList<QSize>{QSize(48, 48)}) << "one size, never scaled";
    const QImage png(QStringLiteral(":/icons/ICON0.png"));  // through Qt's own reader
    ASSERT_EQ(png.size(), QSize(48, 48));
    EXPECT_EQ(icon.pixmap(48, 48).toImage(), QPixmap::fromImage(png).toImage());
}

TEST_F(ConfiguratorQt, QtsAccessibilityNamesEveryField) {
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

TEST_F(ConfiguratorQt, TheFileDialogSpeaksTheProgramsLanguage) {
    waitForStartTick();
    QString cancelText;
    QStringList filters;
    gui::ModalAnswers answers;
    answers.onSaveDialog([&](gui::SaveDialogView& view) {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        filters = dialog->nameFilters();
        if (auto* buttons = dialog->findChild<QDialogButtonBox*>())
            if (QPushButton* cancel = buttons->button(QDialogButtonBox::Cancel))
                cancelText = cancel->text();
        view.cancel();
    });
    platform::Control& save = *scheme->saveButton->getControl();
    gui::click(save, {save.width() / 2, save.height() / 2});
    ASSERT_FALSE(filters.isEmpty());
    EXPECT_TRUE(filters.front().startsWith(QStringLiteral("All")));
    // The toolkit's own texts speak the program's language too.
    EXPECT_EQ(cancelText.toStdString(), "Отмена");
}

}  // namespace
