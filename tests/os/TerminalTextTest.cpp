// The header line on the terminal: code page 1251 turned into the locale's encoding,
// by the rule every system shares. The encodings only the system's converter knows
// are in posix/ and windows/.
#include <gtest/gtest.h>

#include <string>

#include "os/TerminalText.h"
#include "tests/os/TerminalTexts.h"

namespace {

using terminaltexts::cp1251;
using terminaltexts::utf8;

struct EncodingCase {
    const char* codeset;
    std::string expected;
};

const EncodingCase encodingCases[] = {
    {"UTF-8", utf8},
    {"utf8", utf8},
    // C and POSIX name plain ASCII, which cannot show the header at all.
    {"ANSI_X3.4-1968", utf8},
    {"", utf8},
    {"CP1251", cp1251},
    {"NO-SUCH-ENCODING", utf8},
};

TEST(TerminalTextTest, ConvertsTheHeaderToTheLocaleEncoding) {
    for (const EncodingCase& c : encodingCases) {
        SCOPED_TRACE(c.codeset);
        EXPECT_EQ(os::terminalTextFromCp1251(cp1251, c.codeset), c.expected);
    }
}

TEST(TerminalTextTest, AsciiPassesUnchanged) {
    EXPECT_EQ(os::terminalTextFromCp1251(":00000001FF", "KOI8-R"), ":00000001FF");
    EXPECT_EQ(os::terminalTextFromCp1251(":00000001FF", "UTF-8"), ":00000001FF");
}

}  // namespace
