// The header line in an encoding that only the C library's converter (iconv) knows.
#include <gtest/gtest.h>

#include "os/TerminalText.h"
#include "tests/os/TerminalTexts.h"

namespace {

TEST(TerminalTextPosixTest, TheSystemConvertsOtherEncodings) {
    // KOI8-R has no "№".
    EXPECT_EQ(os::terminalTextFromCp1251(terminaltexts::cp1251, "KOI8-R"),
              "\xFA\xC1\xCD\xC5\xCE\xC9\xD4\xC5 ?");
}

}  // namespace
