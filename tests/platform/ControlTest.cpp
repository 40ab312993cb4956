// Controls through the GUI test driver: key filters with virtual-key codes and code
// page 1251 characters, mouse records, the message hook chain with size
// negotiation, posted messages, docking, tab order and destruction with the
// children. What only concerns the Qt widgets is in qt/ControlQtTest.cpp.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/Edit.h"
#include "platform/Form.h"
#include "tests/platform/ControlLog.h"
#include "tests/support/GuiDriver.h"

using platform::Control;
using platform::Edit;
using platform::Form;
using platform::Rect;
using probes::Log;

namespace {

// Drives real controls on a shown, active form through the GUI driver and compares the outcome
// with exact expected values. The fixture makes a form before each test and destroys it
// afterwards; a test puts controls on it, often attaches a Log or a HookProbe, sends input or
// calls the control, and then checks the recorded order or the control's state. Effects that may
// arrive only with later events, such as painting, pointer crossings and posted messages, are
// awaited with WAIT_UNTIL.
class ShownForm : public ::testing::Test {
protected:
    // A fatal assertion in here makes GoogleTest skip the test body, which could not get its keys
    // without an active window; TearDown still runs.
    void SetUp() override {
        form = std::make_unique<Form>(nullptr);
        form->setBounds(50, 50, 320, 240);
        // Keys go to the focused control of the active window.
        ASSERT_TRUE(gui::showAndActivate(*form));
    }
    // The test body has returned by now, so controls on its stack are already gone; the form takes
    // any remaining children with it.
    void TearDown() override { form.reset(); }
    std::unique_ptr<Form> form;
};

// ---------------------------------------------------------------------------
// Keys

struct KeyCase {
    // Becomes the last part of the test's name through the lambda under the table, so it must be
    // unique there and hold only characters GoogleTest accepts in a name.
    const char* name;
    std::int32_t virtualKey;
    std::uint32_t shift;
    int character;  // -1: none
};

class KeyCodes : public ShownForm, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeyCodes, KeyDownCarriesTheVirtualKeyAndTheCharacterFollows) {
    const KeyCase& c = GetParam();
    Edit edit(form.get(), false);
    edit.setBounds(10, 10, 100, 20);
    Log log;
    log.attach(edit);
    edit.setFocus();
    gui::pressKey(edit, c.virtualKey, c.shift);
    // For the CtrlA row this gives "down 65 8", "char 1" and "up 65", because the Control flag is
    // 8.
    std::vector<std::string> expected = {"down " + std::to_string(c.virtualKey) + " " +
                                         std::to_string(c.shift)};
    if (c.character >= 0) expected.push_back("char " + std::to_string(c.character));
    expected.push_back("up " + std::to_string(c.virtualKey));
    // The driver presses and releases the modifier keys around the key itself.
    std::vector<std::string> seen;
    // rfind with position 0 is a starts-with test. It drops Shift (16) and Control (17), but also
    // any code whose decimal form begins that way, such as 160; a table row with such a key would
    // lose its own entries here.
    for (const std::string& entry : log.entries)
        if (entry.rfind("down 16", 0) != 0 && entry.rfind("down 17", 0) != 0 &&
            entry.rfind("up 16", 0) != 0 && entry.rfind("up 17", 0) != 0)
            seen.push_back(entry);
    EXPECT_EQ(seen, expected);
}

// A row with -1 demands that no character entry appears between down and up. Backspace and Escape
// do have one, 8 and 27, while Delete has none.
INSTANTIATE_TEST_SUITE_P(
    Table, KeyCodes,
    ::testing::Values(
        // Ctrl with a letter types the letter's control character (Ctrl+A is 1).
        KeyCase{"Enter", platform::vk::enter, 0, 13}, KeyCase{"LetterA", 'A', 0, 'a'},
        KeyCase{"CtrlA", 'A', platform::keyControl, 1},
        KeyCase{"CtrlZ", 'Z', platform::keyControl, 26}, KeyCase{"Digit7", '7', 0, '7'},
        KeyCase{"Keypad7", 0x67, 0, '7'}, KeyCase{"F1", platform::vk::f1, 0, -1},
        KeyCase{"Delete", platform::vk::del, 0, -1}, KeyCase{"Left", platform::vk::left, 0, -1},
        KeyCase{"Backspace", platform::vk::back, 0, 8},
        KeyCase{"Escape", platform::vk::escape, 0, 27}, KeyCase{"Minus", 0xBD, 0, '-'}),
    [](const ::testing::TestParamInfo<KeyCase>& row) { return std::string(row.param.name); });

TEST_F(ShownForm, FilteredCharactersDecideWhatTheControlReceives) {
    Edit edit(form.get(), false);
    Log log;
    log.attach(edit);
    edit.setFocus();

    log.swallowChar = 'x';
    gui::typeText(edit, "axb");
    EXPECT_EQ(gui::shownText(edit), "ab") << "a swallowed character never reaches the control";

    log.swallowChar = 0;
    log.replaceChar = 'z';
    // Without Shift this key types a small q; the filter turns it into z, which lands at the caret
    // behind "ab".
    gui::pressKey(edit, 'Q');
    EXPECT_EQ(gui::shownText(edit), "abz") << "a changed character is what the control gets";

    log.replaceChar = 0;
    log.swallowKey = 'C';
    // Drops the entries of the earlier keys, so that the exact comparison below covers this one
    // key press.
    log.entries.clear();
    gui::pressKey(edit, 'C');
    EXPECT_EQ(gui::shownText(edit), "abz") << "a swallowed key-down keeps its character out";
    EXPECT_EQ(log.entries, (std::vector<std::string>{"down 67 0", "char 99", "up 67"}))
        << "the character filter still sees the character of a swallowed key";
}

// Reads the field's text at each change notification.
struct TextReads {
    std::vector<std::string> seen;
    // The cast is unchecked, so this handler may be bound only to the onChange of an Edit.
    void changed(Control* sender) { seen.push_back(static_cast<Edit*>(sender)->text()); }
};

TEST_F(ShownForm, EveryReadOfAFieldsTextFollowsItsLastChange) {
    Edit edit(form.get(), false);
    edit.setBounds(10, 10, 100, 20);
    TextReads reads;
    edit.onChange = platform::bind<&TextReads::changed>(&reads);
    edit.setFocus();
    edit.setText("12");
    EXPECT_EQ(edit.text(), "12");
    EXPECT_EQ(edit.text(), "12") << "read twice without a change between";
    gui::typeText(edit, "3");  // the set left the caret at the start
    EXPECT_EQ(edit.text(), "312") << "the user's change, after the field was read";
    // The caret stands behind the typed 3. Backspace removes that 3 and leaves "12"; Delete then
    // removes the 1 after the caret and leaves "2". Each step is a notification of its own in the
    // list below.
    gui::pressKey(edit, platform::vk::back);
    gui::pressKey(edit, platform::vk::del);
    EXPECT_EQ(edit.text(), "2");
    edit.setText("\xC6\xE0\xF0");  // Cyrillic, code page 1251
    EXPECT_EQ(edit.text(), "\xC6\xE0\xF0");
    gui::typeText(edit, "4");
    EXPECT_EQ(edit.text(), "4\xC6\xE0\xF0");
    EXPECT_EQ(reads.seen,
              (std::vector<std::string>{"12", "312", "12", "2", "\xC6\xE0\xF0", "4\xC6\xE0\xF0"}))
        << "each notification reads the text it announces";
}

TEST_F(ShownForm, AKeyIgnoredByTheChildIsNotOfferedToTheParentAgain) {
    Edit edit(form.get(), false);
    Log childLog;
    Log formLog;
    childLog.attach(edit);
    formLog.attach(*form);
    edit.setFocus();
    // A text field ignores F5; the toolkit may hand an ignored key on to the parent.
    gui::pressKey(edit, 0x74);
    EXPECT_EQ(childLog.entries, (std::vector<std::string>{"down 116 0", "up 116"}));
    EXPECT_TRUE(formLog.entries.empty()) << ::testing::PrintToString(formLog.entries);
}

TEST_F(ShownForm, KeysTheFiltersLeaveAloneReachTheControlOnce) {
    Edit edit(form.get(), false);
    Log log;
    log.attach(edit);
    edit.setFocus();
    gui::typeText(edit, "1a");
    // Backspace takes the a away and Left puts the caret before the 1, so the 2 typed next gives
    // "21". A key delivered twice would change both this text and the log.
    gui::pressKey(edit, platform::vk::back);
    gui::pressKey(edit, platform::vk::left);
    gui::pressKey(edit, '2');
    EXPECT_EQ(gui::shownText(edit), "21");
    EXPECT_EQ(log.entries,
              (std::vector<std::string>{"down 49 0", "char 49", "up 49", "down 65 0", "char 97",
                                        "up 65", "down 8 0", "char 8", "up 8", "down 37 0", "up 37",
                                        "down 50 0", "char 50", "up 50"}));
}

TEST_F(ShownForm, TabMovesTheFocusOnlyWhenTheFormNavigates) {
    Edit a(form.get(), false);
    Edit b(form.get(), false);
    Edit c(form.get(), false);
    Edit d(form.get(), false);
    c.setTabOrder(0);  // order: c a b d
    // Leaving the tab stops does not take b out of the order: it keeps place 2, and d still
    // answers 3.
    b.setTabStop(false);
    EXPECT_EQ(c.tabOrder(), 0);
    EXPECT_EQ(a.tabOrder(), 1);
    EXPECT_EQ(d.tabOrder(), 3);

    c.setFocus();
    gui::pressKey(c, platform::vk::tab);
    EXPECT_TRUE(c.hasFocus()) << "no navigation until the form tabulates";

    form->setTabulate(true);
    gui::pressKey(c, platform::vk::tab);
    EXPECT_TRUE(a.hasFocus());
    gui::pressKey(a, platform::vk::tab);
    EXPECT_TRUE(d.hasFocus()) << "b is not a tab stop";
    gui::pressKey(d, platform::vk::tab);
    EXPECT_TRUE(c.hasFocus()) << "the order wraps around";
    gui::pressKey(c, platform::vk::tab, platform::keyShift);
    EXPECT_TRUE(d.hasFocus()) << "Shift+Tab goes back";
    d.setVisible(false);
    // Going back from c wraps to d, which is hidden, then meets b, which is no tab stop, and so
    // ends at a.
    gui::pressKey(c, platform::vk::tab, platform::keyShift);
    EXPECT_TRUE(a.hasFocus()) << "a hidden control is skipped";
}

// ---------------------------------------------------------------------------
// Mouse

TEST_F(ShownForm, MouseRecordsCarryButtonKeyWordAndPosition) {
    Control panel(form.get());
    panel.setBounds(20, 30, 100, 50);
    Log log;
    log.attach(panel);

    // An entry holds the button and then the key word, which adds up what is held: left button 1
    // and Shift 4 make 5, and further down right button 2 and Control 8 make 10.
    gui::mouseDown(panel, {7, 9}, platform::buttonLeft, platform::keyShift);
    EXPECT_EQ(log.entries.back(), "mdown 1 5");
    EXPECT_EQ(log.lastMouse.x, 7);
    EXPECT_EQ(log.lastMouse.y, 9);
    gui::mouseUp(panel, {7, 9}, platform::buttonLeft, platform::keyShift);
    EXPECT_EQ(log.entries.back(), "mup 1 4") << "the released button is no longer held";
    gui::mouseDown(panel, {1, 1}, platform::buttonRight, platform::keyControl);
    EXPECT_EQ(log.entries.back(), "mdown 2 10");
    gui::mouseUp(panel, {1, 1}, platform::buttonRight);
    gui::mouseDown(panel, {1, 1}, platform::buttonMiddle, platform::keyAlt);
    EXPECT_EQ(log.entries.back(), "mdown 3 48");
    gui::mouseUp(panel, {1, 1}, platform::buttonMiddle);
    // The double click is looked for anywhere in the log, because other entries, such as the final
    // release, may come after it.
    gui::doubleClick(panel, {2, 2});
    EXPECT_NE(std::find(log.entries.begin(), log.entries.end(), "dbl 1 1"), log.entries.end());

    // A move has no button of its own, hence the 0; the held left button shows only in the key
    // word.
    gui::moveMouse(panel, {3, 4}, platform::keyLeftButton | platform::keyShift);
    EXPECT_EQ(log.entries.back(), "mmove 0 5");

    gui::turnWheel(panel, {3, 4}, -120, platform::keyControl);
    // The turn is stored in 16 bits as two's complement: 65536 - 120 = 65416 = 0xFF88. A reader
    // has to take the high half as a signed 16-bit number to get the direction back.
    EXPECT_EQ(log.lastMouse.keys >> 16, 0xFF88u) << "-120 in the high 16 bits";
    EXPECT_EQ(log.lastMouse.keys & 0xFFFF, 8u);
}

TEST_F(ShownForm, ChildMouseInputStaysWithTheChild) {
    Control panel(form.get());
    panel.setBounds(20, 30, 100, 50);
    Log childLog;
    Log formLog;
    childLog.attach(panel);
    formLog.attach(*form);
    gui::click(panel, {5, 5});
    // A real pointer (the browser's) crosses into the form and the child on its way;
    // the crossings are not the click's input.
    const auto input = [](std::vector<std::string> entries) {
        std::erase_if(entries, [](const std::string& e) { return e == "enter" || e == "leave"; });
        return entries;
    };
    EXPECT_EQ(input(childLog.entries), (std::vector<std::string>{"mdown 1 1", "mup 1 0"}));
    EXPECT_TRUE(input(formLog.entries).empty()) << ::testing::PrintToString(formLog.entries);
}

TEST_F(ShownForm, PointerEnterAndLeave) {
    Control panel(form.get());
    panel.setBounds(20, 30, 100, 50);
    Log log;
    log.attach(panel);
    // Puts the pointer on the form outside the panel first, so that the next move really crosses
    // the panel's edge. The point (300, 200) used later is outside as well, since the panel ends
    // at (120, 80).
    gui::moveMouse(*form, {5, 5});
    gui::moveMouse(panel, {10, 10});
    WAIT_UNTIL(std::find(log.entries.begin(), log.entries.end(), "enter") != log.entries.end());
    gui::moveMouse(*form, {300, 200});
    WAIT_UNTIL(std::find(log.entries.begin(), log.entries.end(), "leave") != log.entries.end());
}

// ---------------------------------------------------------------------------
// Message hooks

struct HookProbe {
    HookProbe(std::vector<std::uint32_t>* t, std::uint32_t m) : trace(t), mark(m) {}
    // Owned by the test and shared by its probes, so that one list shows the order in which the
    // hooks ran.
    std::vector<std::uint32_t>* trace;
    std::uint32_t mark;
    // The hook that was in place before install; messages this probe does not handle go on to it.
    platform::MessageHook saved;
    bool handle = false;
    std::int32_t widthAnswer = -1;  // >= 0: a pending size gets this width

    std::int32_t hook(platform::Message& message, std::intptr_t& result) {
        // The mark goes above the low 16 bits and the kind into them, so probe 2 records 0x20000 +
        // kind. The two stay separable only while kinds are below 0x10000.
        trace->push_back(mark * 0x10000 + message.kind);
        // The payload is a WindowPos for this kind of message alone, so the kind must be tested
        // before the cast.
        if (message.kind == platform::msg::windowPosChanging && widthAnswer >= 0)
            static_cast<platform::WindowPos*>(message.payload)->cx = widthAnswer;
        // Returning 1 with the result filled in ends the chain, and the saved hook is not called.
        if (handle) {
            result = static_cast<std::intptr_t>(mark);
            return 1;
        }
        return platform::callHook(saved, message, result);
    }
    void install(Control& control) {
        // The old hook must be read before it is replaced. In the other order the probe would save
        // itself, and every message it passes on would recurse without end.
        saved = control.messageHook();
        control.setMessageHook(platform::bindMethod<&HookProbe::hook>(this));
    }
};

TEST_F(ShownForm, HooksChainToTheHookTheyReplaced) {
    Control panel(form.get());
    std::vector<std::uint32_t> trace;
    HookProbe first(&trace, 1);
    HookProbe second(&trace, 2);
    first.install(panel);
    // Installed last, so it runs first and has the first probe as its saved hook; hence 2 before 1
    // in the trace.
    second.install(panel);
    const std::uint32_t kind = platform::registerMessage("probe message");
    panel.sendMessage(kind, 0, 0);
    EXPECT_EQ(trace, (std::vector<std::uint32_t>{0x20000 + kind, 0x10000 + kind}));

    trace.clear();
    // The second probe still passes the message on. The first one answers with its mark, 1, and
    // that result travels back through the second to sendMessage.
    first.handle = true;
    EXPECT_EQ(panel.sendMessage(kind, 0, 0), 1) << "the answer of the hook that handled it";
}

TEST_F(ShownForm, SizesSetThroughTheControlAreNegotiatedFirst) {
    Control panel(form.get());
    panel.setBounds(10, 10, 100, 40);
    std::vector<std::uint32_t> trace;
    HookProbe probe(&trace, 1);
    probe.install(panel);
    // Set after the first setBounds, so only the next one is changed: 150 by 70 is asked for and
    // 60 by 70 applied, as the hook rewrites nothing but cx.
    probe.widthAnswer = 60;
    panel.setBounds(10, 10, 150, 70);
    EXPECT_EQ(panel.width(), 60) << "the hook's answer is applied";
    EXPECT_EQ(panel.height(), 70);
    EXPECT_EQ(panel.left(), 10);
    EXPECT_EQ(panel.top(), 10);
}

TEST_F(ShownForm, RegisteredMessagesArePostedAndDelivered) {
    const std::uint32_t inner = platform::registerMessage("inner message");
    EXPECT_GE(inner, platform::msg::firstRegistered);
    EXPECT_EQ(platform::registerMessage("inner message"), inner);
    EXPECT_NE(platform::registerMessage("another message"), inner);

    auto panel = std::make_unique<Control>(form.get());
    std::vector<std::uint32_t> trace;
    // With mark 0 a trace entry is the bare message kind, so it can be compared with the
    // registered number directly.
    HookProbe probe(&trace, 0);
    probe.install(*panel);
    EXPECT_TRUE(platform::postMessage(panel->handle(), inner, 0, 0));
    EXPECT_TRUE(trace.empty()) << "posted, not sent";
    WAIT_UNTIL((trace.size()) == (1u));
    EXPECT_EQ(trace[0], inner);

    // A message to a control that goes before the message is delivered is dropped.
    EXPECT_TRUE(platform::postMessage(panel->handle(), inner, 0, 0));
    // The handle is copied while the control still exists, for it is needed after the reset.
    const TWindowHandle gone = panel->handle();
    panel.reset();
    // No value is compared for this step; the queue only has to get past the message meant for the
    // destroyed control.
    gui::pumpEvents();
    EXPECT_FALSE(platform::postMessage(gone, inner, 0, 0));
}

// ---------------------------------------------------------------------------
// Docking

TEST_F(ShownForm, DockedChildrenAreLaidOutInThreePasses) {
    Control host(form.get());
    host.setBounds(0, 0, 300, 200);
    // This is also the creation order. Left is made before top2 and yet starts below it, because
    // top and bottom take their strips first, then left and right, and fill gets what remains.
    Control top1(&host), left(&host), bottom(&host), fill(&host), right(&host), top2(&host);
    // Only the size across the docking edge survives: top1 keeps its height of 20, while its width
    // of 10 becomes the host's 300.
    top1.setBounds(0, 0, 10, 20);
    left.setBounds(0, 0, 30, 10);
    bottom.setBounds(0, 0, 10, 10);
    fill.setBounds(0, 0, 1, 1);
    right.setBounds(0, 0, 40, 10);
    top2.setBounds(0, 0, 10, 15);
    top1.setAlign(2);
    left.setAlign(1);
    bottom.setAlign(4);
    fill.setAlign(5);
    right.setAlign(3);
    top2.setAlign(2);
    const auto rect = [](const Control& c) {
        return Rect{c.left(), c.top(), c.width(), c.height()};
    };
    EXPECT_EQ(rect(top1), (Rect{0, 0, 300, 20}));
    EXPECT_EQ(rect(top2), (Rect{0, 20, 300, 15}));
    EXPECT_EQ(rect(bottom), (Rect{0, 190, 300, 10}));
    EXPECT_EQ(rect(left), (Rect{0, 35, 30, 155}));
    EXPECT_EQ(rect(right), (Rect{260, 35, 40, 155}));
    // Width 300 - 30 - 40 = 230, height 200 - 20 - 15 - 10 = 155.
    EXPECT_EQ(rect(fill), (Rect{30, 35, 230, 155}));

    // The 15 rows of top2 go to the sides: they now start at 20 and are 200 - 20 - 10 = 170 high.
    top2.setVisible(false);
    EXPECT_EQ(rect(left), (Rect{0, 20, 30, 170})) << "a hidden child takes no part";
    host.setSize(200, 100);
    EXPECT_EQ(rect(fill), (Rect{30, 20, 130, 70})) << "the parent's new size lays out again";

    // The margin narrows all four sides of the 200 by 100 host: width 200 - 10 = 190, and the
    // bottom strip starts at 100 - 5 - 10 = 85.
    host.setMargin(5);
    EXPECT_EQ(rect(top1), (Rect{5, 5, 190, 20}));
    EXPECT_EQ(rect(bottom), (Rect{5, 85, 190, 10}));
}

TEST_F(ShownForm, ChildPositionsAreInsideTheParentsBorder) {
    Control host(form.get());
    host.setStyle(platform::ws::border);
    host.setBounds(10, 10, 100, 60);
    Control inner(&host);
    inner.setBounds(0, 0, 20, 20);
    // The border takes one pixel on either side, 100 - 2 = 98.
    EXPECT_EQ(host.clientWidth(), 98);
    EXPECT_EQ(inner.left(), 0);
    const platform::Point hostOrigin = host.clientToScreen({0, 0});
    const platform::Point innerOrigin = inner.clientToScreen({0, 0});
    EXPECT_EQ(innerOrigin.x - hostOrigin.x, 0) << "the child starts at the client origin";
    EXPECT_EQ(innerOrigin.y - hostOrigin.y, 0);
}

// ---------------------------------------------------------------------------
// Look

TEST_F(ShownForm, TheBackgroundColourIsWhatTheControlShows) {
    Control panel(form.get());
    panel.setBounds(10, 10, 40, 30);
    panel.setColor(0x000000FF);
    WAIT_UNTIL(gui::pixel(panel, {20, 15}) == 0x000000FFu);
    // The second colour checks that a control already painted is painted again when its colour
    // changes.
    panel.setColor(0x0000FF00);
    WAIT_UNTIL(gui::pixel(panel, {20, 15}) == 0x0000FF00u);
}

TEST_F(ShownForm, AChildMadeLaterShowsAboveTheOnesMadeBefore) {
    // A field made inside a drawn frame must show over the frame.
    Control earlier(form.get());
    earlier.setBounds(10, 10, 60, 40);
    earlier.setColor(0x000000FF);
    Control later(form.get());
    later.setBounds(40, 30, 60, 40);
    later.setColor(0x0000FF00);
    // The point (50, 40) lies in both controls, so its colour tells which is on top; (15, 15) lies
    // only in the earlier one.
    WAIT_UNTIL(gui::pixel(*form, {50, 40}) == 0x0000FF00u);
    EXPECT_EQ(gui::pixel(*form, {15, 15}), 0x000000FFu);
}

// ---------------------------------------------------------------------------
// Lifetime

struct DestroyLog {
    std::vector<TWindowHandle> gone;
    // Keeps the handle, not the pointer, since the list is read after the controls are gone. The
    // control must therefore still answer handle() while onDestroy runs.
    void destroyed(Control* control) { gone.push_back(control->handle()); }
};

TEST_F(ShownForm, DestroyingAControlDestroysItsChildrenAndTellsEach) {
    auto* host = new Control(form.get());
    auto* first = new Control(host);
    auto* second = new Control(host);
    DestroyLog log;
    for (Control* c : {host, first, second})
        c->onDestroy = platform::bind<&DestroyLog::destroyed>(&log);
    const platform::WeakControl weakFirst = first->weak();
    // The parent is told first, then its children from the last made to the first. The handles are
    // collected now because the pointers are dead after the delete.
    const std::vector<TWindowHandle> expected = {host->handle(), second->handle(), first->handle()};
    const TWindowHandle firstHandle = first->handle();
    EXPECT_EQ(platform::controlFromHandle(firstHandle), first);
    delete host;
    EXPECT_EQ(log.gone, expected);
    EXPECT_FALSE(weakFirst);
    EXPECT_EQ(platform::controlFromHandle(firstHandle), nullptr);
    // The deleted host has also taken itself off its parent's list, so the form will not destroy
    // it a second time.
    EXPECT_EQ(form->childCount(), 0u);
}

}  // namespace
