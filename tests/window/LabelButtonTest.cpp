// Labels and buttons on real widgets: the auto-sized label takes exactly its
// text's size in its own font, the value label keeps its box and its alignment,
// texts set from outside follow the runtime's rules, the hover effect touches the
// font only when it is configured, clicks send what they should; the button sends
// a copy of its data per click, is clicked by Enter when it is the default and
// wraps a caption that does not fit.
#include <gtest/gtest.h>

#include <QApplication>
#include <QEnterEvent>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <optional>
#include <string>

#include "elements/window/zoButton.h"
#include "elements/window/zoLabel.h"
#include "platform/System.h"
#include "runtime/SchemeLink.h"
#include "tests/window/FormFixture.h"
#include "tests/window/Probes.h"

using probes::IndexedRecorder;
using probes::Source;

namespace {

constexpr std::uint32_t red = 0x000000FF;

// The rows and columns where a widget shows pixels of its (red) text.
struct Ink {
    int left = -1, right = -1, top = -1, bottom = -1;
    bool any() const { return left >= 0; }
};

Ink inkOf(QWidget* widget, QRect area = {}) {
    const QImage image = widget->grab().toImage();
    if (area.isNull()) area = image.rect();
    Ink ink;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() < 150 || c.green() > 100 || c.blue() > 100) continue;
            if (!ink.any()) ink = {x, x, y, y};
            ink.left = std::min(ink.left, x);
            ink.right = std::max(ink.right, x);
            ink.top = std::min(ink.top, y);
            ink.bottom = std::max(ink.bottom, y);
        }
    }
    return ink;
}

QString fromUtf8(const char* text) { return QString::fromUtf8(text); }
std::string cp1251(const char* utf8) { return platform::utf8ToCp1251(utf8); }

class LabelTest : public FormFixture {
protected:
    // A caption label as the configurator makes them.
    template <class Set>
    TZOLabel* label(Set set) {
        return make<TZOLabel>([&](TZOLabel& l) {
            l.Left = 125;
            l.Top = 52;
            l.Width = 36;
            l.Height = 19;
            l.BorderKind = 1;
            l.Font = makeFontRec("Arial", 9, 0, 0, 204);
            l.AutoSize(true);
            l.Alignment(0);
            set(l);
        });
    }

    static QRect box(TZOWin* element) {
        const platform::Control* c = element->getControl();
        return QRect(c->left(), c->top(), c->width(), c->height());
    }

    static void setText(TZOLabel* l, const TData& incoming) {
        TData data = incoming;
        l->workSetText(data, 0);
    }

    IndexedRecorder recorder;
};

TEST_F(LabelTest, AutoSizeTakesTheTextSizeInTheLabelsFontPlusOne) {
    struct Case {
        const char* caption;
        std::uint8_t style;
    };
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
        font.setBold((c.style & fontBold) != 0);
        font.setItalic((c.style & fontItalic) != 0);
        const QFontMetrics metrics(font);
        int width = metrics.horizontalAdvance(fromUtf8(c.caption)) + 1;
        if ((c.style & fontItalic) != 0) width += metrics.horizontalAdvance(QChar(' '));
        EXPECT_EQ(box(l), QRect(125, 52, width, metrics.height() + 1)) << c.caption;
        EXPECT_EQ(widgetOf<QLabel>(l)->text(), fromUtf8(c.caption));

        // A new text fits the label anew.
        setText(l, probes::textRecord("ab"));
        EXPECT_EQ(
            box(l).size(),
            QSize(metrics.horizontalAdvance(QStringLiteral("ab")) + 1 +
                      ((c.style & fontItalic) != 0 ? metrics.horizontalAdvance(QChar(' ')) : 0),
                  metrics.height() + 1))
            << c.caption;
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
    for (const double correction : {0.0, 10.0, -5.0}) {
        makeReal(result.answer, correction * 2.6367);
        setText(l, TData{});
        EXPECT_EQ(box(l), QRect(195, 122, 56, 19));
        const Ink ink = inkOf(widgetOf<QWidget>(l));
        ASSERT_TRUE(ink.any());
        EXPECT_GE(ink.right, 56 - 1 - 2) << "the text ends at the right edge";
        EXPECT_GT(ink.top, 0) << "no line of the text's colour around the label";
    }
    EXPECT_EQ(widgetOf<QLabel>(l)->text(), "-13.1835");
}

TEST_F(LabelTest, WrappingAtBlanksStartsWithTheFirstAlignment) {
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
    const int line = QFontMetrics(widgetOf<QLabel>(make(false))->font()).height();
    const Ink single = inkOf(widgetOf<QWidget>(make(false)));
    const Ink wrapped = inkOf(widgetOf<QWidget>(make(true)));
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
        EXPECT_EQ(widgetOf<QLabel>(l)->text().toStdString(), c.shown);
    }
}

TEST_F(LabelTest, HoverChangesTheFontOnlyWhenConfigured) {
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
        QLabel* widget = widgetOf<QLabel>(l);
        const auto colour = [widget] { return widget->palette().color(QPalette::WindowText); };
        const QPointF at(2, 2);
        QEnterEvent enter(at, at, widget->mapToGlobal(at));
        QApplication::sendEvent(widget, &enter);
        EXPECT_EQ(widget->font().underline(), c.hoverUnderline);
        EXPECT_EQ(widget->font().bold(), (c.style & fontBold) != 0);
        EXPECT_EQ(widget->font().italic(), (c.style & fontItalic) != 0);
        EXPECT_EQ(colour(), QColor(c.hoverColor != 0 ? Qt::red : QColor(0, 128, 0)));

        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(widget, &leave);
        EXPECT_FALSE(widget->font().underline());
        EXPECT_EQ(widget->font().bold(), (c.style & fontBold) != 0);
        EXPECT_EQ(widget->font().italic(), (c.style & fontItalic) != 0);
        EXPECT_EQ(colour(), QColor(0, 128, 0));
    }
}

TEST_F(LabelTest, AClickSendsAnEmptyValueOrTheTextShown) {
    for (const bool sendsCaption : {false, true}) {
        recorder.calls.clear();
        TZOLabel* l = label([&](TZOLabel& e) {
            e.Caption = "caption";
            e.ClickSendsCaption = sendsCaption;
        });
        link<&IndexedRecorder::work>(l->eventClick, &recorder);
        showForm();
        QWidget* widget = widgetOf<QWidget>(l);
        QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(3, 3));
        setText(l, probes::textRecord("shown"));
        QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(3, 3));
        // Pressed on the label and released elsewhere, or another button: no click.
        QTest::mousePress(widget, Qt::LeftButton, {}, QPoint(3, 3));
        QTest::mouseRelease(widget, Qt::LeftButton, {}, QPoint(500, 3));
        QTest::mouseClick(widget, Qt::RightButton, {}, QPoint(3, 3));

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
        received.push_back(data);
        makeText(data, "changed");
    }
};

using ButtonTest = LabelTest;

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
        QTest::mouseClick(widgetOf<QWidget>(b), Qt::LeftButton);
        QTest::mouseClick(widgetOf<QWidget>(b), Qt::LeftButton);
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
    for (const bool isDefault : {false, true}) {
        recorder.calls.clear();
        TZOButton* b = make<TZOButton>([&](TZOButton& e) {
            e.Width = 100;
            e.Height = 24;
            e.Caption = "OK";
            e.Default = isDefault;
        });
        link<&IndexedRecorder::work>(b->eventClick, &recorder);
        EXPECT_EQ(widgetOf<QPushButton>(b)->isDefault(), isDefault) << "drawn as the default";
        platform::Control other(form->getControl());
        other.setFocusable(true);
        showForm();
        other.setFocus();
        ASSERT_TRUE(other.hasFocus());
        QTest::keyClick(platform::qt::widgetOf(other), Qt::Key_Return);
        EXPECT_EQ(recorder.calls.size(), isDefault ? 1u : 0u);
        // Enter with a modifier is not the default button's.
        QTest::keyClick(platform::qt::widgetOf(other), Qt::Key_Return, Qt::ControlModifier);
        EXPECT_EQ(recorder.calls.size(), isDefault ? 1u : 0u);
    }
}

TEST_F(ButtonTest, ACaptionThatDoesNotFitWraps) {
    struct Case {
        int width, height;
        bool wraps;
    };
    for (const Case& c : {Case{330, 20, false}, Case{110, 60, true}}) {
        TZOButton* b = make<TZOButton>([&](TZOButton& e) {
            e.Width = c.width;
            e.Height = c.height;
            e.Font = makeFontRec("Arial", 9, 0, red, 204);
            e.Caption = cp1251("Сохранить HEX код для файла прошивки");
        });
        QWidget* widget = widgetOf<QWidget>(b);
        const int line = QFontMetrics(widget->font()).height();
        const Ink ink = inkOf(widget, widget->rect().adjusted(3, 3, -3, -3));
        ASSERT_TRUE(ink.any()) << c.width;
        if (c.wraps) {
            EXPECT_GT(ink.bottom - ink.top, line) << c.width;
        } else {
            EXPECT_LE(ink.bottom - ink.top, line) << c.width;
        }
        EXPECT_LE(ink.right - ink.left, c.width - 6) << "the caption stays inside";
    }
}

}  // namespace
