// The start-up tick of the real configurator while the save dialog's nested loop
// runs: the dialog is opened before the tick and kept open for several timer
// intervals. The tick must still come once, recompute once and stop the timer;
// after the dialog has closed, typing recomputes and the list follows.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/System.h"
#include "platform/Timer.h"
#include "runtime/SchemeLink.h"
#include "scheme/zoMainForm_24D3F90.h"
#include "tests/TempFolder.h"
#include "tests/support/GuiDriver.h"

namespace {

const std::string startCode = "00000000  00  8000";
const std::string zeroRecord = ":104200000000000000000000000080000000FF002F";
const std::string oneDayRecord = ":104200000000010051008000000080000000FF005D";
const std::string endRecord = ":00000001FF";

std::vector<TText> linesFor(const std::string& record) {
    return {platform::utf8ToCp1251("Замените эти строки в файле прошивки Quorvel"), record,
            endRecord};
}

std::string fileBytes(const std::string& record) {
    std::string bytes;
    for (const TText& line : linesFor(record)) {
        bytes += line;
        bytes += "\r\n";
    }
    return bytes;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Counts what reaches its work point: hooked to points the scheme leaves unlinked.
class Counter : public TObject {
public:
    int count = 0;
    void workCount(TData&, std::uint16_t) { ++count; }
};

// Counts the ticks of a timer of its own.
struct Metronome {
    int ticks = 0;
    void tick() { ++ticks; }
};

// Clicks the middle of the element's control.
void clickMiddle(TZOWin& element) {
    platform::Control& control = *element.getControl();
    gui::click(control, {control.width() / 2, control.height() / 2});
}

struct Case {
    const char* name;
    bool choose;  // choose a file (true) or cancel the dialog
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class SaveDialogReentry : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        folder = testfiles::makeTempFolder("save-dialog-reentry");
        ASSERT_FALSE(folder.empty());
        scheme = std::make_unique<TClassMainForm_24D3F90>();
        link<&Counter::workCount>(scheme->startTimer->eventTimer, &ticks);
        link<&Counter::workCount>(scheme->lineList->eventChange, &listChanges);
        scheme->mainForm->startScheme();
    }
    void TearDown() override {
        scheme.reset();
        mainScheme = nullptr;
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    std::string code() { return gui::shownText(*scheme->codeEdit->getControl()); }

    std::unique_ptr<TClassMainForm_24D3F90> scheme;
    Counter ticks;
    Counter listChanges;  // one clear and three inserts per recomputation
    std::filesystem::path folder;
};

TEST_P(SaveDialogReentry, StartUpTickRunsInsideTheDialogAndTypingRecomputesAfterIt) {
    const Case c = GetParam();
    // Where the dialog has no folders (a browser page), the file lies in its own
    // folder, read before the loop hands it to the user; the user types its name.
    const std::string& fixed = gui::traits().saveDialogFixedFolder;
    const std::string file =
        ((fixed.empty() ? folder : std::filesystem::path(fixed)) / "inside.txt").string();
    const std::string typed = fixed.empty() ? file : std::string("inside.txt");
    ASSERT_EQ(code(), "0");
    ASSERT_EQ(ticks.count, 0);

    bool handled = false;
    gui::ModalAnswers answers;
    answers.onSaveDialog([&](gui::SaveDialogView& dialog) {
        handled = true;
        // The tick arrives through the dialog's own loop and recomputes there.
        WAIT_UNTIL(code() == startCode);
        EXPECT_EQ(scheme->lineList->lines(), linesFor(zeroRecord));
        // Several more intervals of the start-up timer pass with the dialog open,
        // counted by a timer of the same interval.
        Metronome metronome;
        platform::Timer timer;
        timer.onTick = platform::bind<&Metronome::tick>(&metronome);
        timer.setInterval(100);
        timer.setEnabled(true);
        WAIT_UNTIL(metronome.ticks >= 5);
        timer.setEnabled(false);
        EXPECT_EQ(ticks.count, 1);
        EXPECT_EQ(listChanges.count, 4);
        EXPECT_EQ(scheme->startTimer->pendingTicks(), 0);
        if (c.choose) {
            dialog.typeFileName(typed);
            dialog.confirm();
        } else {
            dialog.cancel();
        }
    });
    // Before the tick: the click runs the dialog's nested loop until it is closed.
    clickMiddle(*scheme->saveButton);
    ASSERT_TRUE(handled);

    if (c.choose)
        EXPECT_EQ(readFile(file), fileBytes(zeroRecord));  // the lines the tick made
    else
        EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_EQ(ticks.count, 1);
    EXPECT_EQ(code(), startCode);

    platform::Control& days = *scheme->daysEdit->getControl();
    days.setFocus();
    gui::pressKey(days, gui::vk::end);
    gui::pressKey(days, '1');
    EXPECT_EQ(code(), "00015180  00  8000");
    EXPECT_EQ(scheme->lineList->lines(), linesFor(oneDayRecord));
    EXPECT_EQ(listChanges.count, 8);
    EXPECT_EQ(ticks.count, 1);
}

INSTANTIATE_TEST_SUITE_P(Closing, SaveDialogReentry,
                         ::testing::Values(Case{"FileChosen", true}, Case{"Cancelled", false}),
                         [](const ::testing::TestParamInfo<Case>& param) {
                             return param.param.name;
                         });

}  // namespace
