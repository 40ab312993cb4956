// Tooltips through the hint manager: the default manager's look and delays on a
// real popup, balloon and width limit, tracking, and elements without a hint. How
// the popup looks on Qt is in qt/HintQtTest.cpp.
#include <gtest/gtest.h>

#include <memory>

#include "elements/window/zoHintManager.h"
#include "elements/window/zoMainForm.h"
#include "platform/System.h"
#include "runtime/SchemeLink.h"
#include "tests/support/GuiDriver.h"
#include "tests/window/Probes.h"

using probes::ProbeWin;

namespace {

// A window element that shows its tool.
class HintedWin : public ProbeWin {
public:
    using ProbeWin::ProbeWin;
    TToolRec* tool() const { return tooltip; }
};

// Counts the operations of a hint interface and hands them on to a manager.
struct CountingInterface {
    TZOHintManager* manager = nullptr;
    int created = 0, destroyed = 0, tracksOn = 0, tracksOff = 0, moves = 0;
    THintInterface record;
    explicit CountingInterface(TZOHintManager* m) : manager(m) {
        record = m->hintInterface();
        record.createTool = platform::bind<&CountingInterface::create>(this);
        record.destroyTool = platform::bind<&CountingInterface::destroy>(this);
        record.trackOn = platform::bind<&CountingInterface::on>(this);
        record.trackOff = platform::bind<&CountingInterface::off>(this);
        record.trackMove = platform::bind<&CountingInterface::move>(this);
    }
    TToolRec* create(TWindowHandle window) {
        ++created;
        return manager->createTool(window);
    }
    void destroy(TToolRec* tool) {
        ++destroyed;
        manager->destroyTool(tool);
    }
    void on(TToolRec* tool) {
        ++tracksOn;
        manager->trackOn(tool);
    }
    void off(TToolRec* tool) {
        ++tracksOff;
        manager->trackOff(tool);
    }
    void move(TToolRec* tool, std::int32_t x, std::int32_t y) {
        ++moves;
        manager->trackMove(tool, x, y);
    }
};

class HintTest : public ::testing::Test {
protected:
    void SetUp() override {
        installDispatchers();
        form = std::make_unique<TZOMainForm>(nullptr);
        form->Width = 300;
        form->Height = 200;
        form->init();
        form->getControl()->setVisible(true);
        ASSERT_TRUE(gui::waitShown(*form->form()));
    }
    void TearDown() override {
        element.reset();
        form.reset();
    }
    HintedWin& make(const std::string& hint) {
        element = std::make_unique<HintedWin>(form->getControl());
        element->Hint = hint;
        element->Left = 20;
        element->Top = 20;
        element->Width = 80;
        element->Height = 30;
        element->init();
        return *element;
    }
    void hover() {
        gui::moveMouse(*form->getControl(), {5, 5});
        gui::moveMouse(*element->getControl(), {10, 10});
    }
    void leave() { gui::moveMouse(*form->getControl(), {250, 150}); }

    // Declared before the element: a manager outlives the tools it made.
    std::unique_ptr<TZOHintManager> manager = std::make_unique<TZOHintManager>();
    std::unique_ptr<CountingInterface> counting;
    std::unique_ptr<TZOMainForm> form;
    std::unique_ptr<HintedWin> element;
};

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
    const THintInterface original = defaultHintManager->hintInterface();
    defaultHintManager->hintInterface() = counting->record;
    HintedWin& win = make("");
    win.attachHint(nullptr);
    EXPECT_EQ(win.tool(), nullptr);
    element.reset();
    defaultHintManager->hintInterface() = original;
    EXPECT_EQ(counting->created, 0);
    EXPECT_EQ(counting->destroyed, 0);
}

TEST_F(HintTest, AGivenInterfaceFollowsThePointerAndTracks) {
    manager->setHintDefaults();
    manager->Tracking = true;
    counting = std::make_unique<CountingInterface>(manager.get());
    HintedWin& win = make("");
    probes::IndexedRecorder rec;
    link<&probes::IndexedRecorder::work>(win.eventMouseEnter, &rec, 1);
    link<&probes::IndexedRecorder::work>(win.eventMouseLeave, &rec, 2);
    win.attachHint(&counting->record);
    EXPECT_EQ(counting->created, 1) << "an explicit manager makes a tool even without a hint";
    manager->setToolText(win.tool(), &win.Hint);
    win.Hint = "tracked";
    manager->setToolText(win.tool(), &win.Hint);

    hover();
    WAIT_UNTIL(rec.count(1) == 1);
    EXPECT_GE(counting->tracksOn, 1);
    WAIT_UNTIL(win.tool()->tip->showing());  // tracking shows it on trackOn
    const int movesBefore = counting->moves;
    gui::moveMouse(*win.getControl(), {12, 14});
    EXPECT_GT(counting->moves, movesBefore);

    leave();
    WAIT_UNTIL(rec.count(2) == 1);
    EXPECT_GE(counting->tracksOff, 1);
    EXPECT_FALSE(win.tool()->tip->showing());
    element.reset();
    EXPECT_EQ(counting->destroyed, 1);
}

}  // namespace
