// Children of a hidden form wait for their windows: what the program sees of a
// control whose window waits (notifications, places, client sizes, visibility) is what
// it sees of one whose window was made at once, and the window made later is the
// window the settings made one by one would have given, in the same place among its
// siblings.

// windows.h comes before the headers that build on it.
// clang-format off
#include <windows.h>
// clang-format on

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Button.h"
#include "platform/Edit.h"
#include "platform/Form.h"
#include "platform/Label.h"
#include "platform/PaintBox.h"
#include "platform/win32/Text.h"
#include "platform/win32/WindowDriver.h"
#include "tests/support/GuiDriver.h"

using platform::Control;
using platform::Form;
using platform::win32::windowOf;

namespace {

// What the program sees of one control: its notifications and hook messages, and
// what it reads back after each step.
struct Seen {
    // Notifications, hook messages and readings share one list, so comparing two logs also checks
    // the order in which they came.
    std::vector<std::string> entries;
    platform::MessageHook saved;

    // The handlers keep the address of this object, so it must stay where it is while they are
    // bound.
    void attach(Control& control) {
        control.onResize = platform::bind<&Seen::resized>(this);
        control.onShow = platform::bind<&Seen::shown>(this);
        control.onHide = platform::bind<&Seen::hidden>(this);
        // The old hook is read before the new one is set; the other way round, hook would pass
        // each message back to itself without end.
        saved = control.messageHook();
        control.setMessageHook(platform::bindMethod<&Seen::hook>(this));
    }
    void resized(Control* control) {
        // The client size is read inside the notification, so the entry shows what a handler would
        // find at that moment, not after the step has ended.
        entries.push_back("resize " + std::to_string(control->clientWidth()) + " x " +
                          std::to_string(control->clientHeight()));
    }
    void shown(Control*) { entries.push_back("show"); }
    void hidden(Control*) { entries.push_back("hide"); }
    std::int32_t hook(platform::Message& message, std::intptr_t& result) {
        // Messages of other kinds go on without an entry. The lParam is logged as one raw number,
        // which is enough to compare two logs.
        if (message.kind == platform::msg::move || message.kind == platform::msg::size)
            entries.push_back((message.kind == platform::msg::move ? "move " : "size ") +
                              std::to_string(message.lParam));
        return platform::callHook(saved, message, result);
    }
    // Called after each step, this catches a difference that no notification reports, such as a
    // wrong client size after a style change.
    void read(const Control& control) {
        entries.push_back(
            "at " + std::to_string(control.left()) + "," + std::to_string(control.top()) + " " +
            std::to_string(control.width()) + " x " + std::to_string(control.height()) +
            " client " + std::to_string(control.clientWidth()) + " x " +
            std::to_string(control.clientHeight()) + (control.visible() ? " visible" : " hidden") +
            (control.enabled() ? " enabled" : " disabled"));
    }
};

// What the system shows of a made window.
std::string windowFacts(const Control& control) {
    // Asking for the window makes it if the control is still waiting, so a check that it waits has
    // to come before this function is called.
    HWND window = windowOf(control);
    RECT outer{};
    GetWindowRect(window, &outer);
    // The rectangle is mapped as two points, from the screen to the parent's client area, so that
    // siblings can be compared wherever the form stands.
    MapWindowPoints(nullptr, GetParent(window), reinterpret_cast<POINT*>(&outer), 2);
    RECT client{};
    GetClientRect(window, &client);
    wchar_t text[64] = {};
    GetWindowTextW(window, text, 64);
    LOGFONTW font{};
    const auto handle = reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0));
    // A window that answers WM_GETFONT with null has no font set and draws with the system's; the
    // description then stays zero and gives an empty face name and height 0.
    if (handle != nullptr) GetObjectW(handle, sizeof font, &font);
    // A client rectangle starts at 0, 0, so its right and bottom are the width and height. The
    // style number holds the visible and disabled bits too, so those are compared with it.
    return std::to_string(outer.left) + "," + std::to_string(outer.top) + " - " +
           std::to_string(outer.right) + "," + std::to_string(outer.bottom) + " client " +
           std::to_string(client.right) + " x " + std::to_string(client.bottom) + " style " +
           std::to_string(GetWindowLongW(window, GWL_STYLE)) + " ex " +
           std::to_string(GetWindowLongW(window, GWL_EXSTYLE)) + " text " +
           platform::win32::cp1251FromWide(text) + " font " +
           platform::win32::cp1251FromWide(font.lfFaceName) + " " + std::to_string(font.lfHeight) +
           " " + std::to_string(font.lfWeight);
}

using Make = std::function<std::unique_ptr<Control>(Form&)>;
using Step = std::function<void(Control&)>;

// The caller owns the control that make returns; the test calls make twice on one form to get a
// pair of the same kind.
struct Kind {
    const char* name;
    Make make;
};

struct Steps {
    const char* name;
    std::vector<Step> steps;
};

const Kind kinds[] = {
    {"Panel", [](Form& f) { return std::make_unique<Control>(&f); }},
    {"Edit", [](Form& f) { return std::make_unique<platform::Edit>(&f, false, 2); }},
    {"ReadOnlyEdit", [](Form& f) { return std::make_unique<platform::Edit>(&f, true); }},
    {"Label", [](Form& f) { return std::make_unique<platform::Label>(&f); }},
    // Captions are code page 1251.
    {"Button",
     [](Form& f) {
         return std::make_unique<platform::Button>(&f, "\xD1\xEE\xF5\xF0\xE0\xED\xE8\xF2\xFC");
     }},
    {"PaintBox", [](Form& f) { return std::make_unique<platform::PaintBox>(&f); }},
};

platform::FontDesc arial9() {
    platform::FontDesc font;
    font.name = "Arial";
    // A negative height measures the characters without the internal leading: 12 pixels at 96 dpi
    // are 12 * 72 / 96 = 9 points.
    font.height = -12;
    font.style = fontBold;
    return font;
}

// What the window elements do to a control they build, and other sequences.
const Steps sequences[] = {
    {"AsAnElementBuildsIt",
     {[](Control& c) { c.setPosition(43, 75); }, [](Control& c) { c.setSize(50, 20); },
      [](Control& c) { c.setStyle(c.style() & ~platform::ws::border); },
      [](Control& c) { c.setExStyle(c.exStyle() | platform::wsEx::clientEdge); },
      [](Control& c) { c.setEnabled(true); }, [](Control& c) { c.setFont(arial9()); },
      [](Control& c) { c.setVisible(false); }, [](Control& c) { c.setVisible(true); }}},
    {"FlatBorderThenEdges",
     {[](Control& c) { c.setBounds(5, 6, 120, 30); },
      [](Control& c) { c.setStyle(platform::ws::border); }, [](Control& c) { c.setExStyle(0); },
      [](Control& c) { c.setExStyle(platform::wsEx::staticEdge); },
      [](Control& c) { c.setExStyle(platform::wsEx::dlgModalFrame); },
      [](Control& c) {
          // The step before set dlgModalFrame alone; here two edge styles count at once towards
          // the client size.
          c.setExStyle(platform::wsEx::clientEdge | platform::wsEx::dlgModalFrame);
      }}},
    {"TooSmallForTheClientEdge",
     {[](Control& c) { c.setExStyle(platform::wsEx::clientEdge); },
      [](Control& c) { c.setBounds(1, 1, 4, 4); }, [](Control& c) { c.setSize(5, 5); },
      [](Control& c) { c.setSize(4, 9); }, [](Control& c) { c.setSize(0, 0); },
      [](Control& c) { c.setPosition(-3, 7); }}},
    {"HiddenDisabledAndMoved",
     {[](Control& c) { c.setVisible(false); }, [](Control& c) { c.setEnabled(false); },
      [](Control& c) { c.setBounds(10, 10, 60, 25); }, [](Control& c) { c.setTransparent(true); },
      [](Control& c) { c.setPosition(12, 10); }, [](Control& c) { c.setSize(61, 25); }}},
};

// Each test takes one of the six kinds and one of the four sequences, 24 pairs in all, as pointers
// into the two tables.
class Win32Waiting : public ::testing::TestWithParam<std::tuple<const Kind*, const Steps*>> {};

TEST_P(Win32Waiting, AWaitingWindowLooksAndReportsAsOneMadeAtOnce) {
    const Kind& kind = *std::get<0>(GetParam());
    const Steps& sequence = *std::get<1>(GetParam());
    Form form(nullptr);
    form.setBounds(50, 50, 320, 240);
    const std::unique_ptr<Control> madeAtOnce = kind.make(form);
    // Called only for its effect, the making of the window. A child window needs its parent's, so
    // the form has one from here on, yet the next control still waits because the form is hidden.
    windowOf(*madeAtOnce);
    const std::unique_ptr<Control> waiting = kind.make(form);
    // Without this check the test could compare two windows made at once and pass without testing
    // anything.
    ASSERT_FALSE(dynamic_cast<platform::win32::WindowDriver&>(waiting->driver()).made());
    Seen seenMade;
    Seen seenWaiting;
    // Attached only after both controls exist, so nothing from their construction, or from the
    // early making of one window, gets into the logs.
    seenMade.attach(*madeAtOnce);
    seenWaiting.attach(*waiting);
    // Both controls take the same step and are read straight after it, so their entries should
    // match index by index.
    for (const Step& step : sequence.steps) {
        step(*madeAtOnce);
        seenMade.read(*madeAtOnce);
        step(*waiting);
        seenWaiting.read(*waiting);
    }
    if (auto* label = dynamic_cast<platform::Label*>(waiting.get())) {
        // The space also ends the hex escape: E is a hex digit, so without it the escape would run
        // on into the word.
        label->setText("\xCA\xEE\xE4 EEPROM");
        static_cast<platform::Label&>(*madeAtOnce).setText("\xCA\xEE\xE4 EEPROM");
        // The text has to measure the same with no window of its own to measure in; the check for
        // made below shows that measuring did not make one.
        EXPECT_EQ(label->textExtent(label->text()).x,
                  static_cast<platform::Label&>(*madeAtOnce).textExtent(label->text()).x);
    }
    EXPECT_EQ(seenWaiting.entries, seenMade.entries);
    // This has to stand before the next line, where windowFacts makes the window.
    EXPECT_FALSE(dynamic_cast<platform::win32::WindowDriver&>(waiting->driver()).made());
    EXPECT_EQ(windowFacts(*waiting), windowFacts(*madeAtOnce));
}

INSTANTIATE_TEST_SUITE_P(
    KindsAndSteps, Win32Waiting,
    ::testing::Combine(::testing::ValuesIn([] {
                           std::vector<const Kind*> all;
                           for (const Kind& kind : kinds) all.push_back(&kind);
                           return all;
                       }()),
                       ::testing::ValuesIn([] {
                           std::vector<const Steps*> all;
                           for (const Steps& steps : sequences) all.push_back(&steps);
                           return all;
                       }())),
    [](const ::testing::TestParamInfo<std::tuple<const Kind*, const Steps*>>& row) {
        // The test framework takes only letters, digits and underscores here and needs each name
        // to be unique: Label and FlatBorderThenEdges give LabelFlatBorderThenEdges.
        return std::string(std::get<0>(row.param)->name) + std::get<1>(row.param)->name;
    });

// The child windows of a window, from the top of the order down.
std::vector<HWND> childrenTopDown(HWND parent) {
    std::vector<HWND> found;
    // GW_CHILD gives the topmost child and GW_HWNDNEXT the one below it; a window without children
    // gives an empty list.
    for (HWND child = GetWindow(parent, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT))
        found.push_back(child);
    return found;
}

TEST(Win32WaitingOrder, AWindowMadeLateTakesItsPlaceAmongItsSiblings) {
    Form form(nullptr);
    form.setBounds(50, 50, 320, 240);
    Control first(&form);
    Control second(&form);
    Control third(&form);
    Control fourth(&form);
    // Made out of order: the third first, then the first.
    windowOf(third);
    // The second and fourth still wait now. When the form shows, the second has to go between two
    // windows that already exist, and the fourth above them all.
    windowOf(first);
    ASSERT_TRUE(gui::showAndActivate(form));
    // Each later control above the ones before it, as if each had been made with it.
    const std::vector<HWND> expected = {windowOf(fourth), windowOf(third), windowOf(second),
                                        windowOf(first)};
    EXPECT_EQ(childrenTopDown(windowOf(form)), expected);
}

TEST(Win32WaitingOrder, ShowingTheFormMakesEveryWaitingWindowAndShowsThem) {
    Form form(nullptr);
    form.setBounds(50, 50, 320, 240);
    Control panel(&form);
    panel.setBounds(10, 10, 200, 100);
    platform::Label inside(&panel);
    inside.setBounds(5, 5, 80, 19);
    inside.setText("\xCA\xEE\xE4");
    platform::Edit hiddenEdit(&form, false);
    // Hidden by its own setting, not just by its form: it must still get a window when the form
    // shows, but stay out of sight.
    hiddenEdit.setVisible(false);
    const auto madeOf = [](const Control& control) {
        return dynamic_cast<const platform::win32::WindowDriver&>(control.driver()).made();
    };
    ASSERT_FALSE(madeOf(panel));
    ASSERT_FALSE(madeOf(inside));
    ASSERT_TRUE(gui::showAndActivate(form));
    // These checks ask made() before windowOf is called, since windowOf would make a missing
    // window itself and hide the failure.
    EXPECT_TRUE(madeOf(panel));
    EXPECT_TRUE(madeOf(inside));
    EXPECT_TRUE(madeOf(hiddenEdit));
    // IsWindowVisible is true only if all the parents are visible as well, so this covers the
    // panel and the form too.
    EXPECT_TRUE(IsWindowVisible(windowOf(inside)));
    EXPECT_FALSE(IsWindowVisible(windowOf(hiddenEdit)));
    EXPECT_EQ(GetParent(windowOf(inside)), windowOf(panel));
    // A control made while the form shows is made at once.
    Control late(&form);
    EXPECT_TRUE(madeOf(late));
}

}  // namespace
