// Forms on Qt's top-level widgets: how translucency and the frame's style bits
// show as Qt's window opacity and window flags.
#include <gtest/gtest.h>

#include <QWidget>

#include "platform/Form.h"
#include "platform/qt/QtAccess.h"

using platform::Form;
using platform::qt::widgetOf;

namespace {

// The widget is read back straight after each setter and the form is never shown, so the checks
// cover what Qt was told, not what a window manager makes of it.
TEST(FormQtTest, TranslucencyAndFrameFlags) {
    Form form(nullptr);
    form.setAlphaBlend(128);
    // Alpha runs to 255 and Qt's opacity to 1.0, so 128 becomes about 0.502.
    EXPECT_NEAR(widgetOf(form)->windowOpacity(), 128.0 / 255.0, 1e-9);
    form.setAlphaBlend(255);
    EXPECT_EQ(widgetOf(form)->windowOpacity(), 1.0);

    using namespace platform;
    form.setStyle(ws::caption | ws::sysMenu | ws::thickFrame | ws::minimizeBox | ws::maximizeBox);
    Qt::WindowFlags flags = widgetOf(form)->windowFlags();
    EXPECT_TRUE(flags & Qt::WindowTitleHint);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(flags & Qt::FramelessWindowHint);

    form.setStyle(0);
    EXPECT_TRUE(widgetOf(form)->windowFlags() & Qt::FramelessWindowHint);

    form.setStyle(ws::caption);
    form.setExStyle(wsEx::toolWindow);
    // The window type is a number within the mask, not a single bit: Qt::Tool shares bits with
    // other types, so it has to be masked out and compared whole.
    EXPECT_EQ(widgetOf(form)->windowFlags() & Qt::WindowType_Mask, Qt::Tool);
}

}  // namespace
