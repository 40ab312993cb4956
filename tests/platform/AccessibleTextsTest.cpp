// Accessible texts derived from the layout, on real controls: which label names a
// field (left on its row before above in its column, only when near), what its
// description says, and which frame is a group with which caption.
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

using platform::utf8ToCp1251;

namespace {

struct Placed {
    const char* text;  // UTF-8; nullptr: a field
    int left, top, width, height;
};

class AccessibleTextsTest : public ::testing::Test {
protected:
    // Places labels and fields on a new form; answers the fields in order.
    std::vector<platform::Edit*> layout(const std::vector<Placed>& controls) {
        form = std::make_unique<platform::Form>(nullptr, "form");
        form->setBounds(0, 0, 400, 300);
        std::vector<platform::Edit*> fields;
        for (const Placed& p : controls) {
            platform::Control* control = nullptr;
            if (p.text != nullptr) {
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
    fields[0]->setMaxLength(1);
    EXPECT_EQ(platform::cp1251ToUtf8(platform::fieldText(*fields[0]).description),
              "-13.1835 секунд в сутки, не более 1 знака");
}

TEST_F(AccessibleTextsTest, AFrameAroundFieldsIsAGroupNamedByItsTopLabel) {
    layout(
        {{"Длительность", 40, 20, 100, 16}, {"дней", 30, 45, 40, 16}, {nullptr, 30, 65, 50, 20}});
    auto* frame = new platform::PaintBox(form.get());
    frame->setBounds(15, 15, 200, 80);
    auto* empty = new platform::PaintBox(form.get());
    empty->setBounds(15, 150, 200, 80);
    EXPECT_EQ(platform::cp1251ToUtf8(platform::groupCaption(*frame)), "Длительность");
    EXPECT_EQ(platform::groupCaption(*empty), "") << "a frame around no field is no group";
}

}  // namespace
