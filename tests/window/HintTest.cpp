// Tooltips through the hint manager: the default manager's look and delays on a
// real popup, balloon and width limit, tracking, and elements without a hint. How
// the popup looks on Qt is in qt/HintQtTest.cpp.
#include <gtest/gtest.h>

#include <memory>

#include "elements/window/zoHintManager.h"
#include "platform/System.h"
#include "runtime/SchemeLink.h"
#include "tests/support/GuiDriver.h"
#include "tests/window/HintFixture.h"
#include "tests/window/Probes.h"

namespace {

using HintTest = HintFixture;
using hintfixture::CountingInterface;
using hintfixture::HintedWin;

// A null argument makes attachHint use the default manager, so every value below is that manager's
// setting. The tool holds a pointer to the element's Hint, so the element has to outlive its tool.
TEST_F(HintTest, AHintGetsATooltipWithTheDefaultManagersTextFontAndDelay) {
    HintedWin& win = make(platform::utf8ToCp1251("Подсказка"));
    win.attachHint(nullptr);
    ASSERT_NE(win.tool(), nullptr);
    ASSERT_NE(win.tool()->tip, nullptr);
    const platform::ToolTip& tip = *win.tool()->tip;
    EXPECT_EQ(win.tool()->flags, 0x111u);
    EXPECT_EQ(win.tool()->window, win.getControl()->handle());
    EXPECT_EQ(win.tool()->text, &win.Hint) << "the text is the element's own";
    EXPECT_EQ(tip.text(), win.Hint);
    EXPECT_EQ(tip.font().name, "Tahoma");
    EXPECT_EQ(tip.font().height, fontHeightFromPoints(8));
    EXPECT_EQ(tip.showDelay(), 500);
    EXPECT_EQ(tip.showTime(), 5000);
    EXPECT_FALSE(tip.balloon());
    EXPECT_EQ(tip.backColor(), 0xFF000018u);
    EXPECT_EQ(tip.textColor(), 0xFF000017u);

    hover();
    // `tip` refers into the tool the element holds, so each poll reads the live popup, and the
    // element must exist until the last wait ends.
    WAIT_UNTIL(tip.showing());
    leave();
    WAIT_UNTIL(!tip.showing());
}

TEST_F(HintTest, AManagersOwnLookIsUsed) {
    manager->setHintDefaults();
    manager->Rectangular = false;
    manager->MaxTipWidth = 60;
    manager->Margin = 4;
    manager->ShowDelay = 0;
    // The name is longer than the 31 characters a font record keeps: "A face name that is much
    // longer" is exactly 31, and " than thirty-one" is cut off.
    manager->Font =
        makeFontRec("A face name that is much longer than thirty-one", 10, fontBold, 0, 1);
    HintedWin& win = make("several words that will not fit on one line");
    win.attachHint(&manager->hintInterface());
    const platform::ToolTip& tip = *win.tool()->tip;
    EXPECT_EQ(tip.font().name, "A face name that is much longer");
    EXPECT_EQ(tip.font().name.size(), 31u);
    EXPECT_EQ(tip.font().style, fontBold);
    EXPECT_TRUE(tip.balloon());
    EXPECT_EQ(tip.maxWidth(), 60);
    EXPECT_EQ(tip.margin(), 4);
    hover();
    WAIT_UNTIL(tip.showing());
}

TEST_F(HintTest, AnEmptyHintCreatesNothingAndDestroysNothing) {
    counting = std::make_unique<CountingInterface>(defaultHintManager);
    // A copy by value, because the next line overwrites the shared default manager's record. The
    // counter forwards to the manager's methods directly, not through that record, so the swap
    // causes no recursion.
    const THintInterface original = defaultHintManager->hintInterface();
    defaultHintManager->hintInterface() = counting->record;
    HintedWin& win = make("");
    win.attachHint(nullptr);
    EXPECT_EQ(win.tool(), nullptr);
    // Destroyed while the counting record is still installed, so a destroyTool call would be
    // counted. The record is put back before the checks, since later tests use the same default
    // manager.
    element.reset();
    defaultHintManager->hintInterface() = original;
    EXPECT_EQ(counting->created, 0);
    EXPECT_EQ(counting->destroyed, 0);
}

TEST_F(HintTest, AGivenInterfaceFollowsThePointerAndTracks) {
    manager->setHintDefaults();
    manager->Tracking = true;
    // The record is bound to this counter's address and forwards to `manager`, so both must
    // outlive the element; TearDown resets the element first.
    counting = std::make_unique<CountingInterface>(manager.get());
    HintedWin& win = make("");
    probes::IndexedRecorder rec;
    link<&probes::IndexedRecorder::work>(win.eventMouseEnter, &rec, 1);
    link<&probes::IndexedRecorder::work>(win.eventMouseLeave, &rec, 2);
    win.attachHint(&counting->record);
    EXPECT_EQ(counting->created, 1) << "an explicit manager makes a tool even without a hint";
    // The text is set once while the hint is empty and again after it changes, so the tool has to
    // accept both.
    manager->setToolText(win.tool(), &win.Hint);
    win.Hint = "tracked";
    manager->setToolText(win.tool(), &win.Hint);

    hover();
    WAIT_UNTIL(rec.count(1) == 1);
    EXPECT_GE(counting->tracksOn, 1);
    WAIT_UNTIL(win.tool()->tip->showing());  // tracking shows it on trackOn
    // The count is taken after hover(), which may already have caused moves; the step from {10,
    // 10} to {12, 14} must add at least one.
    const int movesBefore = counting->moves;
    gui::moveMouse(*win.getControl(), {12, 14});
    EXPECT_GT(counting->moves, movesBefore);

    leave();
    WAIT_UNTIL(rec.count(2) == 1);
    EXPECT_GE(counting->tracksOff, 1);
    EXPECT_FALSE(win.tool()->tip->showing());
    // Reset by hand, ahead of TearDown, so that the tool's destruction can be counted here.
    element.reset();
    EXPECT_EQ(counting->destroyed, 1);
}

}  // namespace
