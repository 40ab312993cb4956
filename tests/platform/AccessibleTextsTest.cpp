// Accessible texts derived from the layout, on real controls: which label names a
// field (left on its row before above in its column, only when near), what its
// description says, which frame is a group with which caption, and that a screen
// reader hears them through the system's accessibility.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/AccessibleTexts.h"
#include "platform/Edit.h"
#include "platform/Form.h"
#include "platform/Label.h"
#include "platform/PaintBox.h"
#include "platform/System.h"
#include "tests/support/GuiDriver.h"

using platform::utf8ToCp1251;

namespace {

// Checks the names, descriptions and group captions that the platform layer derives from where
// controls stand on a form. The fixture turns a table of rectangles into real labels and edits on
// a fresh form, and its tests then ask fieldText and groupCaption directly. An entry with a null
// text becomes a field, any other a label, and the fields come back in table order. The last test
// shows a form of its own and reads the same facts through gui::screenReaderView, so it also
// covers the way to the system's accessibility.
struct Placed {
    const char* text;  // UTF-8; nullptr: a field
    int left, top, width, height;
};

class AccessibleTextsTest : public ::testing::Test {
protected:
    // Places labels and fields on a new form; answers the fields in order.
    std::vector<platform::Edit*> layout(const std::vector<Placed>& controls) {
        // The new form is built first and then the old one is destroyed with its children, so
        // field pointers from an earlier call dangle after this line. A test must finish with them
        // before it calls layout again.
        form = std::make_unique<platform::Form>(nullptr, "form");
        form->setBounds(0, 0, 400, 300);
        std::vector<platform::Edit*> fields;
        for (const Placed& p : controls) {
            platform::Control* control = nullptr;
            if (p.text != nullptr) {
                // Nothing here deletes the label or the field: a control destroys its children, so
                // the form owns both.
                auto* label = new platform::Label(form.get());
                label->setText(utf8ToCp1251(p.text));
                control = label;
            } else {
                auto* field = new platform::Edit(form.get(), false);
                fields.push_back(field);
                control = field;
            }
            control->setBounds(p.left, p.top, p.width, p.height);
        }
        return fields;
    }

    // fieldText answers in code page 1251 while the expected literals are UTF-8, so the name is
    // converted before it is compared.
    static std::string name(const platform::Edit* field) {
        return platform::cp1251ToUtf8(platform::fieldText(*field).name);
    }

    std::unique_ptr<platform::Form> form;
};

TEST_F(AccessibleTextsTest, AFieldIsNamedByTheNearestDescribingLabel) {
    struct Case {
        const char* what;
        std::vector<Placed> controls;  // one field among them
        const char* expected;
    };
    // In the first row the field starts at x 80, y 50. The left label ends at x 70 and the upper
    // one at y 44, so both are near and the row decides. In the unnamed row the left label ends at
    // x 20, 130 short of the field at 150. The spaces around the second row's text are missing
    // from the name expected for it.
    const Case cases[] = {
        {"left on the row wins over above",
         {{"Слева", 10, 52, 60, 16}, {"Сверху", 80, 28, 50, 16}, {nullptr, 80, 50, 50, 20}},
         "Слева"},
        {"above in the column", {{" дней ", 85, 30, 40, 16}, {nullptr, 80, 50, 50, 20}}, "дней"},
        {"the nearer of two on the left",
         {{"Дальний", 0, 50, 30, 16}, {"Ближний", 35, 50, 40, 16}, {nullptr, 80, 50, 50, 20}},
         "Ближний"},
        {"the lower of two above",
         {{"Заголовок", 80, 5, 90, 16}, {"часов", 80, 30, 50, 16}, {nullptr, 80, 50, 50, 20}},
         "часов"},
        {"nothing near: unnamed",
         {{"Далеко слева", 0, 50, 20, 16}, {"Высоко", 80, 0, 50, 16}, {nullptr, 150, 50, 50, 20}},
         ""},
        {"a label to the right does not name it",
         {{nullptr, 10, 50, 50, 20}, {"секунд", 65, 52, 50, 16}},
         ""},
        {"a label below does not name it",
         {{nullptr, 10, 50, 50, 20}, {"ниже", 10, 75, 50, 16}},
         ""},
    };
    for (const Case& c : cases) {
        const std::vector<platform::Edit*> fields = layout(c.controls);
        ASSERT_EQ(fields.size(), 1u) << c.what;
        EXPECT_EQ(name(fields[0]), c.expected) << c.what;
    }
}

TEST_F(AccessibleTextsTest, TheLabelsAfterAFieldAndItsLimitDescribeIt) {
    const std::vector<platform::Edit*> fields = layout({{"Коррекция", 0, 52, 70, 16},
                                                        {nullptr, 75, 50, 40, 20},
                                                        {"-13.1835", 120, 52, 50, 16},
                                                        {"секунд в сутки", 175, 52, 90, 16},
                                                        {nullptr, 270, 50, 40, 20},
                                                        {"после поля", 315, 52, 60, 16}});
    fields[0]->setMaxLength(3);
    const platform::AccessibleText first = platform::fieldText(*fields[0]);
    EXPECT_EQ(platform::cp1251ToUtf8(first.name), "Коррекция");
    // The labels up to the next field, in reading order, then the limit.
    EXPECT_EQ(platform::cp1251ToUtf8(first.description),
              "-13.1835 секунд в сутки, не более 3 знаков");
    // The noun in the limit follows the number: Russian wants the genitive plural after 3 and the
    // singular after 1.
    fields[0]->setMaxLength(1);
    EXPECT_EQ(platform::cp1251ToUtf8(platform::fieldText(*fields[0]).description),
              "-13.1835 секунд в сутки, не более 1 знака");
}

TEST_F(AccessibleTextsTest, AFrameAroundFieldsIsAGroupNamedByItsTopLabel) {
    layout(
        {{"Длительность", 40, 20, 100, 16}, {"дней", 30, 45, 40, 16}, {nullptr, 30, 65, 50, 20}});
    // The frame is a sibling of the labels and the field, not their parent, so only geometry makes
    // it a group. It spans y 15 to 95 and holds labels at 20 and 45; the upper one gives the
    // caption.
    auto* frame = new platform::PaintBox(form.get());
    frame->setBounds(15, 15, 200, 80);
    auto* empty = new platform::PaintBox(form.get());
    empty->setBounds(15, 150, 200, 80);
    EXPECT_EQ(platform::cp1251ToUtf8(platform::groupCaption(*frame)), "Длительность");
    EXPECT_EQ(platform::groupCaption(*empty), "") << "a frame around no field is no group";
}

// What the system's accessibility tells a screen reader, once the form is shown.
TEST(ScreenReader, HearsTheLabelsAroundAFieldAndTheGroupOfAFrame) {
    platform::Form form(nullptr);
    form.setBounds(100, 100, 400, 200);
    const auto label = [&form](const char* utf8, int left, int top, int width) {
        auto* made = new platform::Label(&form);
        made->setText(platform::utf8ToCp1251(utf8));
        made->setBounds(left, top, width, 16);
        return made;
    };
    // This label ends at x 130 and so also stands above the field, which starts at x 95. The field
    // is still named by the label on its own row, and this one is left to caption the frame.
    label("Длительность", 30, 20, 100);
    label("Коррекция", 20, 52, 70);
    auto* field = new platform::Edit(&form, false);
    field->setBounds(95, 50, 40, 20);
    field->setMaxLength(3);
    platform::Label* unit = label("секунд в сутки", 140, 52, 100);
    auto* frame = new platform::PaintBox(&form);
    frame->setBounds(10, 10, 300, 80);
    // Stands outside the frame, which ends at x 310 and y 90, and far from the labels, so neither
    // may lend it a name.
    auto* unnamed = new platform::Edit(&form, false);
    unnamed->setBounds(330, 150, 40, 20);
    ASSERT_TRUE(gui::showAndActivate(form));

    gui::ScreenReaderView heard = gui::screenReaderView(*field);
    EXPECT_EQ(heard.name, "Коррекция");
    EXPECT_EQ(heard.description, "секунд в сутки, не более 3 знаков");
    EXPECT_FALSE(heard.group);

    // The form is already shown here, so a description computed once at showing would still say
    // the old unit.
    unit->setText(platform::utf8ToCp1251("минут в сутки"));
    EXPECT_EQ(gui::screenReaderView(*field).description, "минут в сутки, не более 3 знаков")
        << "the description follows the label";

    heard = gui::screenReaderView(*frame);
    EXPECT_EQ(heard.name, "Длительность");
    EXPECT_TRUE(heard.group);

    heard = gui::screenReaderView(*unnamed);
    EXPECT_EQ(heard.name, "") << "no label is near it";
    EXPECT_FALSE(heard.group);
}

}  // namespace
