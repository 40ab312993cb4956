// The text field on Qt's line edit: Enter never reaches the line edit, the
// alignment and the password mode are the line edit's, and its font is never
// shaped (no kerning, no ligatures), as an edit control of the system it stands
// in for draws its characters.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include "elements/window/zoEdit.h"
#include "platform/Edit.h"
#include "platform/qt/QtAccess.h"
#include "runtime/SchemeLink.h"
#include "tests/window/FormFixture.h"
#include "tests/window/Probes.h"

using Kind = TZOEdit::TValueKind;

namespace {

// Elements are built through edit() and read back through line() as the Qt widget or through
// field() as the platform control, so a test can change one side and check the other.
class EditQtTest : public FormFixture {
protected:
    // The common values are assigned first and `set` runs last, so a test can override any of
    // them, as the password case does with Alignment = 1.
    template <class Set>
    TZOEdit* edit(Kind kind, Set set) {
        return make<TZOEdit>([&](TZOEdit& element) {
            element.Text = "0";
            element.ValueKind = kind;
            element.Alignment = 2;
            element.Left = 40;
            element.Top = 70;
            element.Width = 120;
            element.Height = 22;
            set(element);
        });
    }
    // The cast is unchecked, so the element's control has to sit on a QLineEdit; another widget
    // type would make the later calls undefined.
    static QLineEdit* line(TZOEdit* e) {
        return static_cast<QLineEdit*>(platform::qt::widgetOf(e->getControl()));
    }
    static platform::Edit* field(TZOEdit* e) {
        return static_cast<platform::Edit*>(e->getControl());
    }
};

// One pass has the event linked and one has not. The line edit's signal count is 0 in both, while
// the recorder gets its single call only in the linked pass.
TEST_F(EditQtTest, EnterNeverReachesTheLineEditWithOrWithoutEventEnter) {
    for (const bool linked : {true, false}) {
        probes::IndexedRecorder recorder;
        TZOEdit* e = edit(Kind::Unsigned, [](TZOEdit& element) { element.ClearOnEnter = true; });
        if (linked) link<&probes::IndexedRecorder::work>(e->eventEnter, &recorder);
        showForm();
        e->getControl()->setFocus();
        // The spy starts just before the key, so it counts only what this one press emits.
        QSignalSpy returns(line(e), &QLineEdit::returnPressed);
        QTest::keyClick(line(e), Qt::Key_Return);
        EXPECT_EQ(returns.count(), 0) << (linked ? "linked" : "unlinked");
        EXPECT_EQ(recorder.calls.size(), linked ? 1u : 0u);
    }
}

TEST_F(EditQtTest, AlignmentAndPasswordAreTheLineEdits) {
    TZOEdit* code = edit(Kind::Text, [](TZOEdit& element) { element.ReadOnly = true; });
    // alignment() is a set of flags that also holds the vertical part, hence the bit test instead
    // of an equality. The element's value 2 is expected as centred, and 1 below as right.
    EXPECT_TRUE(line(code)->alignment() & Qt::AlignHCenter);
    EXPECT_TRUE(line(code)->isReadOnly());
    TZOEdit* secret = edit(Kind::Text, [](TZOEdit& element) {
        element.Password = true;
        element.Alignment = 1;
    });
    EXPECT_EQ(line(secret)->echoMode(), QLineEdit::Password);
    EXPECT_TRUE(line(secret)->alignment() & Qt::AlignRight);
}

TEST_F(EditQtTest, TheFieldDrawsItsCharactersUnshapedInEveryFontItGets) {
    TZOEdit* e = edit(Kind::Text, [](TZOEdit&) {});
    QLineEdit* widget = line(e);
    // The lambda asks the widget for its font on each call, so every check sees the font left by
    // the change just before it.
    auto unshaped = [&] { return (widget->font().styleStrategy() & QFont::PreferNoShaping) != 0; };
    EXPECT_TRUE(unshaped()) << "the font of the element's settings";
    field(e)->setFontName("Times New Roman");
    EXPECT_TRUE(unshaped()) << "a font name set later";
    field(e)->setFontHeight(-20);
    EXPECT_TRUE(unshaped()) << "a height set later";
    // Starting from the current description and changing only the style passes a complete font to
    // setFont, unlike the two single-property setters above.
    platform::FontDesc whole = field(e)->font();
    whole.style = fontItalic;
    field(e)->setFont(whole);
    EXPECT_TRUE(unshaped()) << "a whole font";
}

}  // namespace
