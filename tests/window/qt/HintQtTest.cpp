// The tooltip popup on Qt: the label that shows the default manager's look, a
// manager's balloon, width limit, margin and font, and a tracked tip's place.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <memory>

#include "elements/window/zoHintManager.h"
#include "platform/System.h"
#include "platform/qt/QtAccess.h"
#include "runtime/SchemeLink.h"
#include "tests/platform/qt/DrawnFamily.h"
#include "tests/support/GuiDriver.h"
#include "tests/window/HintFixture.h"

using platform::qt::widgetOf;

namespace {

using hintfixture::HintedWin;

// Qt::ToolTip is a window type made of several bits that it shares with plain windows and popups.
// The masked flags must therefore equal the whole constant; a test for nonzero would accept any
// visible top-level label. The result is null when no tip is up, so callers assert it first.
QLabel* visibleTip() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* label = qobject_cast<QLabel*>(widget);
        if (label != nullptr && label->isVisible() &&
            (label->windowFlags() & Qt::ToolTip) == Qt::ToolTip)
            return label;
    }
    return nullptr;
}

// The portable tests' form and hinted element (tests/window/HintFixture.h).
using HintQtTest = HintFixture;

// A null manager passed to attachHint selects the default look that the checks below describe.
TEST_F(HintQtTest, TheDefaultManagersTipIsARectangularLabelInTahoma) {
    HintedWin& win = make(platform::utf8ToCp1251("Подсказка"));
    win.attachHint(nullptr);
    ASSERT_NE(win.tool(), nullptr);
    ASSERT_NE(win.tool()->tip, nullptr);
    const platform::ToolTip& tip = *win.tool()->tip;
    hover();
    // The tip comes up through the event loop, so the label is looked for only after the wait;
    // before it, visibleTip() could return null.
    WAIT_UNTIL(tip.showing());
    QLabel* label = visibleTip();
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->text().contains(QString::fromUtf8("Подсказка")));
    EXPECT_EQ(drawnFamily(label->font()), drawnFamily("Tahoma"));
    // fontHeightFromPoints gives a negative height, while Qt's pixel size is positive, hence the
    // minus sign.
    EXPECT_EQ(label->font().pixelSize(), -fontHeightFromPoints(8));
    EXPECT_EQ(label->palette().color(QPalette::Window),
              QApplication::palette().color(QPalette::ToolTipBase));
    EXPECT_TRUE(label->mask().isEmpty()) << "rectangular";

    leave();
    WAIT_UNTIL(!tip.showing());
}

TEST_F(HintQtTest, AManagersBalloonWrapsWithinItsWidthAndMargin) {
    // The defaults go in first, so the values assigned after them are the ones in force when the
    // hint is attached.
    manager->setHintDefaults();
    manager->Rectangular = false;
    manager->MaxTipWidth = 60;
    manager->Margin = 4;
    manager->ShowDelay = 0;
    // Of this font only the bold style is checked below; the overlong face name must not keep the
    // tip from showing or the style from arriving.
    manager->Font =
        makeFontRec("A face name that is much longer than thirty-one", 10, fontBold, 0, 1);
    HintedWin& win = make("several words that will not fit on one line");
    win.attachHint(&manager->hintInterface());
    const platform::ToolTip& tip = *win.tool()->tip;
    hover();
    WAIT_UNTIL(tip.showing());
    QLabel* label = visibleTip();
    ASSERT_NE(label, nullptr);
    EXPECT_FALSE(label->mask().isEmpty()) << "a balloon";
    // The limit is for the whole label, so the margin of 4 on each side has to fit within the 60
    // pixels too.
    EXPECT_LE(label->width(), 60);
    EXPECT_TRUE(label->wordWrap());
    EXPECT_EQ(label->margin(), 4);
    EXPECT_TRUE(label->font().bold());
}

TEST_F(HintQtTest, ATrackedTipShowsJustBelowThePointer) {
    manager->setHintDefaults();
    manager->Tracking = true;
    HintedWin& win = make("tracked");
    win.attachHint(&manager->hintInterface());
    hover();
    WAIT_UNTIL(win.tool()->tip->showing());  // tracking shows it on trackOn
    // The event carries the local position (12, 14) and leaves the global one at (0, 0), so the
    // expected place follows from the local point mapped through the widget.
    QMouseEvent move(QEvent::MouseMove, QPointF(12, 14), QPointF(), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    // sendEvent delivers the move before it returns, so the tip's new place can be read without
    // another wait.
    QApplication::sendEvent(widgetOf(win.getControl()), &move);
    QLabel* label = visibleTip();
    ASSERT_NE(label, nullptr);
    // The tip keeps the pointer's x and lies 20 pixels lower: local (12, 14) becomes local (12,
    // 34), then screen coordinates.
    EXPECT_EQ(label->pos(), widgetOf(win.getControl())->mapToGlobal(QPoint(12, 14 + 20)))
        << "just below the tracked point";
}

}  // namespace
