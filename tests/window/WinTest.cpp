// The window element base on real windows: what init applies, the key filters
// with the parent first and the key result, mouse events, the size negotiation,
// layout records and the teardown when the platform destroyed the controls first.
// How the settings look on Qt's widgets is in qt/WinQtTest.cpp.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <optional>

#include "elements/window/Win.h"
#include "elements/window/zoMainForm.h"
#include "platform/Application.h"
#include "platform/System.h"
#include "runtime/SchemeLink.h"
#include "tests/support/GuiDriver.h"
#include "tests/window/FormFixture.h"
#include "tests/window/Probes.h"

using probes::IndexedRecorder;
using probes::ProbeWin;
using probes::Source;

namespace {

using Box = std::array<std::int32_t, 4>;  // left, top, width, height

// Fixture for the element tests. An element is built on a parent control, given its settings and
// then initialised, because init is the step that applies the settings to the control. The
// elements vector owns what child() makes, so the raw pointers the tests hold stay valid until the
// fixture lets the elements go. Tests that need an earlier or an explicit end of life hold their
// own unique_ptr instead.
class WinTest : public FormFixture {
protected:
    // A child element of the form, with its settings written by `set` before init.
    template <class Set>
    ProbeWin* child(Set set, platform::Control* parent = nullptr, bool lineEdit = false) {
        // A null parent means the form's own control. With lineEdit the element adopts a
        // platform::Edit, and that is the condition for calling edit() on it later, since edit()
        // is an unchecked static_cast.
        auto element =
            std::make_unique<ProbeWin>(parent != nullptr ? parent : form->getControl(), lineEdit);
        // Taken before the move below, which leaves the unique_ptr empty.
        ProbeWin* raw = element.get();
        set(*raw);
        // Must follow set(): settings written after init would not be part of what init applies.
        raw->init();
        elements.push_back(std::move(element));
        return raw;
    }
    // For tests that need an element with its settings left as constructed.
    ProbeWin* child() {
        return child([](ProbeWin&) {});
    }
    // Packs the bounds into one array so that a single comparison checks all four, and a failure
    // prints them together.
    static Box rect(const platform::Control* c) {
        return Box{c->left(), c->top(), c->width(), c->height()};
    }
};

// ---------------------------------------------------------------------------
// init

TEST_F(WinTest, BoundsWithZeroKeepThatDimension) {
    // A zero in Width or Height means "not set". The expected box then takes that dimension from
    // the control: with Width 120 and Height 0 the result is 120 x 25, where 25 comes from the
    // control's size before init.
    struct Case {
        std::int32_t width, height;
        Box expected;
    };
    for (const Case& c : {Case{0, 0, Box{7, 9, 80, 25}}, Case{120, 0, Box{7, 9, 120, 25}},
                          Case{0, 40, Box{7, 9, 80, 40}}, Case{120, 40, Box{7, 9, 120, 40}}}) {
        auto element = std::make_unique<ProbeWin>(form->getControl());
        // Has to happen before init, which falls back on this size for a dimension that is zero.
        // The odd 80 x 25 makes a kept dimension easy to tell from the 120 and 40 the cases ask
        // for.
        element->ctrl()->setSize(80, 25);  // what the platform gave the control
        element->Left = 7;
        element->Top = 9;
        element->Width = c.width;
        element->Height = c.height;
        element->init();
        EXPECT_EQ(rect(element->ctrl()), c.expected) << c.width << "x" << c.height;
    }
}

TEST_F(WinTest, ColourDefaultsToTheParentsAndSystemColoursResolve) {
    // No init here: the colour is already in the Color field once the constructor has run, so a
    // setting that is left alone carries the parent's colour into init.
    ProbeWin inherits(form->getControl());
    EXPECT_EQ(inherits.Color, 0xFF00000Fu) << "the parent's colour";
    // Side by side: a pixel is read where the control shows on the screen.
    const auto placed = [](std::int32_t left, std::optional<std::uint32_t> color) {
        // An empty optional leaves Color untouched, which is how the third element comes to show
        // the inherited colour.
        return [left, color](ProbeWin& w) {
            if (color) w.Color = *color;
            w.BorderKind = 1;
            w.Left = left;
            w.Width = 40;
            // At 40 wide and with lefts of 0, 50 and 100 the elements do not overlap, and the
            // point (20, 10) read below is the middle of an element, well away from its border.
            w.Height = 20;
        };
    };
    ProbeWin* green = child(placed(0, 0x0000FF00));
    ProbeWin* window = child(placed(50, 0xFF000005));
    ProbeWin* inherited = child(placed(100, std::nullopt));
    showForm();
    // color() gives back the value as it was set, even for a system colour, while the pixel shows
    // the resolved one. That is why the window colour is compared raw here but through
    // resolveColor on the screen.
    EXPECT_EQ(green->ctrl()->color(), 0x0000FF00u);
    EXPECT_EQ(gui::pixel(*green->ctrl(), {20, 10}), 0x0000FF00u);
    EXPECT_EQ(window->ctrl()->color(), 0xFF000005u);
    EXPECT_EQ(gui::pixel(*window->ctrl(), {20, 10}), platform::resolveColor(0xFF000005))
        << "the system's window colour";
    EXPECT_EQ(gui::pixel(*inherited->ctrl(), {20, 10}), platform::resolveColor(0xFF00000F))
        << "the form's button face";
}

TEST_F(WinTest, BorderKindAndEdgeStyle) {
    using namespace platform;
    // One combination of the two settings, and what it leaves in the control's style (the border
    // bit) and in its extended style.
    struct Case {
        std::uint8_t borderKind, edgeStyle;
        bool border;
        std::uint32_t exStyle;
    };
    const Case cases[] = {
        {0, 0, false, wsEx::clientEdge},
        {0, 1, false, 0},
        {0, 2, false, wsEx::staticEdge},
        {0, 3, false, wsEx::dlgModalFrame},
        {0, 4, false, wsEx::clientEdge | wsEx::dlgModalFrame},
        {0, 9, false, wsEx::clientEdge},  // above 4 behaves like 0
        {1, 2, true, 0},                  // the edge style needs BorderKind 0
        {2, 2, false, 0},                 // the control keeps its own border
        {7, 1, false, 0},                 // above 2 behaves like 2
    };
    for (const Case& c : cases) {
        ProbeWin* w = child([&](ProbeWin& e) {
            e.BorderKind = c.borderKind;
            e.EdgeStyle = c.edgeStyle;
        });
        // Masked, because the style word holds other bits too. The extended style below is
        // compared whole, so an edge bit that should not be there fails the test as well.
        EXPECT_EQ((w->ctrl()->style() & ws::border) != 0, c.border)
            << int(c.borderKind) << "/" << int(c.edgeStyle);
        EXPECT_EQ(w->ctrl()->exStyle(), c.exStyle) << int(c.borderKind) << "/" << int(c.edgeStyle);
    }
}

TEST_F(WinTest, FontFromPointsOrFromTheParent) {
    // The size is given in points and reaches the control as a height, so the expected value goes
    // through the same conversion, fontHeightFromPoints.
    ProbeWin* own =
        child([](ProbeWin& w) { w.Font = makeFontRec("Arial", 9, fontBold, 0x000000FF, 204); });
    const platform::FontDesc& font = own->ctrl()->font();
    EXPECT_EQ(font.name, "Arial");
    EXPECT_EQ(font.height, fontHeightFromPoints(9));
    EXPECT_EQ(font.style, fontBold);
    EXPECT_EQ(font.color, 0x000000FFu);

    // This element must be initialised before the next one is made: the child copies the font from
    // the parent's control, and init is what puts it there.
    ProbeWin* parent =
        child([](ProbeWin& w) { w.Font = makeFontRec("Courier New", 12, fontItalic, 0, 1); });
    ProbeWin* inherits = child(
        [](ProbeWin& w) {
            // Font is filled in as well, with a different name, size and style, so that a child
            // using its own record instead of the parent's would fail all three checks.
            w.ParentFont = true;
            w.Font = makeFontRec("Arial", 8, 0, 0, 1);
        },
        parent->ctrl());
    const platform::FontDesc& copied = inherits->ctrl()->font();
    EXPECT_EQ(copied.name, "Courier New") << "the parent's font, not Font";
    EXPECT_EQ(copied.style, fontItalic);
    EXPECT_EQ(copied.height, fontHeightFromPoints(12));
}

TEST_F(WinTest, TabOrderPositiveZeroAndNegative) {
    // A zero leaves the element where creation put it: a is at 0 and b at 1. Then c asks for 1 and
    // takes that place, which pushes b to 2. Had b's zero been applied as a position, b would have
    // come before a. The negative value of d takes it out of the tab sequence.
    ProbeWin* a = child([](ProbeWin& w) { w.TabOrder = 0; });
    ProbeWin* b = child([](ProbeWin& w) { w.TabOrder = 0; });
    ProbeWin* c = child([](ProbeWin& w) { w.TabOrder = 1; });
    ProbeWin* d = child([](ProbeWin& w) { w.TabOrder = -1; });
    EXPECT_EQ(a->ctrl()->tabOrder(), 0);
    EXPECT_EQ(c->ctrl()->tabOrder(), 1) << "moved to its position";
    EXPECT_EQ(b->ctrl()->tabOrder(), 2) << "moved one place back";
    EXPECT_FALSE(d->ctrl()->tabStop());

    form->tabulate();
    showForm();
    a->ctrl()->setFocus();
    // The positions are a 0, c 1, b 2. Tab from a therefore goes to c and b, skips d, which is no
    // tab stop, wraps round to a and reaches c again.
    const std::vector<ProbeWin*> expected = {c, b, a, c};
    ProbeWin* focused = a;
    for (ProbeWin* next : expected) {
        gui::pressKey(*focused->ctrl(), platform::vk::tab);
        EXPECT_TRUE(next->ctrl()->hasFocus());
        focused = next;
    }
    // The loop ended on c, so one step back is a.
    gui::pressKey(*focused->ctrl(), platform::vk::tab, platform::keyShift);
    EXPECT_TRUE(a->ctrl()->hasFocus()) << "Shift+Tab goes back";
}

TEST_F(WinTest, AlignDocksInCreationOrder) {
    ProbeWin* host = child([](ProbeWin& w) {
        w.Width = 300;
        w.Height = 200;
    });
    struct Dock {
        std::uint8_t align;
        std::int32_t width, height;
    };
    std::vector<ProbeWin*> docked;
    // The creation order mixes the sides on purpose, and the index in docked is the creation
    // index. The results show 2 docking at the top, 4 at the bottom, 1 on the left and 3 on the
    // right, while 5 takes what is left over.
    for (const Dock& d : {Dock{2, 10, 20}, Dock{1, 30, 10}, Dock{4, 10, 10}, Dock{5, 1, 1},
                          Dock{3, 40, 10}, Dock{2, 10, 15}}) {
        docked.push_back(child(
            [&](ProbeWin& w) {
                w.Align = d.align;
                w.Width = d.width;
                w.Height = d.height;
            },
            host->ctrl()));
    }
    // Top and bottom go first over the full width, whatever was created before them; the two tops
    // stack in creation order, 20 and then 15 high. Left and right share the remaining height, 200
    // - 20 - 15 - 10 = 155, and the last one gets the width 300 - 30 - 40 = 230. A docked element
    // keeps just the dimension across its side: the left one asked for 30 x 10 and is 30 x 155.
    EXPECT_EQ(rect(docked[0]->ctrl()), (Box{0, 0, 300, 20}));
    EXPECT_EQ(rect(docked[5]->ctrl()), (Box{0, 20, 300, 15}));
    EXPECT_EQ(rect(docked[2]->ctrl()), (Box{0, 190, 300, 10}));
    EXPECT_EQ(rect(docked[1]->ctrl()), (Box{0, 35, 30, 155}));
    EXPECT_EQ(rect(docked[4]->ctrl()), (Box{260, 35, 40, 155}));
    EXPECT_EQ(rect(docked[3]->ctrl()), (Box{30, 35, 230, 155}));
}

TEST_F(WinTest, VisibilityEnablingCursorAndFlat) {
    ProbeWin* hidden = child([](ProbeWin& w) { w.Visible = false; });
    ProbeWin* shown = child([](ProbeWin& w) {
        w.Enabled = false;
        w.Cursor = 32649;
        w.Flat = true;
        w.Transparent = true;
    });
    // The form is shown before the checks, so they also prove that showing it does not bring up a
    // child whose Visible is false.
    showForm();
    EXPECT_FALSE(hidden->ctrl()->visible());
    EXPECT_TRUE(shown->ctrl()->visible());
    EXPECT_FALSE(shown->ctrl()->enabled());
    EXPECT_EQ(shown->ctrl()->cursor(), 32649);
    EXPECT_NE(shown->ctrl()->style() & platform::ws::flat, 0u);
    EXPECT_TRUE(shown->ctrl()->transparent());
}

// ---------------------------------------------------------------------------
// Keys

enum : std::uint16_t { formDown, formChar, childDown, childChar, childUp };

TEST_F(WinTest, TheFormSeesEnterFirstAndASwallowedKeyLosesItsCharacter) {
    // ProbeWin::keyDown sets this key to 0 and returns before the base class is called, so the
    // child's own eventKeyDown does not fire for it.
    ProbeWin* edit = child([](ProbeWin& w) { w.swallowKey = 13; }, nullptr, true);
    IndexedRecorder rec;
    link<&IndexedRecorder::work>(form->eventKeyDown, &rec, formDown);
    link<&IndexedRecorder::work>(form->eventChar, &rec, formChar);
    link<&IndexedRecorder::work>(edit->eventKeyDown, &rec, childDown);
    link<&IndexedRecorder::work>(edit->eventChar, &rec, childChar);
    showForm();
    edit->ctrl()->setFocus();

    gui::pressKey(*edit->ctrl(), platform::vk::enter);
    // The form is asked before the child and so gets both the key and its character. Neither
    // childDown nor childChar appears: swallowing the key in the child also suppresses the
    // character there.
    EXPECT_EQ(rec.order(), (std::vector<std::uint16_t>{formDown, formChar}));
    EXPECT_EQ(rec.texts(formDown), std::vector<std::string>{"13"});
    EXPECT_EQ(rec.texts(formChar), std::vector<std::string>{"\r"});
    EXPECT_EQ(edit->edit()->text(), "") << "the control never receives Enter";

    rec.calls.clear();
    // The swallowing must not outlast its key. The key code 'A' without Shift types a lower-case
    // a, and both form events now have the child's event after them.
    gui::pressKey(*edit->ctrl(), 'A');
    EXPECT_EQ(rec.order(), (std::vector<std::uint16_t>{formDown, childDown, formChar, childChar}))
        << "the next key behaves normally";
    EXPECT_EQ(edit->edit()->text(), "a");
    EXPECT_EQ(gui::shownText(*edit->ctrl()), "a");
}

TEST_F(WinTest, AParentThatSwallowsAKeyStopsTheChildsEvent) {
    // The panel lies between the form and the edit. The key passes the form, stops at the panel
    // and does not get to the edit, although the edit has the focus.
    ProbeWin* panel = child([](ProbeWin& w) { w.swallowKey = 'X'; });
    ProbeWin* edit = child([](ProbeWin&) {}, panel->ctrl(), true);
    IndexedRecorder rec;
    link<&IndexedRecorder::work>(form->eventKeyDown, &rec, formDown);
    link<&IndexedRecorder::work>(edit->eventKeyDown, &rec, childDown);
    link<&IndexedRecorder::work>(edit->eventChar, &rec, childChar);
    showForm();
    edit->ctrl()->setFocus();
    gui::pressKey(*edit->ctrl(), 'X');
    // The recorder shows the key code as text: 'X' is 88, and 'Y' below is 89.
    EXPECT_EQ(rec.texts(formDown), std::vector<std::string>{"88"}) << "the form, above the panel";
    EXPECT_EQ(rec.count(childDown), 0);
    EXPECT_EQ(gui::shownText(*edit->ctrl()), "");

    gui::pressKey(*edit->ctrl(), 'Y');
    EXPECT_EQ(rec.texts(childDown), std::vector<std::string>{"89"});
    EXPECT_EQ(rec.texts(childChar), std::vector<std::string>{"y"});
}

TEST_F(WinTest, WithoutParentKeysFirstTheParentIsNotAsked) {
    ProbeWin* edit = child([](ProbeWin& w) { w.ParentKeysFirst = false; }, nullptr, true);
    IndexedRecorder rec;
    // Linked although nothing is expected from it: if the form were asked, formDown would show up
    // in the order below.
    link<&IndexedRecorder::work>(form->eventKeyDown, &rec, formDown);
    link<&IndexedRecorder::work>(edit->eventKeyDown, &rec, childDown);
    link<&IndexedRecorder::work>(edit->eventKeyUp, &rec, childUp);
    showForm();
    edit->ctrl()->setFocus();
    gui::pressKey(*edit->ctrl(), 'B');
    EXPECT_EQ(rec.order(), (std::vector<std::uint16_t>{childDown, childUp}));
}

// ---------------------------------------------------------------------------
// Mouse

enum : std::uint16_t { mouseDown, mouseMove, mouseUp, mouseWheel, mouseDouble };

TEST_F(WinTest, MouseEventsCarryTheButtonOrMinusOne) {
    ProbeWin* panel = child([](ProbeWin& w) {
        w.Width = 100;
        w.Height = 50;
    });
    IndexedRecorder rec;
    link<&IndexedRecorder::work>(panel->eventMouseDown, &rec, mouseDown);
    link<&IndexedRecorder::work>(panel->eventMouseMove, &rec, mouseMove);
    link<&IndexedRecorder::work>(panel->eventMouseUp, &rec, mouseUp);
    link<&IndexedRecorder::work>(panel->eventMouseWheel, &rec, mouseWheel);
    link<&IndexedRecorder::work>(panel->eventDoubleClick, &rec, mouseDouble);
    showForm();
    platform::Control& control = *panel->ctrl();
    using platform::buttonLeft;
    using platform::buttonRight;

    // Shift does not matter for a press: it still reports 0 for the left button. The move events
    // below treat it differently.
    gui::mouseDown(control, {5, 5}, buttonLeft, platform::keyShift);
    gui::mouseUp(control, {5, 5}, buttonLeft);
    gui::mouseDown(control, {5, 5}, buttonRight);
    gui::mouseUp(control, {5, 5}, buttonRight);
    EXPECT_EQ(rec.texts(mouseDown), (std::vector<std::string>{"0", "1"}));
    EXPECT_EQ(rec.texts(mouseUp), (std::vector<std::string>{"0", "1"}));

    // The key word of the move: the buttons held and Shift.
    using namespace platform;
    struct Move {
        std::uint32_t keys;
        const char* expected;
    };
    // A move reports a button just when that button is the whole key word: 0 for left, 1 for
    // right, 2 for middle. Shift along with a button, two buttons together, or no button at all
    // give -1.
    for (const Move& m :
         {Move{keyLeftButton | keyShift, "-1"}, Move{keyLeftButton, "0"}, Move{keyRightButton, "1"},
          Move{keyMiddleButton, "2"}, Move{0, "-1"}, Move{keyLeftButton | keyRightButton, "-1"}}) {
        // Cleared so that texts() holds the single event of this move.
        rec.calls.clear();
        gui::moveMouse(control, {8, 9}, m.keys);
        EXPECT_EQ(rec.texts(mouseMove), std::vector<std::string>{m.expected})
            << m.expected << " keys " << m.keys;
    }

    // The wheel event carries the turn itself, with its sign and size unchanged, and holding Ctrl
    // makes no difference to it.
    gui::turnWheel(control, {8, 9}, -120, keyControl);
    gui::turnWheel(control, {8, 9}, 240);
    EXPECT_EQ(rec.texts(mouseWheel), (std::vector<std::string>{"-120", "240"}));

    gui::doubleClick(control, {5, 5});
    EXPECT_EQ(rec.texts(mouseDouble), std::vector<std::string>{"0"});
}

TEST_F(WinTest, CaptureMouseHoldsTheMouseWhileAButtonIsDown) {
    ProbeWin* panel = child([](ProbeWin& w) {
        w.CaptureMouse = true;
        w.Width = 100;
        w.Height = 50;
    });
    showForm();
    gui::mouseDown(*panel->ctrl(), {5, 5});
    EXPECT_TRUE(panel->ctrl()->hasCapture());
    gui::mouseUp(*panel->ctrl(), {5, 5});
    EXPECT_FALSE(panel->ctrl()->hasCapture());
}

// ---------------------------------------------------------------------------
// Size negotiation and notifications

TEST_F(WinTest, ALinkedWidthChangeDecidesTheNewWidth) {
    ProbeWin* panel = child([](ProbeWin& w) {
        w.Width = 100;
        w.Height = 30;
    });
    Source widthAnswer;
    Source heightAnswer;
    link<&Source::var>(panel->dataWidthChange, &widthAnswer);
    link<&Source::var>(panel->dataHeightChange, &heightAnswer);
    struct Case {
        // The answer is a change and not a width: it is added to the current 100. An answer of 10
        // gives 110, and 0 keeps 100. An answer that is not a number leaves the proposed change of
        // 200 - 100 = 100 in force.
        TData answer;
        std::int32_t expectedWidth;
    };
    const Case cases[] = {
        {probes::integerRecord(0), 100},    // frozen
        {probes::integerRecord(100), 200},  // accepted as proposed
        {probes::integerRecord(10), 110},   // a change of its own
        {TData(), 200},                     // an empty answer leaves the change
        {probes::textRecord("5"), 200},     // so does a text
    };
    for (const Case& c : cases) {
        // The answers are emptied before the size is put back, because that resize is negotiated
        // too. After the second case the width is 200 and the answer still 100; the way back would
        // then end at 300 instead of 100.
        widthAnswer.answer = TData();
        heightAnswer.answer = TData();
        panel->ctrl()->setSize(100, 30);
        widthAnswer.answer = c.answer;
        // Resetting the size may have pulled already, so the record is cleared here, and the count
        // of one below belongs to the resize under test.
        widthAnswer.asked.clear();
        panel->ctrl()->setSize(200, 50);
        EXPECT_EQ(panel->ctrl()->width(), c.expectedWidth);
        EXPECT_EQ(panel->ctrl()->height(), 50) << "the height's empty answer leaves its change";
        ASSERT_EQ(widthAnswer.asked.size(), 1u);
        EXPECT_EQ(toInteger(widthAnswer.asked[0]), 100) << "asked with the proposed change";
    }
    widthAnswer.asked.clear();
    panel->ctrl()->setPosition(3, 4);
    EXPECT_TRUE(widthAnswer.asked.empty()) << "a move that keeps the size asks nothing";
}

TEST_F(WinTest, TheFormsWidthStaysWhenTheUserDragsItsFrame) {
    Source widthAnswer;
    widthAnswer.answer = probes::integerRecord(0);
    link<&Source::var>(form->dataWidthChange, &widthAnswer);
    showForm();
    platform::Form* f = form->form();
    // Read after the form is shown, so that it is the width the drag starts from.
    const std::int32_t width = f->width();
    gui::resizeByUser(*f, {f->width() + 40, f->height() + 20});
    EXPECT_EQ(f->width(), width);
    // The height has no linked point, so the dragged 20 is added to the form's starting height of
    // 260.
    EXPECT_EQ(f->height(), 260 + 20);
    // An assertion that ends the test, since back() on an empty vector is undefined. The last
    // entry is checked because a drag may ask more than once.
    ASSERT_FALSE(widthAnswer.asked.empty());
    EXPECT_EQ(toInteger(widthAnswer.asked.back()), 40);

    widthAnswer.answer = TData();
    gui::resizeByUser(*f, {f->width() + 40, f->height()});
    EXPECT_EQ(f->width(), width + 40) << "an empty answer leaves the drag";
}

enum : std::uint16_t { resizeEvent, moveEvent, showEvent, hideEvent, focusEvent, focusLostEvent };

TEST_F(WinTest, NotificationsBecomeEvents) {
    ProbeWin* a = child([](ProbeWin& w) { w.Width = 50; });
    ProbeWin* b = child();
    IndexedRecorder rec;
    link<&IndexedRecorder::work>(a->eventResize, &rec, resizeEvent);
    link<&IndexedRecorder::work>(a->eventMove, &rec, moveEvent);
    link<&IndexedRecorder::work>(a->eventShow, &rec, showEvent);
    link<&IndexedRecorder::work>(a->eventHide, &rec, hideEvent);
    link<&IndexedRecorder::work>(a->eventFocus, &rec, focusEvent);
    link<&IndexedRecorder::work>(a->eventFocusLost, &rec, focusLostEvent);
    showForm();
    // The focus starts on b, so that a gains it later through a real change and an event is due.
    b->ctrl()->setFocus();
    // What the action fires once the loop has delivered it (a browser queues the
    // focus events it reports).
    const auto fired = [&rec](auto action) {
        // Drops what earlier steps recorded, including the events from showing the form, so that
        // the returned order belongs to this action alone.
        rec.calls.clear();
        action();
        gui::pumpEvents();
        return rec.order();
    };
    // Used where an action may bring further events with it. The focus and hide steps compare the
    // whole order instead, so an extra event fails them.
    const auto contains = [](const std::vector<std::uint16_t>& order, std::uint16_t index) {
        return std::find(order.begin(), order.end(), index) != order.end();
    };
    EXPECT_TRUE(contains(fired([&] { a->ctrl()->setSize(70, 20); }), resizeEvent));
    EXPECT_TRUE(contains(fired([&] { a->ctrl()->setPosition(30, 40); }), moveEvent));
    EXPECT_EQ(fired([&] { a->ctrl()->setFocus(); }), std::vector<std::uint16_t>{focusEvent});
    EXPECT_EQ(fired([&] { b->ctrl()->setFocus(); }), std::vector<std::uint16_t>{focusLostEvent});
    // The step before moved the focus to b. Hiding a therefore gives the hide event alone, without
    // a lost focus beside it.
    EXPECT_EQ(fired([&] { a->ctrl()->setVisible(false); }), std::vector<std::uint16_t>{hideEvent});
    EXPECT_TRUE(contains(fired([&] { a->ctrl()->setVisible(true); }), showEvent));
}

TEST_F(WinTest, ControlAccessGivesTheControl) {
    ProbeWin* panel = child();
    TControlAccess* access = panel->controlAccess();
    ASSERT_NE(access, nullptr);
    EXPECT_EQ((*access)(), panel->ctrl());
}

// ---------------------------------------------------------------------------
// Layout records

struct LayoutProbe {
    // Gets both parameters of an attach call in order, A and then B, so one comparison covers
    // their values, their order and the number of calls.
    std::vector<std::int32_t> attached;
    platform::Control* detached = nullptr;
    void attach(platform::Control*, std::int32_t a, std::int32_t b) {
        attached.push_back(a);
        attached.push_back(b);
    }
    void detach(platform::Control* c) { detached = c; }
};

TEST_F(WinTest, LayoutRecordsAreAttachedAndDetachedOrReleased) {
    LayoutProbe probe;
    // This record lives on the stack, so the element must give it back through detach and must not
    // delete it.
    TLayoutRec withMethods;
    withMethods.attach = platform::bind<&LayoutProbe::attach>(&probe);
    withMethods.detach = platform::bind<&LayoutProbe::detach>(&probe);
    auto element = std::make_unique<ProbeWin>(form->getControl());
    element->LayoutParamA = 3;
    element->LayoutParamB = 4;
    element->init();
    // Kept because the element cannot be asked for its control after the reset. Below, the pointer
    // is compared and not dereferenced.
    platform::Control* c = element->ctrl();
    element->attachLayout(&withMethods);
    EXPECT_EQ(probe.attached, (std::vector<std::int32_t>{3, 4}));
    element.reset();
    EXPECT_EQ(probe.detached, c);

    // A counted record is freed by the element that drops the last reference.
    auto* counted = new TLayoutRec;
    // Set by hand to one reference for each of the two elements, because attachLayout does not
    // count itself: after both attachments and one release the count is 1, where counting on
    // attach would have left 3.
    counted->refCount = 2;
    auto first = std::make_unique<ProbeWin>(form->getControl());
    auto second = std::make_unique<ProbeWin>(form->getControl());
    first->init();
    second->init();
    first->attachLayout(counted);
    second->attachLayout(counted);
    first.reset();
    // Still valid to read here, since the second element holds the last reference. After the next
    // reset the record is gone.
    EXPECT_EQ(counted->refCount, 1);
    second.reset();  // frees it; the sanitizer build reports a leak or a second free
}

// ---------------------------------------------------------------------------
// Teardown

TEST_F(WinTest, WhenThePlatformDestroysTheWindowsFirstNoControlIsFreedTwice) {
    ProbeWin* panel = child();
    // Nested in the panel, so that a control destroyed along with its parent is covered as well as
    // one directly on the form.
    ProbeWin* inner = child([](ProbeWin&) {}, panel->ctrl());
    showForm();
    // The message loop ends with the main form and the platform destroys it all.
    platform::Application* application = platform::Application::instance();
    ASSERT_NE(application, nullptr);
    // Queued before run(), which does not return until the loop ends. The close then happens
    // inside the loop, as it would when a user closes the window.
    gui::runLater([this] { form->form()->close(); });
    application->run();
    EXPECT_EQ(platform::Application::instance(), nullptr);
    // The elements themselves still exist, as the fixture owns them; the flag tells that their
    // controls are gone, and it can be read without touching a control.
    EXPECT_TRUE(panel->gone());
    EXPECT_TRUE(inner->gone());
    // TearDown destroys the elements now; none touches its control.
}

TEST_F(WinTest, AChildWhoseParentWentFirstLeavesItsControlAlone) {
    // Held here and not in the fixture's vector, so that the test can destroy it before its child,
    // which the fixture does own.
    auto parent = std::make_unique<ProbeWin>(form->getControl());
    parent->init();
    ProbeWin* inner = child([](ProbeWin&) {}, parent->ctrl());
    parent.reset();  // out of order: the parent's control takes the child's along
    // The child element outlives its control. The flag has to be set by now, because the fixture
    // destroys the child later and its control must not be freed a second time.
    EXPECT_TRUE(inner->gone());
}

}  // namespace
