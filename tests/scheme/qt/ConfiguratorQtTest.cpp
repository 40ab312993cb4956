// The real configurator on Qt's widgets: the window icon against Qt's own reading
// of the program's PNG and the texts of Qt's file dialog in the program's
// language. What a screen reader meets through Qt's accessibility is checked by
// the portable Configurator.AScreenReaderNamesEveryField.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QIcon>
#include <QImage>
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
    QWidget* window() { return platform::qt::widgetOf(scheme->mainForm->getControl()); }
};

TEST_F(ConfiguratorQt, TheWindowIconHasThePixelsOfTheProgramsPng) {
    const QIcon icon = window()->windowIcon();
    ASSERT_EQ(icon.availableSizes(), QList<QSize>{QSize(48, 48)}) << "one size, never scaled";
    const QImage png(QStringLiteral(":/icons/ICON0.png"));  // through Qt's own reader
    ASSERT_EQ(png.size(), QSize(48, 48));
    EXPECT_EQ(icon.pixmap(48, 48).toImage(), QPixmap::fromImage(png).toImage());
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
