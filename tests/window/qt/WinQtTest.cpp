// How the window element's settings show on Qt's widgets: the palette of the
// background and of the text, the frame of a static edge, the font, the cursor
// shape, a transparent background, and Enter that never reaches a line edit.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFrame>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <memory>

#include "elements/window/Win.h"
#include "platform/qt/QtAccess.h"
#include "runtime/SchemeLink.h"
#include "tests/platform/qt/DrawnFamily.h"
#include "tests/platform/qt/LineControl.h"
#include "tests/window/FormFixture.h"
#include "tests/window/Probes.h"

using platform::qt::widgetOf;

namespace {

// A window element on a plain QLineEdit, as a toolkit control without the text
// field's own handling.
class LineWin : public TZOWin {
public:
    // adoptControl has to come first, because the next line already works through `control`.
    explicit LineWin(platform::Control* parent) : TZOWin(parent) {
        adoptControl(new LineControl(parent));
        control->setFocusable(true);
    }
    platform::Control* ctrl() const { return control; }
    // The downcast holds because the constructor adopts a LineControl and nothing else.
    QLineEdit* edit() const { return static_cast<LineControl*>(control)->edit(); }
    // The initial -1 is no key code, so no key is swallowed until a test names one.
    std::int32_t swallowKey = -1;
    // The key arrives by reference, and writing 0 into it marks it as consumed. Every other key
    // takes the base class's path unchanged.
    void keyDown(std::int32_t& key, std::uint32_t shift) override {
        if (key == swallowKey) {
            key = 0;
            return;
        }
        TZOWin::keyDown(key, shift);
    }
};

class WinQtTest : public FormFixture {
protected:
    // The settings are written before init(), which puts them on the control. Ownership then moves
    // to `elements`, so the returned pointer is valid only as long as that list keeps the element.
    // Without a parent the child goes on the form.
    template <class Element, class Set>
    Element* child(Set set, platform::Control* parent = nullptr) {
        auto element = std::make_unique<Element>(parent != nullptr ? parent : form->getControl());
        Element* raw = element.get();
        set(*raw);
        raw->init();
        elements.push_back(std::move(element));
        return raw;
    }
};

using probes::ProbeWin;

// A plain colour has red in its low byte, so 0x0000FF00 is pure green. 0xFF000005 is not read as
// bytes: it has to resolve to the application palette's Base colour.
TEST_F(WinQtTest, TheColourIsTheWidgetsPaletteAndASystemColourFollowsTheApplications) {
    ProbeWin* green = child<ProbeWin>([](ProbeWin& w) { w.Color = 0x0000FF00; });
    EXPECT_EQ(widgetOf(green->ctrl())->palette().color(QPalette::Window), QColor(0, 255, 0));
    ProbeWin* window = child<ProbeWin>([](ProbeWin& w) { w.Color = 0xFF000005; });
    EXPECT_EQ(widgetOf(window->ctrl())->palette().color(QPalette::Window),
              QApplication::palette().color(QPalette::Base));
}

TEST_F(WinQtTest, AStaticEdgeIsAThinSunkenFrame) {
    ProbeWin* staticEdge = child<ProbeWin>([](ProbeWin& e) {
        e.BorderKind = 0;
        e.EdgeStyle = 2;
    });
    // The cast needs the control's widget to be a QFrame, which the shadow and line width are read
    // from.
    const auto* frame = static_cast<QFrame*>(widgetOf(staticEdge->ctrl()));
    EXPECT_EQ(frame->frameShadow(), QFrame::Sunken);
    EXPECT_EQ(frame->lineWidth(), 1) << "a static edge, not the client edge";
}

TEST_F(WinQtTest, TheFontReachesTheWidget) {
    // The font record also carries the text colour: 0x000000FF has to arrive as red in the
    // palette's WindowText, not in the QFont.
    ProbeWin* own = child<ProbeWin>(
        [](ProbeWin& w) { w.Font = makeFontRec("Arial", 9, fontBold, 0x000000FF, 204); });
    const QFont font = widgetOf(own->ctrl())->font();
    EXPECT_EQ(drawnFamily(font), drawnFamily("Arial"));
    EXPECT_EQ(font.pixelSize(), -fontHeightFromPoints(9));
    EXPECT_TRUE(font.bold());
    EXPECT_EQ(widgetOf(own->ctrl())->palette().color(QPalette::WindowText), QColor(255, 0, 0));

    ProbeWin* parent = child<ProbeWin>(
        [](ProbeWin& w) { w.Font = makeFontRec("Courier New", 12, fontItalic, 0, 1); });
    // The child's own font differs from its parent's in family, size and style, so each of the
    // three checks would fail if Font won over ParentFont. The parent is created first because the
    // child takes its font from it.
    ProbeWin* inherits = child<ProbeWin>(
        [](ProbeWin& w) {
            w.ParentFont = true;
            w.Font = makeFontRec("Arial", 8, 0, 0, 1);
        },
        parent->ctrl());
    const QFont copied = widgetOf(inherits->ctrl())->font();
    EXPECT_EQ(drawnFamily(copied), drawnFamily("Courier New")) << "the parent's font, not Font";
    EXPECT_TRUE(copied.italic());
    EXPECT_EQ(copied.pixelSize(), -fontHeightFromPoints(12));
}

TEST_F(WinQtTest, VisibilityEnablingCursorAndTransparencyOnTheWidget) {
    ProbeWin* hidden = child<ProbeWin>([](ProbeWin& w) { w.Visible = false; });
    ProbeWin* shown = child<ProbeWin>([](ProbeWin& w) {
        w.Enabled = false;
        w.Cursor = 32649;
        w.Flat = true;
        w.Transparent = true;
    });
    // isVisible() is true only when the ancestors are shown as well, so the form must be up before
    // the hidden and the shown child can be told apart.
    showForm();
    EXPECT_FALSE(widgetOf(hidden->ctrl())->isVisible());
    EXPECT_TRUE(widgetOf(shown->ctrl())->isVisible());
    EXPECT_FALSE(widgetOf(shown->ctrl())->isEnabled());
    // The element's cursor value 32649 has to come out as Qt's pointing hand.
    EXPECT_EQ(widgetOf(shown->ctrl())->cursor().shape(), Qt::PointingHandCursor);
    // With auto-fill off, Qt does not paint the widget's background brush, so what lies behind it
    // shows through.
    EXPECT_FALSE(widgetOf(shown->ctrl())->autoFillBackground());
}

TEST_F(WinQtTest, ASwallowedEnterNeverReachesTheLineEdit) {
    // Qt's Return key reaches keyDown as 13, the value to be swallowed here.
    LineWin* edit = child<LineWin>([](LineWin& w) { w.swallowKey = 13; });
    showForm();
    edit->ctrl()->setFocus();
    QSignalSpy returns(edit->edit(), &QLineEdit::returnPressed);
    QTest::keyClick(edit->edit(), Qt::Key_Return);
    EXPECT_EQ(returns.count(), 0) << "the control never receives Enter";
    // A second key that is not swallowed must still arrive, which shows that the zero count above
    // is not due to a field that gets no keys at all.
    QTest::keyClick(edit->edit(), Qt::Key_A);
    EXPECT_EQ(edit->edit()->text(), "a");
}

}  // namespace
