// Labels and buttons on real controls: the auto-sized label takes exactly its
// text's size in its own font, the value label keeps its box and its alignment,
// texts set from outside follow the runtime's rules, the hover effect touches the
// font only when it is configured, clicks send what they should; the button sends
// a copy of its data per click, is clicked by Enter when it is the default and
// wraps a caption that does not fit.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>

#include "elements/window/zoButton.h"
#include "elements/window/zoLabel.h"
#include "platform/Button.h"
#include "platform/System.h"
#include "runtime/SchemeLink.h"
#include "tests/support/GuiDriver.h"
#include "tests/window/FormFixture.h"
#include "tests/window/LabelFixture.h"
#include "tests/window/Probes.h"

using probes::IndexedRecorder;
using probes::Source;

namespace {

// The red channel is the low byte, the order in which reddish() takes a colour apart.
constexpr std::uint32_t red = 0x000000FF;

// The rows and columns where a widget shows pixels of its (red) text.
struct Ink {
    // Inclusive pixel positions, with -1 while nothing is found. Differences are therefore one
    // less than the size: ink in rows 4 to 12 covers nine rows, but bottom - top is 8.
    int left = -1, right = -1, top = -1, bottom = -1;
    bool any() const { return left >= 0; }
};

// Accepts strong red and rejects faint smoothed edges. Pure red (255, 0, 0) passes, while red
// blended half with white, about (255, 127, 127), fails on green and blue, as does white itself.
bool reddish(std::uint32_t c) {
    const std::uint32_t r = c & 0xFF, g = (c >> 8) & 0xFF, b = (c >> 16) & 0xFF;
    return r >= 150 && g <= 100 && b <= 100;
}

// `inset` leaves out that many pixels at each edge; `isInk` picks the text's pixels.
template <class IsInk>
Ink inkOf(const gui::Picture& image, int inset, IsInk isInk) {
    Ink ink;
    for (int y = inset; y < image.height - inset; ++y) {
        for (int x = inset; x < image.width - inset; ++x) {
            if (!isInk(image.at(x, y))) continue;
            // The first hit sets all four edges. Starting from -1 instead, std::min would keep
            // left and top at -1 for good.
            if (!ink.any()) ink = {x, x, y, y};
            ink.left = std::min(ink.left, x);
            ink.right = std::max(ink.right, x);
            ink.top = std::min(ink.top, y);
            ink.bottom = std::max(ink.bottom, y);
        }
    }
    return ink;
}

Ink inkOf(const platform::Control& control, int inset = 0) {
    return inkOf(gui::picture(control), inset, reddish);
}

// A push button's caption in whatever colour the system draws it (Windows draws push
// buttons in the system's colours, whatever text colour the control asks for): the
// pixels far from the face, the colour most of the inside shows.
Ink captionInkOf(const platform::Control& control, int inset) {
    const gui::Picture image = gui::picture(control);
    std::map<std::uint32_t, int> counts;
    // Counts how often each colour occurs inside the inset, which keeps the button's frame out of
    // the vote for the face colour.
    for (int y = inset; y < image.height - inset; ++y)
        for (int x = inset; x < image.width - inset; ++x) ++counts[image.at(x, y)];
    // An inset that leaves no pixels gives an empty map, and max_element would then return end(),
    // which must not be dereferenced.
    if (counts.empty()) return Ink{};
    const std::uint32_t face =
        std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
            return a.second < b.second;
        })->first;
    // A pixel is ink when at least one channel differs from the face by more than 96. With a face
    // of 240 in each channel, black text differs by 240 and counts, while a grey of 160 differs by
    // 80 and does not. The casts to int keep the difference signed, so darker and lighter text are
    // treated alike.
    return inkOf(image, inset, [face](std::uint32_t c) {
        int far = 0;
        for (int shift = 0; shift < 24; shift += 8)
            far = std::max(far, std::abs(static_cast<int>((c >> shift) & 0xFF) -
                                         static_cast<int>((face >> shift) & 0xFF)));
        return far > 96;
    });
}

using LabelTest = LabelFixture;
using labelfixture::cp1251;

// The sizes themselves, against the toolkit's own font metrics, are checked in
// qt/LabelButtonQtTest.cpp; here a new text fits the label as the same text given
// from the start does.
TEST_F(LabelTest, ANewTextFitsTheLabelAsTheSameTextFromTheStart) {
    struct Case {
        const char* caption;
        std::uint8_t style;
    };
    for (const Case& c :
         {Case{"часов", 0}, Case{" секунд", 0}, Case{"Длительность цикла таймера", fontBold},
          Case{"Код EEPROM", fontItalic}}) {
        // Each call makes another label that stays on the form until TearDown, so a box can be
        // compared with that of a fresh label with the same text and style.
        const auto made = [&](const std::string& caption) {
            return label([&](TZOLabel& e) {
                e.Caption = caption;
                e.Font.Style = c.style;
            });
        };
        TZOLabel* l = made(cp1251(c.caption));
        EXPECT_EQ(shown(l), cp1251(c.caption));
        // A box holds left, top, width and height in that order; the first two must stay at the
        // label's position whatever the text is.
        const Box first = box(l);
        EXPECT_EQ(first[0], 125) << c.caption;
        EXPECT_EQ(first[1], 52) << c.caption;
        EXPECT_GT(first[2], 1) << c.caption;

        // The text goes from long to short and back. The width has to shrink as well as grow, and
        // the original box must return exactly, so no size may linger from the text before.
        setText(l, probes::textRecord("ab"));
        EXPECT_EQ(box(l), box(made("ab"))) << c.caption;
        EXPECT_LT(box(l)[2], first[2]) << c.caption;
        setText(l, probes::textRecord(cp1251(c.caption)));
        EXPECT_EQ(box(l), first) << c.caption;
    }
}

TEST_F(LabelTest, TheValueLabelKeepsItsBoxAndItsTextRightAligned) {
    Source result;
    TZOLabel* l = make<TZOLabel>([](TZOLabel& e) {
        e.Left = 195;
        e.Top = 122;
        e.Width = 56;
        e.Height = 19;
        e.BorderKind = 1;
        e.Font = makeFontRec("Arial", 9, 0, red, 204);
        e.Caption = "0";
        e.AutoSize(false);
        e.Alignment(1);
    });
    link<&Source::var>(l->dataText, &result);
    showForm();
    // The shown values are 0, 26.367 and -13.1835 (-5 * 2.6367). The negative one comes last
    // because the check after the loop reads the text left by the final pass.
    for (const double correction : {0.0, 10.0, -5.0}) {
        makeReal(result.answer, correction * 2.6367);
        // The record passed in is empty; the number comes from `result` through the dataText link,
        // which is why only result.answer changes between passes.
        setText(l, TData{});
        EXPECT_EQ(box(l), (Box{195, 122, 56, 19}));
        const Ink ink = inkOf(*l->getControl());
        ASSERT_TRUE(ink.any());
        // The last column of a 56 pixel box is 55, so ink must reach column 53 or beyond, which
        // leaves two pixels for the blank edge of the last glyph.
        EXPECT_GE(ink.right, 56 - 1 - 2) << "the text ends at the right edge";
        // The font is red and BorderKind is 1, so a border drawn in the text's colour would show
        // as ink in row 0.
        EXPECT_GT(ink.top, 0) << "no line of the text's colour around the label";
    }
    EXPECT_EQ(shown(l), "-13.1835");
}

TEST_F(LabelTest, WrappingAtBlanksStartsWithTheFirstAlignment) {
    // The two labels differ in one thing, the call to Alignment(0). Without the call the text
    // stays on one line although the box is 60 pixels wide; with it, the text breaks at its
    // blanks. The lambda hides the fixture's make, hence the qualified name inside.
    const auto make = [&](bool aligned) {
        return FormFixture::make<TZOLabel>([&](TZOLabel& e) {
            e.Left = 10;
            e.Top = 10;
            e.Width = 60;
            e.Height = 80;
            e.Font = makeFontRec("Arial", 9, 0, red, 204);
            e.Caption = "one two three four";
            if (aligned) e.Alignment(0);
        });
    };
    // Measured from the same font as the labels. Ink of a single line cannot be taller than this,
    // while two lines exceed it; the assertion below keeps a zero height from making the
    // comparison meaningless.
    const int line = lineHeight(makeFontRec("Arial", 9, 0, red, 204));
    ASSERT_GT(line, 5);
    const Ink single = inkOf(*make(false)->getControl());
    const Ink wrapped = inkOf(*make(true)->getControl());
    ASSERT_TRUE(single.any() && wrapped.any());
    EXPECT_LE(single.bottom - single.top, line);
    EXPECT_GT(wrapped.bottom - wrapped.top, line);
}

TEST_F(LabelTest, TextSetFromOutsideFollowsTheRuntimesRules) {
    struct Case {
        std::optional<TData> linked;  // the answer of dataText, or unlinked
        TData incoming;
        const char* shown;
    };
    TData half;
    makeReal(half, 0.5);
    TData correction;
    makeReal(correction, 10 * 2.6367);
    // In the first four cases dataText is linked and its answer is shown, even against an incoming
    // "ignored". In the last three there is no link, so the incoming record is converted, and an
    // empty one clears the caption "0".
    const Case cases[] = {
        {probes::integerRecord(5), TData{}, "5"},
        {half, TData{}, "0.5"},
        {correction, TData{}, "26.367"},
        {probes::textRecord("x"), probes::textRecord("ignored"), "x"},
        {std::nullopt, probes::textRecord("abc"), "abc"},
        {std::nullopt, probes::integerRecord(-3), "-3"},
        {std::nullopt, TData{}, ""},
    };
    for (const Case& c : cases) {
        Source source;
        TZOLabel* l = label([](TZOLabel& e) { e.Caption = "0"; });
        if (c.linked) {
            source.answer = *c.linked;
            link<&Source::var>(l->dataText, &source);
        }
        setText(l, c.incoming);
        EXPECT_EQ(shown(l), c.shown);
    }
}

TEST_F(LabelTest, HoverChangesTheFontOnlyWhenConfigured) {
    struct Case {
        std::uint32_t hoverColor;
        bool hoverUnderline;
        std::uint8_t style;
    };
    const std::uint32_t green = 0x00008000;
    showForm();
    // Covers no effect, underline alone, colour alone and both together. A HoverColor of 0 means
    // the colour stays as it is, so the first two cases expect green throughout.
    for (const Case& c : {Case{0, false, fontBold}, Case{0, true, fontBold}, Case{red, false, 0},
                          Case{red, true, fontItalic}}) {
        TZOLabel* l = label([&](TZOLabel& e) {
            e.Caption = "label";
            e.Font.Style = c.style;
            e.Font.Color = green;
            e.HoverColor = c.hoverColor;
            e.HoverUnderline = c.hoverUnderline;
        });
        // A reference to the control's own font, so the waits below see it change when the pointer
        // enters and leaves.
        const platform::FontDesc& font = l->getControl()->font();
        // The underline is added to the label's own style instead of replacing it: the last case
        // expects italic and underline together while hovered, and italic alone afterwards.
        const std::uint8_t hovered =
            static_cast<std::uint8_t>(c.style | (c.hoverUnderline ? fontUnderline : 0));
        const std::uint32_t hoverColour = c.hoverColor != 0 ? red : green;
        // The pointer starts on the bare form, so that the next move really enters the label.
        gui::moveMouse(*form->getControl(), {5, 5});
        gui::moveMouse(*l->getControl(), {2, 2});
        WAIT_UNTIL(font.style == hovered && font.color == hoverColour) << c.hoverColor;
        EXPECT_EQ(font.style, hovered);
        EXPECT_EQ(font.color, hoverColour);

        gui::moveMouse(*form->getControl(), {5, 5});
        WAIT_UNTIL(font.style == c.style && font.color == green) << c.hoverColor;
        EXPECT_EQ(font.style, c.style) << "the underline goes, the style stays";
        EXPECT_EQ(font.color, green);
        // The label lives until TearDown; hidden, it cannot take the pointer meant for the next
        // case's label.
        l->getControl()->setVisible(false);
    }
}

TEST_F(LabelTest, AClickSendsAnEmptyValueOrTheTextShown) {
    for (const bool sendsCaption : {false, true}) {
        // The recorder belongs to the fixture and keeps the calls of the previous pass, which
        // would spoil the count of two.
        recorder.calls.clear();
        TZOLabel* l = label([&](TZOLabel& e) {
            e.Caption = "caption";
            e.ClickSendsCaption = sendsCaption;
        });
        link<&IndexedRecorder::work>(l->eventClick, &recorder);
        showForm();
        platform::Control& control = *l->getControl();
        gui::click(control, {3, 3});
        // Changing the text between the clicks shows that the second one sends what is on display
        // at that moment, not the caption from the settings.
        setText(l, probes::textRecord("shown"));
        gui::click(control, {3, 3});
        // Pressed on the label and released elsewhere, or another button: no click.
        gui::mouseDown(control, {3, 3});
        // With x at 500 the release lies beyond the right edge of the 375 pixel wide form, well
        // outside the label.
        gui::mouseUp(control, {500, 3});
        gui::click(control, {3, 3}, platform::buttonRight);

        ASSERT_EQ(recorder.calls.size(), 2u);
        if (sendsCaption) {
            EXPECT_EQ(recorder.texts(0), (std::vector<std::string>{"caption", "shown"}));
            EXPECT_EQ(recorder.calls[0].data.kind, kindText);
        } else {
            EXPECT_EQ(recorder.calls[0].data.kind, kindEmpty);
            EXPECT_EQ(recorder.calls[1].data.kind, kindEmpty);
        }
    }
}

// ---------------------------------------------------------------------------
// Button

// Records what it receives and then changes it, as a handler may.
struct Changer : TObject {
    std::vector<TData> received;
    void work(TData& data, std::uint16_t) {
        // The copy is stored before the record is overwritten, so `received` keeps what the button
        // sent and not "changed".
        received.push_back(data);
        makeText(data, "changed");
    }
};

using ButtonTest = LabelTest;

// The handler overwrites the record it is given, so a button that passed ClickData itself would
// send the text "changed" on the second click. Both clicks must deliver the same value, 7 or
// empty, and the setting must come through unaltered.
TEST_F(ButtonTest, EachClickSendsOneCopyOfTheClickData) {
    for (const bool empty : {true, false}) {
        Changer changer;
        TZOButton* b = make<TZOButton>([&](TZOButton& e) {
            e.Left = 15;
            e.Top = 190;
            e.Width = 330;
            e.Height = 20;
            e.Caption = cp1251("Сохранить HEX код для файла прошивки");
            if (!empty) makeInteger(e.ClickData, 7);
        });
        link<&Changer::work>(b->eventClick, &changer);
        showForm();
        gui::click(*b->getControl(), {165, 10});
        gui::click(*b->getControl(), {165, 10});
        ASSERT_EQ(changer.received.size(), 2u);
        for (const TData& data : changer.received) {
            EXPECT_EQ(data.kind, empty ? kindEmpty : kindInteger);
            if (!empty) {
                EXPECT_EQ(data.intValue, 7);
            }
        }
        EXPECT_EQ(b->ClickData.kind, empty ? kindEmpty : kindInteger) << "the setting is untouched";
        EXPECT_EQ(b->ClickData.textValue, "");
    }
}

TEST_F(ButtonTest, EnterInTheWindowClicksTheDefaultButtonOnly) {
    // The button of the first pass stays on the form, linked to the same recorder. In the second
    // pass a count of 1 therefore also shows that the plain button beside the default one was not
    // clicked.
    for (const bool isDefault : {false, true}) {
        recorder.calls.clear();
        TZOButton* b = make<TZOButton>([&](TZOButton& e) {
            e.Width = 100;
            e.Height = 24;
            e.Caption = "OK";
            e.Default = isDefault;
        });
        link<&IndexedRecorder::work>(b->eventClick, &recorder);
        EXPECT_EQ(static_cast<platform::Button*>(b->getControl())->isDefault(), isDefault)
            << "drawn as the default";
        // A separate focused control receives the key, so a click can come only from the window's
        // handling of Enter and not from a button that has the focus. It is local to the pass and
        // is gone before the form.
        platform::Control other(form->getControl());
        other.setFocusable(true);
        showForm();
        other.setFocus();
        ASSERT_TRUE(other.hasFocus());
        gui::pressKey(other, platform::vk::enter);
        EXPECT_EQ(recorder.calls.size(), isDefault ? 1u : 0u);
        // Enter with a modifier is not the default button's.
        gui::pressKey(other, platform::vk::enter, platform::keyControl);
        // The recorder is not cleared after the plain Enter, so an unchanged count means that
        // Ctrl+Enter added no click.
        EXPECT_EQ(recorder.calls.size(), isDefault ? 1u : 0u);
    }
}

TEST_F(ButtonTest, ACaptionThatDoesNotFitWraps) {
    struct Case {
        int width, height;
        bool wraps;
    };
    // The same caption in both cases: 330 pixels hold it on one line, while 110 do not, and a
    // height of 60 leaves room for the further lines.
    for (const Case& c : {Case{330, 20, false}, Case{110, 60, true}}) {
        TZOButton* b = make<TZOButton>([&](TZOButton& e) {
            e.Width = c.width;
            e.Height = c.height;
            e.Font = makeFontRec("Arial", 9, 0, red, 204);
            e.Caption = cp1251("Сохранить HEX код для файла прошивки");
        });
        const int line = lineHeight(b->Font);
        ASSERT_GT(line, 5);
        // Three pixels are left out at each edge so that the button's frame is not taken for part
        // of the caption.
        const Ink ink = captionInkOf(*b->getControl(), 3);
        ASSERT_TRUE(ink.any()) << c.width;
        if (c.wraps) {
            // Ink taller than one line height means at least two lines were drawn; on the wide
            // button it has to stay within one.
            EXPECT_GT(ink.bottom - ink.top, line) << c.width;
        } else {
            EXPECT_LE(ink.bottom - ink.top, line) << c.width;
        }
        EXPECT_LE(ink.right - ink.left, c.width - 6) << "the caption stays inside";
    }
}

}  // namespace
