// The program writes UTF-8 on Windows, whatever encoding is asked for beyond the
// ones the rule knows itself.
#include <gtest/gtest.h>

#include "os/TerminalText.h"
#include "tests/os/TerminalTexts.h"

namespace {

TEST(TerminalTextWindowsTest, OtherEncodingsGetUtf8) {
    EXPECT_EQ(os::useTerminalEncoding(), "UTF-8");
    EXPECT_EQ(os::terminalTextFromCp1251(terminaltexts::cp1251, "KOI8-R"), terminaltexts::utf8);
}

}  // namespace
