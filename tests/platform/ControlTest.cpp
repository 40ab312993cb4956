// Controls on real widgets: key filters with virtual-key codes and code page 1251
// characters, mouse records, the message hook chain with size negotiation, posted
// messages, docking, tab order and destruction with the children.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFrame>
#include <QLineEdit>
#include <QShortcut>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "platform/Application.h"
#include "platform/Form.h"
#include "platform/qt/Convert.h"
#include "platform/qt/QtAccess.h"
#include "tests/platform/LineControl.h"
#include "tests/platform/Wait.h"

using platform::Control;
using platform::Form;
using platform::qt::widgetOf;

namespace {

// Records what the filters and handlers of one control saw; each entry names the
// control, so that the order across controls shows.
struct Log {
    std::vector<std::string> entries;
    std::int32_t swallowKey = -1;  // a key-down of this code is set to 0
    std::int32_t replaceKey = -1;  // a key-down of this code becomes newKey
    std::int32_t newKey = 0;
    char swallowChar = 0;  // this character is set to 0
    char replaceChar = 0;  // every other character becomes this one
    platform::MouseEvent lastMouse;
    bool stopMouse = false;

    void attach(Control& control) {
        control.onKeyDown = platform::bind<&Log::keyDown>(this);
        control.onKeyUp = platform::bind<&Log::keyUp>(this);
        control.onChar = platform::bind<&Log::character>(this);
        control.onMouseDown = platform::bind<&Log::mouseDown>(this);
        control.onMouseUp = platform::bind<&Log::mouseUp>(this);
        control.onMouseMove = platform::bind<&Log::mouseMove>(this);
        control.onMouseWheel = platform::bind<&Log::mouseWheel>(this);
        control.onMouseDblClick = platform::bind<&Log::mouseDblClick>(this);
        control.onMouseEnter = platform::bind<&Log::enter>(this);
        control.onMouseLeave = platform::bind<&Log::leave>(this);
    }
    void keyDown(Control*, std::int32_t& key, std::uint32_t shift) {
        entries.push_back("down " + std::to_string(key) + " " + std::to_string(shift));
        if (key == swallowKey) key = 0;
        if (key == replaceKey) key = newKey;
    }
    void keyUp(Control*, std::int32_t& key, std::uint32_t) {
        entries.push_back("up " + std::to_string(key));
    }
    void character(Control*, char& c, std::uint32_t) {
        entries.push_back("char " + std::to_string(static_cast<unsigned char>(c)));
        if (c == swallowChar)
            c = 0;
        else if (replaceChar != 0)
            c = replaceChar;
    }
    void mouse(const char* what, platform::MouseEvent& m) {
        lastMouse = m;
        entries.push_back(std::string(what) + " " + std::to_string(m.button) + " " +
                          std::to_string(m.keys));
        if (stopMouse) m.stopHandling = 1;
    }
    void mouseDown(Control*, platform::MouseEvent& m) { mouse("mdown", m); }
    void mouseUp(Control*, platform::MouseEvent& m) { mouse("mup", m); }
    void mouseMove(Control*, platform::MouseEvent& m) { mouse("mmove", m); }
    void mouseWheel(Control*, platform::MouseEvent& m) { mouse("wheel", m); }
    void mouseDblClick(Control*, platform::MouseEvent& m) { mouse("dbl", m); }
    void enter(Control*) { entries.push_back("enter"); }
    void leave(Control*) { entries.push_back("leave"); }
};

class ShownForm : public ::testing::Test {
protected:
    void SetUp() override {
        form = std::make_unique<Form>(nullptr);
        form->setBounds(50, 50, 320, 240);
        form->setVisible(true);
        // Keys go to the focused widget of the active window.
        widgetOf(*form)->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(widgetOf(*form)));
    }
    void TearDown() override { form.reset(); }
    std::unique_ptr<Form> form;
};

// ---------------------------------------------------------------------------
// Keys

struct KeyCase {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    std::int32_t virtualKey;
    std::uint32_t shift;
    int character;  // -1: none
};

class KeyCodes : public ShownForm, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeyCodes, KeyDownCarriesTheVirtualKeyAndTheCharacterFollows) {
    const KeyCase& c = GetParam();
    LineControl edit(form.get());
    edit.setBounds(10, 10, 100, 20);
    Log log;
    log.attach(edit);
    edit.setFocus();
    QTest::keyClick(edit.edit(), c.key, c.modifiers);
    std::vector<std::string> expected = {"down " + std::to_string(c.virtualKey) + " " +
                                         std::to_string(c.shift)};
    if (c.character >= 0) expected.push_back("char " + std::to_string(c.character));
    expected.push_back("up " + std::to_string(c.virtualKey));
    // QTest presses and releases the modifier keys around the key itself.
    std::vector<std::string> seen;
    for (const std::string& entry : log.entries)
        if (entry.rfind("down 16", 0) != 0 && entry.rfind("down 17", 0) != 0 &&
            entry.rfind("up 16", 0) != 0 && entry.rfind("up 17", 0) != 0)
            seen.push_back(entry);
    EXPECT_EQ(seen, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, KeyCodes,
    ::testing::Values(KeyCase{"Enter", Qt::Key_Return, {}, 13, 0, 13},
                      KeyCase{"LetterA", Qt::Key_A, {}, 'A', 0, 'a'},
                      KeyCase{"CtrlA", Qt::Key_A, Qt::ControlModifier, 'A', 8, 'a'},
                      KeyCase{"Digit7", Qt::Key_7, {}, '7', 0, '7'},
                      KeyCase{"Keypad7", Qt::Key_7, Qt::KeypadModifier, 0x67, 0, '7'},
                      KeyCase{"F1", Qt::Key_F1, {}, 0x70, 0, -1},
                      KeyCase{"Delete", Qt::Key_Delete, {}, 46, 0, -1},
                      KeyCase{"Left", Qt::Key_Left, {}, 37, 0, -1},
                      KeyCase{"Backspace", Qt::Key_Backspace, {}, 8, 0, 8},
                      KeyCase{"Escape", Qt::Key_Escape, {}, 27, 0, 27},
                      KeyCase{"Minus", Qt::Key_Minus, {}, 0xBD, 0, '-'}),
    [](const ::testing::TestParamInfo<KeyCase>& row) { return std::string(row.param.name); });

TEST_F(ShownForm, FilteredCharactersDecideWhatTheWidgetReceives) {
    LineControl edit(form.get());
    Log log;
    log.attach(edit);
    edit.setFocus();

    log.swallowChar = 'x';
    QTest::keyClicks(edit.edit(), "axb");
    EXPECT_EQ(edit.edit()->text(), "ab") << "a swallowed character never reaches the widget";

    log.swallowChar = 0;
    log.replaceChar = 'z';
    QTest::keyClick(edit.edit(), Qt::Key_Q);
    EXPECT_EQ(edit.edit()->text(), "abz") << "a changed character is what the widget gets";

    log.replaceChar = 0;
    log.swallowKey = 'C';
    log.entries.clear();
    QTest::keyClick(edit.edit(), Qt::Key_C);
    EXPECT_EQ(edit.edit()->text(), "abz") << "a swallowed key-down keeps its character out";
    EXPECT_EQ(log.entries, (std::vector<std::string>{"down 67 0", "char 99", "up 67"}))
        << "the character filter still sees the character of a swallowed key";
}

TEST_F(ShownForm, CyrillicArrivesAsOneCodePage1251ByteOnItsLatinKey) {
    LineControl edit(form.get());
    Log log;
    log.attach(edit);
    edit.setFocus();
    // What xcb delivers for the key Q on a Russian layout: the letter as key and
    // text, the X key code of Q as scan code.
    const QString letter = QString::fromUtf8("й");
    QKeyEvent press(QEvent::KeyPress, 0x0419, Qt::NoModifier, 24, 0, 0, letter);
    QApplication::sendEvent(edit.edit(), &press);
    QKeyEvent release(QEvent::KeyRelease, 0x0419, Qt::NoModifier, 24, 0, 0, letter);
    QApplication::sendEvent(edit.edit(), &release);
    EXPECT_EQ(log.entries, (std::vector<std::string>{"down 81 0", "char 233", "up 81"}));
    EXPECT_EQ(edit.edit()->text(), letter);

    log.entries.clear();
    QKeyEvent number(QEvent::KeyPress, Qt::Key_NumberSign, Qt::ShiftModifier, 12, 0, 0,
                     QString::fromUtf8("№"));
    QApplication::sendEvent(edit.edit(), &number);
    EXPECT_EQ(log.entries, (std::vector<std::string>{"down 51 4", "char 185"}));
}

TEST_F(ShownForm, AKeyIgnoredByTheChildIsNotOfferedToTheParentAgain) {
    LineControl edit(form.get());
    Log childLog;
    Log formLog;
    childLog.attach(edit);
    formLog.attach(*form);
    edit.setFocus();
    // A line edit ignores F5; Qt hands an ignored key on to the parent widget.
    QTest::keyClick(edit.edit(), Qt::Key_F5);
    EXPECT_EQ(childLog.entries, (std::vector<std::string>{"down 116 0", "up 116"}));
    EXPECT_TRUE(formLog.entries.empty()) << ::testing::PrintToString(formLog.entries);
}

TEST_F(ShownForm, ShortcutsOfTheWindowMeetTheKeyTheFiltersLeave) {
    LineControl edit(form.get());
    Log log;
    log.attach(edit);
    edit.setFocus();
    int fired = 0;
    QShortcut shortcut(QKeySequence(Qt::Key_F6), widgetOf(*form));
    QObject::connect(&shortcut, &QShortcut::activated, [&fired] { ++fired; });

    QTest::keyClick(edit.edit(), Qt::Key_F6);
    EXPECT_EQ(fired, 1) << "the window's shortcut takes its key";
    EXPECT_EQ(log.entries, std::vector<std::string>{"up 117"})
        << "a key taken by a shortcut never reaches the key-down filter";

    log.entries.clear();
    log.replaceKey = 0x74;  // F5 becomes F6
    log.newKey = 0x75;
    QTest::keyClick(edit.edit(), Qt::Key_F5);
    EXPECT_EQ(fired, 2) << "a key the filter changed meets the shortcut of the new key";

    log.entries.clear();
    QTest::keyClicks(edit.edit(), "1a");
    QTest::keyClick(edit.edit(), Qt::Key_Backspace);
    QTest::keyClick(edit.edit(), Qt::Key_Left);
    QTest::keyClick(edit.edit(), Qt::Key_2);
    EXPECT_EQ(fired, 2);
    EXPECT_EQ(edit.edit()->text(), "21") << "keys the filters leave alone reach the widget once";
    EXPECT_EQ(log.entries,
              (std::vector<std::string>{"down 49 0", "char 49", "up 49", "down 65 0", "char 97",
                                        "up 65", "down 8 0", "char 8", "up 8", "down 37 0", "up 37",
                                        "down 50 0", "char 50", "up 50"}));
}

TEST_F(ShownForm, TabMovesTheFocusOnlyWhenTheFormNavigates) {
    LineControl a(form.get());
    LineControl b(form.get());
    LineControl c(form.get());
    LineControl d(form.get());
    c.setTabOrder(0);  // order: c a b d
    b.setTabStop(false);
    EXPECT_EQ(c.tabOrder(), 0);
    EXPECT_EQ(a.tabOrder(), 1);
    EXPECT_EQ(d.tabOrder(), 3);

    c.setFocus();
    QTest::keyClick(c.edit(), Qt::Key_Tab);
    EXPECT_TRUE(c.hasFocus()) << "no navigation until the form tabulates";

    form->setTabulate(true);
    QTest::keyClick(c.edit(), Qt::Key_Tab);
    EXPECT_TRUE(a.hasFocus());
    QTest::keyClick(a.edit(), Qt::Key_Tab);
    EXPECT_TRUE(d.hasFocus()) << "b is not a tab stop";
    QTest::keyClick(d.edit(), Qt::Key_Tab);
    EXPECT_TRUE(c.hasFocus()) << "the order wraps around";
    QTest::keyClick(c.edit(), Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_TRUE(d.hasFocus()) << "Shift+Tab goes back";
    d.setVisible(false);
    QTest::keyClick(c.edit(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(a.hasFocus()) << "a hidden control is skipped";
}

// ---------------------------------------------------------------------------
// Mouse

TEST_F(ShownForm, MouseRecordsCarryButtonKeyWordAndPosition) {
    Control panel(form.get());
    panel.setBounds(20, 30, 100, 50);
    Log log;
    log.attach(panel);
    QWidget* widget = widgetOf(panel);

    QTest::mousePress(widget, Qt::LeftButton, Qt::ShiftModifier, QPoint(7, 9));
    EXPECT_EQ(log.entries.back(), "mdown 1 5");
    EXPECT_EQ(log.lastMouse.x, 7);
    EXPECT_EQ(log.lastMouse.y, 9);
    QTest::mouseRelease(widget, Qt::LeftButton, Qt::ShiftModifier, QPoint(7, 9));
    EXPECT_EQ(log.entries.back(), "mup 1 4") << "the released button is no longer held";
    QTest::mousePress(widget, Qt::RightButton, Qt::ControlModifier, QPoint(1, 1));
    EXPECT_EQ(log.entries.back(), "mdown 2 10");
    QTest::mouseRelease(widget, Qt::RightButton, {}, QPoint(1, 1));
    QTest::mousePress(widget, Qt::MiddleButton, Qt::AltModifier, QPoint(1, 1));
    EXPECT_EQ(log.entries.back(), "mdown 3 48");
    QTest::mouseRelease(widget, Qt::MiddleButton, {}, QPoint(1, 1));
    QTest::mouseDClick(widget, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_NE(std::find(log.entries.begin(), log.entries.end(), "dbl 1 1"), log.entries.end());

    QMouseEvent move(QEvent::MouseMove, QPointF(3, 4), widget->mapToGlobal(QPointF(3, 4)),
                     Qt::NoButton, Qt::LeftButton, Qt::ShiftModifier);
    QApplication::sendEvent(widget, &move);
    EXPECT_EQ(log.entries.back(), "mmove 0 5");

    QWheelEvent wheel(QPointF(3, 4), widget->mapToGlobal(QPointF(3, 4)), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &wheel);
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
    QTest::mouseClick(widgetOf(panel), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(childLog.entries, (std::vector<std::string>{"mdown 1 1", "mup 1 0"}));
    EXPECT_TRUE(formLog.entries.empty()) << ::testing::PrintToString(formLog.entries);
}

TEST_F(ShownForm, PointerEnterAndLeave) {
    Control panel(form.get());
    panel.setBounds(20, 30, 100, 50);
    Log log;
    log.attach(panel);
    QTest::mouseMove(widgetOf(*form), QPoint(5, 5));
    QTest::mouseMove(widgetOf(panel), QPoint(10, 10));
    WAIT_UNTIL(std::find(log.entries.begin(), log.entries.end(), "enter") != log.entries.end());
    QTest::mouseMove(widgetOf(*form), QPoint(300, 200));
    WAIT_UNTIL(std::find(log.entries.begin(), log.entries.end(), "leave") != log.entries.end());
}

// ---------------------------------------------------------------------------
// Message hooks

struct HookProbe {
    HookProbe(std::vector<std::uint32_t>* t, std::uint32_t m) : trace(t), mark(m) {}
    std::vector<std::uint32_t>* trace;
    std::uint32_t mark;
    platform::MessageHook saved;
    bool handle = false;
    std::int32_t widthAnswer = -1;  // >= 0: a pending size gets this width

    std::int32_t hook(platform::Message& message, std::intptr_t& result) {
        trace->push_back(mark * 0x10000 + message.kind);
        if (message.kind == platform::msg::windowPosChanging && widthAnswer >= 0)
            static_cast<platform::WindowPos*>(message.payload)->cx = widthAnswer;
        if (handle) {
            result = static_cast<std::intptr_t>(mark);
            return 1;
        }
        return platform::callHook(saved, message, result);
    }
    void install(Control& control) {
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
    second.install(panel);
    const std::uint32_t kind = platform::registerMessage("probe message");
    panel.sendMessage(kind, 0, 0);
    EXPECT_EQ(trace, (std::vector<std::uint32_t>{0x20000 + kind, 0x10000 + kind}));

    trace.clear();
    first.handle = true;
    EXPECT_EQ(panel.sendMessage(kind, 0, 0), 1) << "the answer of the hook that handled it";
}

TEST_F(ShownForm, SizesSetThroughTheControlAreNegotiatedFirst) {
    Control panel(form.get());
    panel.setBounds(10, 10, 100, 40);
    std::vector<std::uint32_t> trace;
    HookProbe probe(&trace, 1);
    probe.install(panel);
    probe.widthAnswer = 60;
    panel.setBounds(10, 10, 150, 70);
    EXPECT_EQ(panel.width(), 60) << "the hook's answer is applied";
    EXPECT_EQ(panel.height(), 70);
    EXPECT_EQ(widgetOf(panel)->geometry(), QRect(10, 10, 60, 70));
}

TEST_F(ShownForm, RegisteredMessagesArePostedAndDelivered) {
    const std::uint32_t inner = platform::registerMessage("inner message");
    EXPECT_GE(inner, platform::msg::firstRegistered);
    EXPECT_EQ(platform::registerMessage("inner message"), inner);
    EXPECT_NE(platform::registerMessage("another message"), inner);

    auto panel = std::make_unique<Control>(form.get());
    std::vector<std::uint32_t> trace;
    HookProbe probe(&trace, 0);
    probe.install(*panel);
    EXPECT_TRUE(platform::postMessage(panel->handle(), inner, 0, 0));
    EXPECT_TRUE(trace.empty()) << "posted, not sent";
    WAIT_UNTIL((trace.size()) == (1u));
    EXPECT_EQ(trace[0], inner);

    // A message to a control that goes before the message is delivered is dropped.
    EXPECT_TRUE(platform::postMessage(panel->handle(), inner, 0, 0));
    const TWindowHandle gone = panel->handle();
    panel.reset();
    QApplication::processEvents();
    EXPECT_FALSE(platform::postMessage(gone, inner, 0, 0));
}

// ---------------------------------------------------------------------------
// Docking

TEST_F(ShownForm, DockedChildrenAreLaidOutInThreePasses) {
    Control host(form.get());
    host.setBounds(0, 0, 300, 200);
    Control top1(&host), left(&host), bottom(&host), fill(&host), right(&host), top2(&host);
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
        return QRect(c.left(), c.top(), c.width(), c.height());
    };
    EXPECT_EQ(rect(top1), QRect(0, 0, 300, 20));
    EXPECT_EQ(rect(top2), QRect(0, 20, 300, 15));
    EXPECT_EQ(rect(bottom), QRect(0, 190, 300, 10));
    EXPECT_EQ(rect(left), QRect(0, 35, 30, 155));
    EXPECT_EQ(rect(right), QRect(260, 35, 40, 155));
    EXPECT_EQ(rect(fill), QRect(30, 35, 230, 155));

    top2.setVisible(false);
    EXPECT_EQ(rect(left), QRect(0, 20, 30, 170)) << "a hidden child takes no part";
    host.setSize(200, 100);
    EXPECT_EQ(rect(fill), QRect(30, 20, 130, 70)) << "the parent's new size lays out again";

    host.setMargin(5);
    EXPECT_EQ(rect(top1), QRect(5, 5, 190, 20));
    EXPECT_EQ(rect(bottom), QRect(5, 85, 190, 10));
}

TEST_F(ShownForm, ChildPositionsAreInsideTheParentsBorder) {
    Control host(form.get());
    host.setStyle(platform::ws::border);
    host.setBounds(10, 10, 100, 60);
    Control inner(&host);
    inner.setBounds(0, 0, 20, 20);
    EXPECT_EQ(host.clientWidth(), 98);
    EXPECT_EQ(inner.left(), 0);
    EXPECT_EQ(widgetOf(inner)->pos(), QPoint(1, 1));
}

// ---------------------------------------------------------------------------
// Look

struct EdgeCase {
    std::uint32_t style;
    std::uint32_t exStyle;
    int shape;
    int shadow;
    int lineWidth;
};

TEST_F(ShownForm, StyleBitsGiveTheBorderLook) {
    const EdgeCase cases[] = {
        {0, 0, QFrame::NoFrame, QFrame::Plain, -1},
        {platform::ws::border, 0, QFrame::Box, QFrame::Plain, 1},
        {0, platform::wsEx::clientEdge, QFrame::Panel, QFrame::Sunken, 2},
        {0, platform::wsEx::staticEdge, QFrame::Panel, QFrame::Sunken, 1},
        {0, platform::wsEx::dlgModalFrame, QFrame::Panel, QFrame::Raised, 2},
        {platform::ws::border, platform::wsEx::clientEdge, QFrame::Panel, QFrame::Sunken, 2},
    };
    for (const EdgeCase& c : cases) {
        Control panel(form.get());
        panel.setStyle(c.style);
        panel.setExStyle(c.exStyle);
        const auto* frame = static_cast<QFrame*>(widgetOf(panel));
        EXPECT_EQ(frame->frameShape(), c.shape) << c.style << " " << c.exStyle;
        if (c.lineWidth >= 0) {
            EXPECT_EQ(frame->frameShadow(), c.shadow);
            EXPECT_EQ(frame->lineWidth(), c.lineWidth);
        }
    }
}

TEST_F(ShownForm, ColoursFontsAndCursors) {
    Control panel(form.get());
    panel.setColor(0x000000FF);
    EXPECT_EQ(widgetOf(panel)->palette().color(QPalette::Window), QColor(255, 0, 0));
    panel.setColor(0xFF00000F);
    EXPECT_EQ(widgetOf(panel)->palette().color(QPalette::Window),
              QApplication::palette().color(QPalette::Button));
    EXPECT_TRUE(widgetOf(panel)->autoFillBackground());
    panel.setTransparent(true);
    EXPECT_FALSE(widgetOf(panel)->autoFillBackground());

    panel.setFontName("Arial");
    panel.setFontHeight(-12);
    panel.setFontStyle(fontBold | fontUnderline);
    panel.setFontColor(0x00FF0000);
    const QFont font = widgetOf(panel)->font();
    EXPECT_EQ(font.family(), "Arial");
    EXPECT_EQ(font.pixelSize(), 12);
    EXPECT_TRUE(font.bold());
    EXPECT_TRUE(font.underline());
    EXPECT_FALSE(font.italic());
    EXPECT_EQ(widgetOf(panel)->palette().color(QPalette::WindowText), QColor(0, 0, 255));

    Control copy(form.get());
    copy.copyFont(panel);
    EXPECT_EQ(widgetOf(copy)->font().family(), "Arial");
    EXPECT_EQ(copy.font().height, -12);

    panel.setCursor(32649);
    EXPECT_EQ(widgetOf(panel)->cursor().shape(), Qt::PointingHandCursor);
    panel.setCursor(0);
    EXPECT_FALSE(widgetOf(panel)->testAttribute(Qt::WA_SetCursor));
}

// ---------------------------------------------------------------------------
// Lifetime

// Counts the font changes a widget sees.
class FontChanges : public QObject {
public:
    int count = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::FontChange) ++count;
        return false;
    }
};

TEST_F(ShownForm, AWholeFontReachesTheWidgetAsOneChange) {
    LineControl line(form.get());
    line.edit()->setText("12");
    FontChanges changes;
    line.edit()->installEventFilter(&changes);
    platform::FontDesc desc;
    desc.name = "Arial";
    desc.height = -12;
    desc.style = fontBold;
    desc.color = 0x00FF0000;
    desc.charset = 204;
    line.setFont(desc);
    EXPECT_EQ(changes.count, 1) << "no font on the way: name, size and style together";
    const QFont font = line.edit()->font();
    EXPECT_EQ(font.family(), "Arial");
    EXPECT_EQ(font.pixelSize(), 12);
    EXPECT_TRUE(font.bold());
    EXPECT_EQ(line.edit()->palette().color(QPalette::Text), QColor(0, 0, 255));
    EXPECT_EQ(line.font().charset, 204);
}

struct DestroyLog {
    std::vector<TWindowHandle> gone;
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
    const std::vector<TWindowHandle> expected = {host->handle(), second->handle(), first->handle()};
    const TWindowHandle firstHandle = first->handle();
    EXPECT_EQ(platform::controlFromHandle(firstHandle), first);
    delete host;
    EXPECT_EQ(log.gone, expected);
    EXPECT_FALSE(weakFirst);
    EXPECT_EQ(platform::controlFromHandle(firstHandle), nullptr);
    EXPECT_EQ(form->childCount(), 0u);
}

}  // namespace
