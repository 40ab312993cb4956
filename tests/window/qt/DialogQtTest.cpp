// The save dialog and the message box on Qt's own widgets: the dialog is Qt's
// (not the desktop's) and shows the filters with their patterns while it answers
// the descriptions alone; the message box shows plain text with the OK button.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>

#include "elements/window/zoSDialog.h"
#include "platform/MessageBox.h"
#include "runtime/SchemeLink.h"
#include "tests/support/GuiDriver.h"
#include "tests/window/FormFixture.h"

namespace {

using DialogQtTest = FormFixture;

// The Qt widget of the dialog or box a step of ModalAnswers is answering.
template <class Widget>
Widget* activeModal() {
    return qobject_cast<Widget*>(QApplication::activeModalWidget());
}

TEST_F(DialogQtTest, TheFileDialogIsQtsOwnWithTheFiltersPatterns) {
    TZOSDialog element;
    element.Filter = "Text|*.txt;*.hex|All|*.*";
    gui::ModalAnswers driver;
    driver.onSaveDialog([](gui::SaveDialogView& view) {
        QFileDialog* dialog = activeModal<QFileDialog>();
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(dialog->testOption(QFileDialog::DontUseNativeDialog));
        EXPECT_EQ(dialog->nameFilters(), (QStringList{"Text (*.txt *.hex)", "All (*)"}));
        // The dialog shows (and answers) the descriptions alone.
        EXPECT_EQ(dialog->selectedNameFilter(), "Text");
        view.cancel();
    });
    TData data;
    fireCopy(makePoint<&TZOSDialog::workExecute>(0, &element), data);
    ASSERT_TRUE(driver.done());

    TZOSDialog plain;  // the filters are the dialog's from when it is made
    plain.Filter = "All|*.*";
    driver.onSaveDialog([](gui::SaveDialogView& view) {
        QFileDialog* dialog = activeModal<QFileDialog>();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->nameFilters(), QStringList{"All (*)"});
        view.cancel();
    });
    fireCopy(makePoint<&TZOSDialog::workExecute>(0, &plain), data);
}

TEST_F(DialogQtTest, TheMessageBoxShowsPlainTextWithTheOkButton) {
    gui::ModalAnswers driver;
    driver.onMessageBox([](gui::MessageBoxView& view) {
        QMessageBox* box = activeModal<QMessageBox>();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->textFormat(), Qt::PlainText) << "a path is not markup";
        EXPECT_EQ(box->standardButtons(), QMessageBox::Ok);
        view.press(gui::MessageBoxView::Button::ok);
    });
    platform::messageBox(form->getControl()->handle(), "/tmp/<a>.txt", "Plinto Info");
}

}  // namespace
