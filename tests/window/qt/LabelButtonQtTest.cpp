// Labels and buttons on Qt's widgets: the auto-sized label against Qt's own font
// metrics of the font it was given, the hover effect on the widget's font and
// palette, and the default button drawn as QPushButton's default.
#include <gtest/gtest.h>

#include <QApplication>
#include <QEnterEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <string>

#include "elements/window/zoButton.h"
#include "elements/window/zoLabel.h"
#include "platform/System.h"
#include "platform/qt/QtAccess.h"
#include "tests/window/LabelFixture.h"
#include "tests/window/Probes.h"

namespace {

// Colours hold red in the low byte, then green, then blue, so 0x000000FF is full red and the
// 0x00008000 used below is QColor(0, 128, 0).
constexpr std::uint32_t red = 0x000000FF;

QString fromUtf8(const char* text) { return QString::fromUtf8(text); }
using labelfixture::cp1251;

// The portable tests' labels (tests/window/LabelFixture.h), seen as Qt's widgets.
class LabelQtTest : public LabelFixture {
protected:
    // The cast is unchecked and holds only for elements whose control is a QLabel.
    static QLabel* widget(TZOWin* element) {
        return static_cast<QLabel*>(platform::qt::widgetOf(element->getControl()));
    }
    // The four box values are taken as left, top, width and height, the order of QRect's
    // constructor.
    static QRect rect(TZOWin* element) {
        const Box b = box(element);
        return QRect(b[0], b[1], b[2], b[3]);
    }
};

// The expected width is the text's advance plus 1, with one more space's advance when italic; the
// height is the font's height plus 1. With an advance of 30, a space of 4 and a height of 14, an
// upright label is 31 by 15 and an italic one 35 by 15.
TEST_F(LabelQtTest, AutoSizeTakesTheTextSizeInTheLabelsFontPlusOne) {
    struct Case {
        const char* caption;
        std::uint8_t style;
    };
    // The second caption starts with a space, which counts towards the width as any character
    // does.
    for (const Case& c :
         {Case{"часов", 0}, Case{" секунд", 0}, Case{"Длительность цикла таймера", fontBold},
          Case{"Код EEPROM", fontItalic}}) {
        TZOLabel* l = label([&](TZOLabel& e) {
            e.Caption = cp1251(c.caption);
            e.Font.Style = c.style;
        });
        // The font the label was given, measured on its own: 9 points at the
        // screen's resolution.
        QFont font(QStringLiteral("Arial"));
        font.setPixelSize(-fontHeightFromPoints(9));
        // Bold and italic change the advances, so the reference font needs the same style as the
        // label before its metrics are taken.
        font.setBold((c.style & fontBold) != 0);
        font.setItalic((c.style & fontItalic) != 0);
        const QFontMetrics metrics(font);
        int width = metrics.horizontalAdvance(fromUtf8(c.caption)) + 1;
        if ((c.style & fontItalic) != 0) width += metrics.horizontalAdvance(QChar(' '));
        EXPECT_EQ(rect(l), QRect(125, 52, width, metrics.height() + 1)) << c.caption;
        EXPECT_EQ(widget(l)->text(), fromUtf8(c.caption));

        // A new text fits the label anew.
        setText(l, probes::textRecord("ab"));
        // Only the size is compared here: the shorter text has to shrink the label, and the italic
        // allowance applies again.
        EXPECT_EQ(
            rect(l).size(),
            QSize(metrics.horizontalAdvance(QStringLiteral("ab")) + 1 +
                      ((c.style & fontItalic) != 0 ? metrics.horizontalAdvance(QChar(' ')) : 0),
                  metrics.height() + 1))
            << c.caption;
    }
}

// Hover colour and underline are independent. A hover colour of 0 keeps the label's own colour, so
// the case {0, true, fontBold} gains an underline but stays green, while {red, false, 0} only
// changes colour.
TEST_F(LabelQtTest, HoverShowsOnTheWidgetsFontAndPalette) {
    struct Case {
        std::uint32_t hoverColor;
        bool hoverUnderline;
        std::uint8_t style;
    };
    const std::uint32_t green = 0x00008000;
    for (const Case& c : {Case{0, false, fontBold}, Case{0, true, fontBold}, Case{red, false, 0},
                          Case{red, true, fontItalic}}) {
        TZOLabel* l = label([&](TZOLabel& e) {
            e.Caption = "label";
            e.Font.Style = c.style;
            e.Font.Color = green;
            e.HoverColor = c.hoverColor;
            e.HoverUnderline = c.hoverUnderline;
        });
        // The class name is needed because the local variable already hides the function of the
        // same name in its own initializer.
        QLabel* widget = LabelQtTest::widget(l);
        // The palette is read anew at each call, so the same lambda serves the checks after
        // entering and after leaving.
        const auto colour = [widget] { return widget->palette().color(QPalette::WindowText); };
        const QPointF at(2, 2);
        // The enter event is built by hand and sent directly, so the test does not depend on where
        // the real pointer is.
        QEnterEvent enter(at, at, widget->mapToGlobal(at));
        QApplication::sendEvent(widget, &enter);
        EXPECT_EQ(widget->font().underline(), c.hoverUnderline);
        EXPECT_EQ(widget->font().bold(), (c.style & fontBold) != 0);
        EXPECT_EQ(widget->font().italic(), (c.style & fontItalic) != 0);
        EXPECT_EQ(colour(), QColor(c.hoverColor != 0 ? Qt::red : QColor(0, 128, 0)));

        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(widget, &leave);
        // Leaving must undo the underline and the colour and nothing else: the label's own bold
        // and italic are the same before, during and after the hover.
        EXPECT_FALSE(widget->font().underline());
        EXPECT_EQ(widget->font().bold(), (c.style & fontBold) != 0);
        EXPECT_EQ(widget->font().italic(), (c.style & fontItalic) != 0);
        EXPECT_EQ(colour(), QColor(0, 128, 0));
    }
}

// Both values are tried, so a button that is a default regardless of its setting would fail the
// first pass.
TEST_F(LabelQtTest, TheDefaultButtonIsDrawnAsTheDefault) {
    for (const bool isDefault : {false, true}) {
        TZOButton* b = make<TZOButton>([&](TZOButton& e) {
            e.Width = 100;
            e.Height = 24;
            e.Caption = "OK";
            e.Default = isDefault;
        });
        EXPECT_EQ(static_cast<QPushButton*>(platform::qt::widgetOf(b->getControl()))->isDefault(),
                  isDefault);
    }
}

}  // namespace
