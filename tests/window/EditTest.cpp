// The text field on a real text field control, typed into with key events: the number
// kinds undo what cannot begin a number and keep what can, an emptied number field
// shows "0" and reports it once, the limit stops typing but not the program, the
// text set from outside is reported like a typed one, and Enter goes to eventEnter
// or eventKeyDown and never to the control.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "elements/window/zoEdit.h"
#include "runtime/SchemeLink.h"
#include "tests/support/GuiDriver.h"
#include "tests/window/FormFixture.h"
#include "tests/window/Probes.h"

using probes::IndexedRecorder;
using Kind = TZOEdit::TValueKind;

namespace {

constexpr std::uint16_t changeIndex = 0;
constexpr std::uint16_t enterIndex = 1;
constexpr std::uint16_t keyDownIndex = 2;

std::vector<std::int32_t> integers(const IndexedRecorder& recorder, std::uint16_t index) {
    std::vector<std::int32_t> result;
    for (const IndexedRecorder::Call& call : recorder.calls) {
        if (call.index != index) continue;
        EXPECT_EQ(call.data.kind, kindInteger);
        result.push_back(call.data.intValue);
    }
    return result;
}

class EditTest : public FormFixture {
protected:
    template <class Set>
    TZOEdit* edit(Kind kind, Set set) {
        TZOEdit* e = make<TZOEdit>([&](TZOEdit& element) {
            element.Text = "0";
            element.ValueKind = kind;
            element.Alignment = 2;
            element.BorderKind = 0;
            element.Left = 40;
            element.Top = 70;
            element.Width = 120;
            element.Height = 22;
            element.Color = 0xFF000005;
            set(element);
        });
        link<&IndexedRecorder::work>(e->eventChange, &recorder, changeIndex);
        link<&IndexedRecorder::work>(e->eventKeyDown, &recorder, keyDownIndex);
        return e;
    }
    TZOEdit* edit(Kind kind) {
        return edit(kind, [](TZOEdit&) {});
    }

    // Shows the form and gives the field the focus, as a user would click into it.
    platform::Control& focus(TZOEdit* e) {
        showForm();
        e->getControl()->setFocus();
        return *e->getControl();
    }

    // Selects the whole text, so the next key replaces it.
    static void selectAll(TZOEdit* e) { field(e)->setSelection(0, 1 << 20); }
    static std::string shown(TZOEdit* e) { return gui::shownText(*e->getControl()); }

    static platform::Edit* field(TZOEdit* e) {
        return static_cast<platform::Edit*>(e->getControl());
    }

    static TData value(TZOEdit* e) {
        const TPointRec pull = makePoint<&TZOEdit::varValue>(0, e);
        TData data;
        pullOrNoLink(data, pull);
        return data;
    }

    static void setText(TZOEdit* e, const std::string& text) {
        TData data;
        makeText(data, text);
        e->workSetText(data, 0);
    }

    IndexedRecorder recorder;
};

// The control under the element: one notification per change, delivered before the
// call returns, also for a set of the same text; a set puts the caret at the start.
TEST_F(EditTest, TheControlNotifiesEveryChangeOnceAndASetPutsTheCaretAtTheStart) {
    struct Counter {
        int count = 0;
        std::string seen;
        void changed(platform::Control* sender) {
            ++count;
            seen = static_cast<platform::Edit*>(sender)->text();
        }
    } counter;
    platform::Edit control(form->getControl(), false);
    control.onChange = platform::bind<&Counter::changed>(&counter);
    control.setText("abc");
    EXPECT_EQ(counter.count, 1);
    EXPECT_EQ(counter.seen, "abc");
    EXPECT_EQ(control.caret(), 0);
    control.setCaret(2);
    control.setText("abc");
    EXPECT_EQ(counter.count, 2) << "the same text is reported again";
    EXPECT_EQ(control.caret(), 0);

    showForm();
    control.setFocus();
    control.setCaret(3);
    gui::typeText(control, "de");
    EXPECT_EQ(counter.count, 4);
    EXPECT_EQ(counter.seen, "abcde");
    control.setSelection(0, 5);
    gui::pressKey(control, platform::vk::del);
    EXPECT_EQ(counter.count, 5);
    EXPECT_EQ(counter.seen, "");
    control.onChange = {};
}

TEST_F(EditTest, TheInitialTextIsShownAndNotReported) {
    TZOEdit* number = edit(Kind::Unsigned);
    TZOEdit* text = edit(Kind::Text, [](TZOEdit& e) { e.Text = "abc"; });
    EXPECT_EQ(shown(number), "0");
    EXPECT_EQ(shown(text), "abc");
    EXPECT_TRUE(recorder.calls.empty());
}

TEST_F(EditTest, AWrongCharacterIsUndoneWithTheCaretOfTheLastValidText) {
    TZOEdit* e = edit(Kind::Unsigned);
    platform::Control& line = focus(e);
    selectAll(e);
    gui::typeText(line, "12");
    ASSERT_EQ(integers(recorder, changeIndex), (std::vector<std::int32_t>{1, 12}));

    gui::pressKey(line, 'A');
    EXPECT_EQ(shown(e), "12");
    EXPECT_EQ(field(e)->caret(), 2);

    // The caret moved to the start after the last valid change: "x12" goes back to
    // "12" with the caret where it was when "12" was valid.
    gui::pressKey(line, gui::vk::home);
    ASSERT_EQ(field(e)->caret(), 0);
    gui::pressKey(line, 'X');
    EXPECT_EQ(shown(e), "12");
    EXPECT_EQ(field(e)->caret(), 2);
    EXPECT_EQ(integers(recorder, changeIndex), (std::vector<std::int32_t>{1, 12}));
}

TEST_F(EditTest, TypedNumbers) {
    struct Case {
        Kind kind;
        const char* keys;  // typed over the selected initial "0"
        const char* shown;
        std::vector<std::int32_t> reported;
    };
    const Case cases[] = {
        {Kind::Integer, "-", "-", {}},  // unfinished: stays, unreported
        {Kind::Integer, "-5", "-5", {-5}},
        {Kind::Integer, "0x", "0x", {0}},
        {Kind::Integer, "0x1f", "0x1f", {0, 1, 31}},
        {Kind::Integer, "0X1F", "0X1F", {0, 1, 31}},
        {Kind::Integer, "$", "$", {}},
        {Kind::Integer, "$FF", "$FF", {15, 255}},
        {Kind::Integer, "$ff", "$ff", {15, 255}},
        {Kind::Integer, "+7", "+7", {7}},
        {Kind::Integer, "x", "0", {}},   // can begin no number: the last valid text
        {Kind::Integer, "--", "0", {}},  // one sign only
        {Kind::Integer, "-$", "0", {}},  // one prefix only
        {Kind::Integer, "$g", "0", {}},  // "$" was unfinished, "$g" is wrong
        {Kind::Integer,
         "-2147483648",
         "-2147483648",
         {-2, -21, -214, -2147, -21474, -214748, -2147483, -21474836, -214748364, -2147483647 - 1}},
        {Kind::Unsigned, "-", "0", {}},  // a "-" never begins an unsigned number
        {Kind::Unsigned, "$", "0", {}},
        {Kind::Unsigned, "007", "007", {0, 0, 7}},
        {Kind::Unsigned,
         "4294967295",
         "4294967295",
         {4, 42, 429, 4294, 42949, 429496, 4294967, 42949672, 429496729, -1}},
        {Kind::Unsigned,
         "4294967296",
         "4294967296",
         {4, 42, 429, 4294, 42949, 429496, 4294967, 42949672, 429496729, 0}},
    };
    showForm();
    for (const Case& c : cases) {
        recorder.calls.clear();
        TZOEdit* e = edit(c.kind);
        platform::Control& line = *e->getControl();
        e->getControl()->setFocus();
        selectAll(e);
        gui::typeText(line, c.keys);
        EXPECT_EQ(shown(e), c.shown) << c.keys;
        EXPECT_EQ(integers(recorder, changeIndex), c.reported) << c.keys;
    }
}

TEST_F(EditTest, AnUnfinishedNumberHasNoValueUntilItIsFinished) {
    TZOEdit* e = edit(Kind::Integer);
    platform::Control& line = focus(e);
    selectAll(e);
    gui::pressKey(line, gui::vk::minus);
    EXPECT_EQ(shown(e), "-");
    EXPECT_EQ(value(e).kind, kindEmpty);
    EXPECT_EQ(shown(e), "-") << "asking for the value leaves the unfinished text";

    gui::pressKey(line, '5');
    EXPECT_EQ(integers(recorder, changeIndex), (std::vector<std::int32_t>{-5}));
    const TData answer = value(e);
    EXPECT_EQ(answer.kind, kindInteger);
    EXPECT_EQ(answer.intValue, -5);
}

// An emptied number field shows "0"; that 0 is its value and is reported once, so
// that what the field shows and what it reported agree.
TEST_F(EditTest, AnEmptiedNumberFieldShowsZeroAndReportsItOnce) {
    struct Case {
        Kind kind;
        const char* typed;
    };
    for (const Case& c : {Case{Kind::Unsigned, "12"}, Case{Kind::Integer, "-5"}}) {
        recorder.calls.clear();
        TZOEdit* e = edit(c.kind);
        platform::Control& line = focus(e);
        selectAll(e);
        gui::typeText(line, c.typed);
        recorder.calls.clear();

        selectAll(e);
        gui::pressKey(line, platform::vk::del);
        EXPECT_EQ(shown(e), "0") << c.typed;
        EXPECT_EQ(integers(recorder, changeIndex), (std::vector<std::int32_t>{0})) << c.typed;
        const TData answer = value(e);
        EXPECT_EQ(answer.kind, kindInteger);
        EXPECT_EQ(answer.intValue, 0);

        // The "0" is selected, so the next key replaces it.
        EXPECT_EQ(field(e)->selectionLength(), 1) << c.typed;
        EXPECT_EQ(field(e)->caret(), 0) << c.typed;

        // "0" is now the last valid text: a wrong character brings back "0", not
        // the number before it.
        gui::pressKey(line, 'X');
        EXPECT_EQ(shown(e), "0") << c.typed;
        EXPECT_EQ(integers(recorder, changeIndex), (std::vector<std::int32_t>{0})) << c.typed;

        // Typed over the selected "0", the number is what was typed.
        selectAll(e);
        gui::pressKey(line, platform::vk::del);
        recorder.calls.clear();
        gui::typeText(line, c.typed);
        EXPECT_EQ(shown(e), c.typed);
        EXPECT_EQ(integers(recorder, changeIndex).back(), std::stoi(c.typed)) << c.typed;
    }
}

TEST_F(EditTest, BackspaceOnTheLastDigitShowsZeroAndReportsItOnce) {
    TZOEdit* e = edit(Kind::Unsigned);
    platform::Control& line = focus(e);
    selectAll(e);
    gui::pressKey(line, '7');
    gui::pressKey(line, platform::vk::back);
    EXPECT_EQ(shown(e), "0");
    EXPECT_EQ(integers(recorder, changeIndex), (std::vector<std::int32_t>{7, 0}));
    // Typing goes on from the "0" as from any valid text.
    gui::pressKey(line, gui::vk::end);
    gui::pressKey(line, '3');
    EXPECT_EQ(shown(e), "03");
    EXPECT_EQ(integers(recorder, changeIndex), (std::vector<std::int32_t>{7, 0, 3}));
}

TEST_F(EditTest, TheLimitStopsTypingButNotTheProgram) {
    TZOEdit* e = edit(Kind::Integer, [](TZOEdit& element) { element.MaxLength = 3; });
    platform::Control& line = focus(e);
    selectAll(e);
    gui::typeText(line, "-999");
    EXPECT_EQ(shown(e), "-99");
    EXPECT_EQ(integers(recorder, changeIndex), (std::vector<std::int32_t>{-9, -99}));

    selectAll(e);
    gui::typeText(line, "9999");
    EXPECT_EQ(shown(e), "999");

    // An insertion is cut to the room that is left.
    selectAll(e);
    gui::pressKey(line, '1');
    gui::pasteText(line, "2345");
    EXPECT_EQ(shown(e), "123");

    // A longer text from the program is kept whole; the user may shorten it but
    // not lengthen it.
    recorder.calls.clear();
    setText(e, "12345");
    EXPECT_EQ(shown(e), "12345");
    gui::pressKey(line, gui::vk::end);
    gui::pressKey(line, '6');
    EXPECT_EQ(shown(e), "12345");
    gui::pressKey(line, platform::vk::back);
    EXPECT_EQ(shown(e), "1234");
    EXPECT_EQ(integers(recorder, changeIndex), (std::vector<std::int32_t>{12345, 1234}));
}

// A paste by key takes the clipboard's text up to its first line break, the way
// Windows' single-line edit takes it: a number copied from a spreadsheet cell or a
// terminal comes with one. The limit then cuts what is left.
TEST_F(EditTest, APasteTakesTheClipboardsFirstLine) {
    struct Case {
        const char* name;
        Kind kind;
        std::int32_t limit;
        const char* clipboard;
        const char* shown;
        std::vector<std::string> reported;
    };
    const Case cases[] = {
        {"a cell's number, CR LF", Kind::Unsigned, 0, "5\r\n", "5", {"5"}},
        {"a terminal's number, LF", Kind::Unsigned, 0, "5\n", "5", {"5"}},
        {"a lone CR", Kind::Integer, 0, "-7\r8", "-7", {"-7"}},
        {"several lines of text", Kind::Text, 0, "ab\r\ncd\r\n", "ab", {"ab"}},
        {"a break first: the selection goes", Kind::Text, 0, "\r\nzz", "", {""}},
        {"no break: all of it", Kind::Text, 0, "a b", "a b", {"a b"}},
        {"the first line, then the limit", Kind::Integer, 3, "-1000\r\n", "-10", {"-10"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TZOEdit* e = edit(c.kind, [&c](TZOEdit& element) {
            element.Text = "0";
            element.MaxLength = c.limit;
        });
        platform::Control& line = focus(e);
        selectAll(e);
        gui::setClipboardText(c.clipboard);
        recorder.calls.clear();

        gui::pressKey(line, 'V', platform::keyControl);

        EXPECT_EQ(shown(e), c.shown);
        EXPECT_EQ(recorder.texts(changeIndex), c.reported);
    }
}

// The text sits where the field's alignment puts it, as drawn, on every backend.
// The field that has the focus is elsewhere, so no caret is drawn in these.
TEST_F(EditTest, TheTextIsDrawnWhereTheAlignmentPutsIt) {
    struct Case {
        const char* name;
        std::uint8_t alignment;
    };
    const Case cases[] = {{"left", 0}, {"right", 1}, {"centred", 2}, {"unknown: left", 7}};
    std::vector<TZOEdit*> fields;
    for (const Case& c : cases) {
        fields.push_back(edit(Kind::Text, [&](TZOEdit& element) {
            element.Text = "8000";
            element.Alignment = c.alignment;
            element.Top = 10 + 30 * static_cast<std::int32_t>(fields.size());
        }));
    }
    TZOEdit* focused = edit(Kind::Text, [](TZOEdit& element) { element.Top = 190; });
    focus(focused);

    for (std::size_t i = 0; i < fields.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        const gui::Picture shown = gui::picture(*fields[i]->getControl());
        ASSERT_GT(shown.width, 40);
        ASSERT_GT(shown.height, 10);
        // Inside the frame, the columns that hold anything but the background,
        // which most of the field shows.
        const std::int32_t inset = 4;
        std::map<std::uint32_t, int> counts;
        for (std::uint32_t colour : shown.pixels) ++counts[colour];
        const std::uint32_t background =
            std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
                return a.second < b.second;
            })->first;
        std::int32_t first = -1;
        std::int32_t last = -1;
        for (std::int32_t x = inset; x < shown.width - inset; ++x) {
            for (std::int32_t y = inset; y < shown.height - inset; ++y) {
                if (shown.at(x, y) == background) continue;
                if (first < 0) first = x;
                last = x;
                break;
            }
        }
        ASSERT_GE(first, 0) << "no text drawn";
        const std::int32_t before = first - inset;
        const std::int32_t after = shown.width - inset - 1 - last;
        switch (c.alignment) {
            case 1:
                EXPECT_LT(after + 20, before) << before << " | text | " << after;
                break;
            case 2:
                EXPECT_LE(std::abs(before - after), 4) << before << " | text | " << after;
                break;
            default:
                EXPECT_LT(before + 20, after) << before << " | text | " << after;
                break;
        }
    }
}

TEST_F(EditTest, ATextFieldReportsEveryChangeIncludingTheEmptyText) {
    TZOEdit* e = edit(Kind::Text, [](TZOEdit& element) { element.Text.clear(); });
    platform::Control& line = focus(e);
    gui::typeText(line, "ab");
    gui::pressKey(line, platform::vk::back);
    gui::pressKey(line, platform::vk::back);
    for (const IndexedRecorder::Call& call : recorder.calls) {
        if (call.index == changeIndex) {
            EXPECT_EQ(call.data.kind, kindText);
        }
    }
    EXPECT_EQ(recorder.texts(changeIndex), (std::vector<std::string>{"a", "ab", "a", ""}));
}

TEST_F(EditTest, TextSetFromOutside) {
    struct Case {
        Kind kind;
        const char* set;
        const char* shown;
        std::vector<std::int32_t> reported;
    };
    // Each field shows "12", typed, with the caret moved to 1 before the set.
    const Case cases[] = {
        {Kind::Unsigned, "42", "42", {42}},
        {Kind::Unsigned, "12", "12", {12}},  // the same text is reported again
        {Kind::Unsigned, "abc", "12", {}},   // undone to the last valid text
        {Kind::Unsigned, "0x10", "12", {}},
        {Kind::Unsigned, "", "0", {0}},  // emptied: "0", reported once
        {Kind::Integer, "0x10", "0x10", {16}},
        {Kind::Integer, "-", "-", {}},  // unfinished: kept, unreported
    };
    showForm();
    for (const Case& c : cases) {
        TZOEdit* e = edit(c.kind);
        platform::Control& line = *e->getControl();
        e->getControl()->setFocus();
        selectAll(e);
        gui::typeText(line, "12");
        field(e)->setCaret(1);
        recorder.calls.clear();
        setText(e, c.set);
        EXPECT_EQ(shown(e), c.shown) << c.set;
        EXPECT_EQ(integers(recorder, changeIndex), c.reported) << c.set;
        EXPECT_EQ(field(e)->caret(), 1) << "the caret stays where it was, set " << c.set;
    }
}

TEST_F(EditTest, TextSetFromALinkedSource) {
    TZOEdit* e = edit(Kind::Unsigned);
    probes::Source source;
    makeInteger(source.answer, 5);
    link<&probes::Source::var>(e->dataText, &source);
    TData incoming;
    makeText(incoming, "99");
    e->workSetText(incoming, 0);
    EXPECT_EQ(shown(e), "5");
    EXPECT_EQ(integers(recorder, changeIndex), (std::vector<std::int32_t>{5}));
}

TEST_F(EditTest, EnterWithEventEnterLinkedSendsTheValueAndClearsTheField) {
    for (const bool clear : {true, false}) {
        recorder.calls.clear();
        TZOEdit* e = edit(Kind::Unsigned, [&](TZOEdit& element) { element.ClearOnEnter = clear; });
        link<&IndexedRecorder::work>(e->eventEnter, &recorder, enterIndex);
        platform::Control& line = focus(e);
        selectAll(e);
        gui::typeText(line, "12");
        gui::pressKey(line, platform::vk::enter);

        EXPECT_EQ(integers(recorder, enterIndex), (std::vector<std::int32_t>{12}));
        const std::vector<std::int32_t> keys = integers(recorder, keyDownIndex);
        EXPECT_EQ(std::count(keys.begin(), keys.end(), 13), 0) << "Enter went to eventEnter";
        EXPECT_EQ(integers(recorder, changeIndex), (std::vector<std::int32_t>{1, 12}))
            << "emptying the field after Enter is not a reported change";
        EXPECT_EQ(shown(e), clear ? "" : "12");

        // The next character is reported as usual.
        gui::pressKey(line, gui::vk::end);
        gui::pressKey(line, '3');
        EXPECT_EQ(integers(recorder, changeIndex).back(), clear ? 3 : 123);
    }
}

TEST_F(EditTest, EnterWithEventEnterUnlinkedIsReportedAsAKeyAndSwallowed) {
    TZOEdit* e = edit(Kind::Unsigned, [](TZOEdit& element) { element.ClearOnEnter = true; });
    platform::Control& line = focus(e);
    gui::pressKey(line, platform::vk::enter);
    EXPECT_EQ(integers(recorder, keyDownIndex), (std::vector<std::int32_t>{13}));
    EXPECT_EQ(shown(e), "0");
    EXPECT_TRUE(integers(recorder, changeIndex).empty());
    // Other keys still reach eventKeyDown and the control.
    gui::pressKey(line, gui::vk::end);
    gui::pressKey(line, '4');
    EXPECT_EQ(integers(recorder, keyDownIndex),
              (std::vector<std::int32_t>{13, 0x23 /* End */, '4'}));
    EXPECT_EQ(shown(e), "04");
}

TEST_F(EditTest, ReadOnlyAlignmentAndPasswordReachTheControl) {
    TZOEdit* code = edit(Kind::Text, [](TZOEdit& element) { element.ReadOnly = true; });
    platform::Control& line = focus(code);
    gui::typeText(line, "ab");
    EXPECT_EQ(shown(code), "0");
    EXPECT_TRUE(recorder.texts(changeIndex).empty());
    EXPECT_TRUE(field(code)->readOnly());
    EXPECT_EQ(field(code)->alignment(), 2) << "centred";
    // The program still sets the text of a read-only field, and it is reported.
    setText(code, "00000000  00  8000");
    EXPECT_EQ(shown(code), "00000000  00  8000");
    EXPECT_EQ(recorder.texts(changeIndex), (std::vector<std::string>{"00000000  00  8000"}));

    TZOEdit* secret = edit(Kind::Text, [](TZOEdit& element) {
        element.Password = true;
        element.Alignment = 1;
    });
    EXPECT_TRUE(field(secret)->password());
    EXPECT_EQ(field(secret)->alignment(), 1) << "right";
}

}  // namespace
