// When a tooltip shows and hides, the same on every backend: an untracked tip shows
// once the pointer rests on its tool, and hides after the show time, when the
// pointer leaves, a button goes down, the wheel turns, a key goes down or the tool
// hides; after that, resting on the tool shows it again.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "platform/Form.h"
#include "platform/ToolTip.h"
#include "tests/TestTime.h"
#include "tests/support/GuiDriver.h"

using platform::Control;
using platform::Form;

namespace {

class ToolTipTest : public ::testing::Test {
protected:
    void SetUp() override {
        form.setBounds(50, 50, 300, 200);
        ASSERT_TRUE(gui::showAndActivate(form));
        tool.setBounds(10, 10, 100, 30);
        tip.setShowDelay(0);
        // No hiding by time: what hides the tip is the input.
        tip.setShowTime(0);
        tip.setText("tip");
    }
    void hover() {
        gui::moveMouse(form, {5, 5});
        gui::moveMouse(tool, {10, 10});
    }

    Form form{nullptr};
    Control tool{&form};
    platform::ToolTip tip{tool};
};

struct Dismissal {
    const char* name;
    std::function<void(Form& form, Control& tool)> act;
};

void PrintTo(const Dismissal& dismissal, std::ostream* out) { *out << dismissal.name; }

class ToolTipDismissal : public ToolTipTest, public ::testing::WithParamInterface<Dismissal> {};

TEST_P(ToolTipDismissal, HidesTheTipAndRestingShowsItAgain) {
    hover();
    ASSERT_WAIT_UNTIL(tip.showing());
    GetParam().act(form, tool);
    WAIT_UNTIL(!tip.showing());
    tool.setVisible(true);
    hover();
    WAIT_UNTIL(tip.showing());
}

const Dismissal dismissals[] = {
    {"PointerLeaves",
     [](Form& form, Control&) {
         gui::moveMouse(form, {250, 150});
     }},
    {"ButtonGoesDown",
     [](Form&, Control& tool) {
         gui::mouseDown(tool, {10, 10});
         gui::mouseUp(tool, {10, 10});
     }},
    {"WheelTurns",
     [](Form&, Control& tool) {
         gui::turnWheel(tool, {10, 10}, 120);
     }},
    {"KeyGoesDown", [](Form&, Control& tool) { gui::pressKey(tool, 'A'); }},
    {"ToolHides", [](Form&, Control& tool) { tool.setVisible(false); }},
};

INSTANTIATE_TEST_SUITE_P(Input, ToolTipDismissal, ::testing::ValuesIn(dismissals),
                         [](const ::testing::TestParamInfo<Dismissal>& row) {
                             return std::string(row.param.name);
                         });

TEST_F(ToolTipTest, HidesAfterTheShowTimeWhileThePointerRests) {
    // Long enough to be seen showing on a loaded machine.
    tip.setShowTime(testtime::scaledMs(1000));
    hover();
    ASSERT_WAIT_UNTIL(tip.showing());
    WAIT_UNTIL(!tip.showing());
}

TEST_F(ToolTipTest, ATrackedTipShowsOnlyWhenTold) {
    tip.setTracking(true);
    hover();
    tip.trackPosition(200, 180);
    tip.trackActivate(true);
    ASSERT_WAIT_UNTIL(tip.showing());
    gui::moveMouse(form, {250, 150});
    gui::mouseDown(tool, {10, 10});
    gui::mouseUp(tool, {10, 10});
    gui::pumpEvents();
    EXPECT_TRUE(tip.showing()) << "the pointer leaving or a button does not hide a tracked tip";
    tip.trackActivate(false);
    WAIT_UNTIL(!tip.showing());
}

}  // namespace
