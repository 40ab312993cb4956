// The Qt backend's own ways: what xcb delivers for a non-Latin layout, Qt's
// shortcut-override question for the forwarded key copy, and how the control's
// settings show on its widget (frame shapes, palette, font, cursor, the client
// origin inside a border). The contract's behaviour is tested in ../ControlTest.cpp.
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
#include "platform/Edit.h"
#include "platform/Form.h"
#include "platform/qt/Convert.h"
#include "platform/qt/QtAccess.h"
#include "tests/TestTime.h"
#include "tests/platform/ControlLog.h"
#include "tests/platform/qt/DrawnFamily.h"
#include "tests/platform/qt/LineControl.h"

using platform::Control;
using platform::Form;
using platform::qt::widgetOf;
using probes::Log;

namespace {

class ShownQtForm : public ::testing::Test {
protected:
    void SetUp() override {
        form = std::make_unique<Form>(nullptr);
        form->setBounds(50, 50, 320, 240);
        form->setVisible(true);
        // Keys go to the focused widget of the active window.
        widgetOf(*form)->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(widgetOf(*form),
                                                testtime::scaledMs(testtime::defaultWaitMs)));
    }
    // Controls that a test body holds as locals are destroyed before this runs, so children go
    // before their form.
    void TearDown() override { form.reset(); }
    std::unique_ptr<Form> form;
};

// ---------------------------------------------------------------------------
// Texts at the Qt edge

// The common body keeps a text the program sets where the driver says the widget
// holds it unchanged: every byte of the code page must come back from the widget,
// and a text beyond QLineEdit's own length limit, which Qt cuts, is read from it.
TEST_F(ShownQtForm, AFieldReadsBackWhatItsWidgetHolds) {
    platform::Edit edit(form.get(), false);
    std::string everyByte;
    // The counter is an int because a char could never pass 0xFF, and the loop would not end.
    for (int byte = 0; byte <= 0xFF; ++byte) everyByte += static_cast<char>(byte);
    auto* line = qobject_cast<QLineEdit*>(widgetOf(edit));
    ASSERT_NE(line, nullptr);
    // Ten characters over the limit the widget itself reports, so the case holds whatever that
    // limit is.
    const std::string tooLong(static_cast<std::size_t>(line->maxLength()) + 10, '7');
    // The empty text comes last, so it must also clear what the cut text left behind.
    for (const std::string& text : {everyByte, tooLong, std::string()}) {
        edit.setText(text);
        // Compared with the widget's content and not with `text`, since for the long text the two
        // differ.
        EXPECT_EQ(edit.text(), platform::toCp1251(line->text()));
    }
    edit.setText(tooLong);
    EXPECT_EQ(edit.text().size(), static_cast<std::size_t>(line->maxLength())) << "Qt cut it";
}

// ---------------------------------------------------------------------------
// Keys at the Qt edge

TEST_F(ShownQtForm, CyrillicArrivesAsOneCodePage1251ByteOnItsLatinKey) {
    LineControl edit(form.get());
    Log log;
    log.attach(edit);
    edit.setFocus();
    // What xcb delivers for the key Q on a Russian layout: the letter as key and
    // text, the X key code of Q as scan code.
    const QString letter = QString::fromUtf8("й");
    // 0x0419 is the capital letter, as Qt names letter keys by their upper case. The expected 81
    // is 'Q' (0x51), which can only come from scan code 24, and 233 (0xE9) is the small letter in
    // code page 1251.
    QKeyEvent press(QEvent::KeyPress, 0x0419, Qt::NoModifier, 24, 0, 0, letter);
    // sendEvent() delivers at once and does not take ownership, so the event can live on the stack
    // and the log is complete when the calls return.
    QApplication::sendEvent(edit.edit(), &press);
    QKeyEvent release(QEvent::KeyRelease, 0x0419, Qt::NoModifier, 24, 0, 0, letter);
    QApplication::sendEvent(edit.edit(), &release);
    EXPECT_EQ(log.entries, (std::vector<std::string>{"down 81 0", "char 233", "up 81"}));
    EXPECT_EQ(edit.edit()->text(), letter);

    log.entries.clear();
    // Scan code 12 is the key of the digit 3, hence 51, and the 4 beside it comes with Shift. The
    // character is 185 (0xB9), the numero sign in code page 1251.
    QKeyEvent number(QEvent::KeyPress, Qt::Key_NumberSign, Qt::ShiftModifier, 12, 0, 0,
                     QString::fromUtf8("№"));
    QApplication::sendEvent(edit.edit(), &number);
    EXPECT_EQ(log.entries, (std::vector<std::string>{"down 51 4", "char 185"}));
}

TEST_F(ShownQtForm, ShortcutsOfTheWindowMeetTheKeyTheFiltersLeave) {
    LineControl edit(form.get());
    Log log;
    log.attach(edit);
    edit.setFocus();
    int fired = 0;
    QShortcut shortcut(QKeySequence(Qt::Key_F6), widgetOf(*form));
    QObject::connect(&shortcut, &QShortcut::activated, [&fired] { ++fired; });

    // keyClick() is a press and a release. The shortcut takes only the press, so the release is
    // still logged, as 117 (0x75, F6).
    QTest::keyClick(edit.edit(), Qt::Key_F6);
    EXPECT_EQ(fired, 1) << "the window's shortcut takes its key";
    EXPECT_EQ(log.entries, std::vector<std::string>{"up 117"})
        << "a key taken by a shortcut never reaches the key-down filter";

    log.entries.clear();
    // The replacement stays set for the rest of the test but concerns only F5, so the keys typed
    // further down are not touched by it.
    log.replaceKey = 0x74;  // F5 becomes F6
    log.newKey = 0x75;
    QTest::keyClick(edit.edit(), Qt::Key_F5);
    EXPECT_EQ(fired, 2) << "a key the filter changed meets the shortcut of the new key";

    log.entries.clear();
    // The field goes from "1a" to "1" with Backspace, Left puts the cursor before the 1, and the 2
    // lands there, giving "21". Left logs no "char" entry because it carries no text, while
    // Backspace logs character 8.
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

// ---------------------------------------------------------------------------
// Widgets

TEST_F(ShownQtForm, TheNegotiatedSizeIsTheWidgetsGeometry) {
    Control panel(form.get());
    panel.setBounds(10, 10, 100, 40);
    platform::MessageHook saved = panel.messageHook();
    struct Narrow {
        std::int32_t hook(platform::Message& message, std::intptr_t&) {
            if (message.kind == platform::msg::windowPosChanging)
                static_cast<platform::WindowPos*>(message.payload)->cx = 60;
            return 0;
        }
    } narrow;
    // Set after the first setBounds(), so only the second one is narrowed: 150 x 70 becomes 60 x
    // 70.
    panel.setMessageHook(platform::bindMethod<&Narrow::hook>(&narrow));
    panel.setBounds(10, 10, 150, 70);
    EXPECT_EQ(widgetOf(panel)->geometry(), QRect(10, 10, 60, 70));
    // `narrow` is destroyed before `panel`, so the old hook goes back first and the panel never
    // holds a hook to an object that is gone.
    panel.setMessageHook(saved);
}

TEST_F(ShownQtForm, ChildPositionsAreInsideTheParentsBorder) {
    Control host(form.get());
    host.setStyle(platform::ws::border);
    host.setBounds(10, 10, 100, 60);
    Control inner(&host);
    inner.setBounds(0, 0, 20, 20);
    // The border takes one pixel on each side: 100 - 2 = 98. The child's left of 0 counts from
    // inside it, while Qt counts from the widget's outer corner, hence (1, 1).
    EXPECT_EQ(host.clientWidth(), 98);
    EXPECT_EQ(inner.left(), 0);
    EXPECT_EQ(widgetOf(inner)->pos(), QPoint(1, 1));
}

struct EdgeCase {
    std::uint32_t style;
    std::uint32_t exStyle;
    int shape;
    int shadow;
    // A negative width means that shadow and line width are not compared, as they say nothing
    // without a frame.
    int lineWidth;
};

TEST_F(ShownQtForm, StyleBitsGiveTheBorderLook) {
    // The last row sets both kinds of border, and the client edge wins over the plain one.
    const EdgeCase cases[] = {
        {0, 0, QFrame::NoFrame, QFrame::Plain, -1},
        {platform::ws::border, 0, QFrame::Box, QFrame::Plain, 1},
        {0, platform::wsEx::clientEdge, QFrame::Panel, QFrame::Sunken, 2},
        {0, platform::wsEx::staticEdge, QFrame::Panel, QFrame::Sunken, 1},
        {0, platform::wsEx::dlgModalFrame, QFrame::Panel, QFrame::Raised, 2},
        {platform::ws::border, platform::wsEx::clientEdge, QFrame::Panel, QFrame::Sunken, 2},
    };
    for (const EdgeCase& c : cases) {
        // A new panel for each row, so no style bits carry over from the row before.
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

TEST_F(ShownQtForm, ColoursFontsAndCursors) {
    Control panel(form.get());
    // Colours have red in the lowest byte and blue in the third: 0x000000FF is red, and 0x00FF0000
    // further down is blue.
    panel.setColor(0x000000FF);
    EXPECT_EQ(widgetOf(panel)->palette().color(QPalette::Window), QColor(255, 0, 0));
    // With 0xFF in the top byte the value is an index into the system colours and not a colour
    // itself. Index 0x0F is the button face, which the Qt side takes from the application's
    // palette.
    panel.setColor(0xFF00000F);
    EXPECT_EQ(widgetOf(panel)->palette().color(QPalette::Window),
              QApplication::palette().color(QPalette::Button));
    EXPECT_TRUE(widgetOf(panel)->autoFillBackground());
    panel.setTransparent(true);
    EXPECT_FALSE(widgetOf(panel)->autoFillBackground());

    panel.setFontName("Arial");
    // A negative height is the size of the characters themselves, so -12 gives a pixel size of 12.
    panel.setFontHeight(-12);
    panel.setFontStyle(fontBold | fontUnderline);
    panel.setFontColor(0x00FF0000);
    const QFont font = widgetOf(panel)->font();
    EXPECT_EQ(panel.font().name, "Arial") << "the control keeps the face name";
    // Both sides ask for the family really drawn, so the check also holds where Arial is replaced
    // by another font.
    EXPECT_EQ(drawnFamily(font), drawnFamily("Arial"));
    EXPECT_EQ(font.pixelSize(), 12);
    EXPECT_TRUE(font.bold());
    EXPECT_TRUE(font.underline());
    EXPECT_FALSE(font.italic());
    EXPECT_EQ(widgetOf(panel)->palette().color(QPalette::WindowText), QColor(0, 0, 255));

    Control copy(form.get());
    copy.copyFont(panel);
    EXPECT_EQ(copy.font().name, "Arial");
    EXPECT_EQ(drawnFamily(widgetOf(copy)->font()), drawnFamily("Arial"));
    EXPECT_EQ(copy.font().height, -12);

    panel.setCursor(32649);
    EXPECT_EQ(widgetOf(panel)->cursor().shape(), Qt::PointingHandCursor);
    // Zero takes the widget's own cursor away, and Qt then shows the parent's.
    panel.setCursor(0);
    EXPECT_FALSE(widgetOf(panel)->testAttribute(Qt::WA_SetCursor));
}

TEST_F(ShownQtForm, ASystemColourSetAgainIsLookedUpAgain) {
    Control panel(form.get());
    panel.setColor(0xFF00000F);      // the face of buttons
    panel.setFontColor(0xFF000012);  // the text of buttons
    // The palette belongs to the whole process, so it is kept here and put back below, or later
    // tests would see the changed colours.
    const QPalette original = QApplication::palette();
    QPalette changed = original;
    changed.setColor(QPalette::Button, QColor(1, 2, 3));
    changed.setColor(QPalette::ButtonText, QColor(4, 5, 6));
    QApplication::setPalette(changed);
    // The same value as before, yet it must not be skipped as unchanged: the index is equal, but
    // the colour behind it is now (1, 2, 3).
    panel.setColor(0xFF00000F);
    panel.setFontColor(0xFF000012);
    EXPECT_EQ(widgetOf(panel)->palette().color(QPalette::Window), QColor(1, 2, 3));
    EXPECT_EQ(widgetOf(panel)->palette().color(QPalette::WindowText), QColor(4, 5, 6));
    QApplication::setPalette(original);
    panel.setColor(0xFF00000F);
    panel.setFontColor(0xFF000012);
    EXPECT_EQ(widgetOf(panel)->palette().color(QPalette::Window), original.color(QPalette::Button));
    EXPECT_EQ(widgetOf(panel)->palette().color(QPalette::WindowText),
              original.color(QPalette::ButtonText));
}

TEST_F(ShownQtForm, AChildKeepsItsColourWhenItsParentsChanges) {
    Control parent(form.get());
    parent.setColor(0x000000FF);
    Control child(&parent);
    // Equal to the parent's colour, but it must still be stored as the child's own. If it were
    // dropped as no change, the child would inherit and turn blue with the parent.
    child.setColor(0x000000FF);  // the parent's colour, set twice
    child.setColor(0x000000FF);
    parent.setColor(0x00FF0000);
    EXPECT_EQ(widgetOf(parent)->palette().color(QPalette::Window), QColor(0, 0, 255));
    EXPECT_EQ(widgetOf(child)->palette().color(QPalette::Window), QColor(255, 0, 0));
}

// Counts the font changes a widget sees.
class FontChanges : public QObject {
public:
    int count = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::FontChange) ++count;
        // False lets the event go on to the widget; true would swallow it and the font would not
        // take effect there.
        return false;
    }
};

TEST_F(ShownQtForm, AWholeFontReachesTheWidgetAsOneChange) {
    LineControl line(form.get());
    line.edit()->setText("12");
    FontChanges changes;
    // Installed after the control and its text are set up, so only the changes made by setFont()
    // are counted.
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
    EXPECT_EQ(drawnFamily(font), drawnFamily("Arial"));
    EXPECT_EQ(font.pixelSize(), 12);
    EXPECT_TRUE(font.bold());
    // A line edit draws its content with the Text role, not with WindowText as the plain control
    // above does.
    EXPECT_EQ(line.edit()->palette().color(QPalette::Text), QColor(0, 0, 255));
    EXPECT_EQ(line.font().charset, 204);
}

}  // namespace
