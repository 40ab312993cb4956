// How the form element's settings show on Qt's windows: the window icon, the
// window flags of each border style, and the window's opacity.
#include <gtest/gtest.h>

#include <QWidget>
#include <memory>

#include "elements/window/zoMainForm.h"
#include "platform/qt/QtAccess.h"
#include "runtime/Share.h"
#include "tests/support/GuiDriver.h"

using platform::qt::widgetOf;

namespace {

class MainFormQtTest : public ::testing::Test {
protected:
    // The dispatchers are installed before the form is made. Border style 2 is the starting state
    // of each test.
    void SetUp() override {
        installDispatchers();
        form = std::make_unique<TZOMainForm>(nullptr);
        form->Width = 375;
        form->Height = 260;
        form->setCaption("Form under test");
        form->setBorderStyle(2);
    }
    // A reset of an already empty pointer does nothing, so a test may destroy its form itself.
    void TearDown() override { form.reset(); }
    // The widget is looked up on each call, so the result is right even after a test replaces the
    // form.
    QWidget* window() const { return widgetOf(form->form()); }
    std::unique_ptr<TZOMainForm> form;
};

TEST_F(MainFormQtTest, TheIconIsTheWindowsIcon) {
    form->setIcon(gui::testIcon());
    EXPECT_FALSE(window()->windowIcon().isNull());
}

TEST_F(MainFormQtTest, BorderStylesGiveTheWindowFlagsAndOutOfRangeChangesNone) {
    struct Row {
        std::int32_t value;
        bool frameless, tool;
    };
    const Row rows[] = {{0, true, false}, {1, false, false}, {2, false, false}, {4, false, true},
                        {6, true, false}, {8, true, false},  {9, true, false}};
    for (const Row& row : rows) {
        form->setBorderStyle(row.value);
        // Frameless is a single hint bit, but Tool is a window type sharing bits with others, so
        // the type is cut out with the mask and compared whole.
        const Qt::WindowFlags flags = window()->windowFlags();
        EXPECT_EQ((flags & Qt::FramelessWindowHint) != 0, row.frameless) << row.value;
        EXPECT_EQ((flags & Qt::WindowType_Mask) == Qt::Tool, row.tool) << row.value;
    }
    // The reference flags are taken at style 2; without this step they would be those of the
    // table's last row.
    form->setBorderStyle(2);
    const Qt::WindowFlags flags = window()->windowFlags();
    for (const std::int32_t ignored : {12, 10, -1}) {
        form->setBorderStyle(ignored);
        EXPECT_EQ(window()->windowFlags(), flags);
    }
}

TEST_F(MainFormQtTest, AlphaBlendIsTheWindowsOpacity) {
    // The value is assigned before init(), after which 128 of 255 must read as an opacity of about
    // 0.502.
    form->AlphaBlend = 128;
    form->init();
    EXPECT_NEAR(window()->windowOpacity(), 128.0 / 255.0, 1e-9);
    // The first form is gone before the second is made. The second leaves AlphaBlend untouched and
    // must be fully opaque.
    form.reset();
    form = std::make_unique<TZOMainForm>(nullptr);
    form->init();
    EXPECT_EQ(window()->windowOpacity(), 1.0);
}

}  // namespace
