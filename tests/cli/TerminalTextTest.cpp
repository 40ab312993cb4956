// The header line on the terminal: code page 1251 turned into the locale's encoding.
#include <gtest/gtest.h>

#include <string>

#include "cli/TerminalText.h"

namespace {

// "Замените №" in code page 1251.
const std::string cp1251 = "\xC7\xE0\xEC\xE5\xED\xE8\xF2\xE5 \xB9";
const std::string utf8 =
    "\xD0\x97\xD0\xB0\xD0\xBC\xD0\xB5\xD0\xBD\xD0\xB8\xD1\x82\xD0\xB5 \xE2\x84\x96";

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
#ifndef _WIN32                                         // iconv's encodings
    {"KOI8-R", "\xFA\xC1\xCD\xC5\xCE\xC9\xD4\xC5 ?"},  // KOI8-R has no "№"
#endif
    {"NO-SUCH-ENCODING", utf8},
};

TEST(TerminalTextTest, ConvertsTheHeaderToTheLocaleEncoding) {
    for (const EncodingCase& c : encodingCases) {
        SCOPED_TRACE(c.codeset);
        EXPECT_EQ(terminalTextFromCp1251(cp1251, c.codeset), c.expected);
    }
}

TEST(TerminalTextTest, AsciiPassesUnchanged) {
    EXPECT_EQ(terminalTextFromCp1251(":00000001FF", "KOI8-R"), ":00000001FF");
    EXPECT_EQ(terminalTextFromCp1251(":00000001FF", "UTF-8"), ":00000001FF");
}

}  // namespace
