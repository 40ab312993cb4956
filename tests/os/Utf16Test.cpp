// UTF-16 <-> UTF-8 for the Windows edge: characters of every length, pairs,
// lone surrogates that must survive a round trip, and malformed UTF-8.
#include <gtest/gtest.h>

#include <string>

#include "os/Utf16.h"

namespace {

// Both texts are string objects with their own length, not C strings, so a row can hold a NUL
// inside.
struct Pair {
    const char* name;
    std::u16string utf16;
    std::string utf8;
};

// Some literals are split before a "b" because a hex escape takes every hex digit that follows:
// "\x80b" would be one escape. A lone 0xD83D is written by the plain three-byte pattern as ED A0
// BD, while followed by 0xDE00 it joins into U+1F600, F0 9F 98 80.
const Pair pairs[] = {
    {"empty", u"", ""},
    {"ASCII", u"Config_EEPROM_rori.txt", "Config_EEPROM_rori.txt"},
    {"Cyrillic, two bytes each", u"Файл ёЁ", "Файл ёЁ"},
    {"three bytes", u"№€\uFFFD", "№€\xEF\xBF\xBD"},
    {"a surrogate pair is one four-byte character", u"a\U0001F600b",
     "a\xF0\x9F\x98\x80"
     "b"},
    {"a lone high surrogate keeps three bytes", std::u16string{u'a', char16_t(0xD83D), u'b'},
     "a\xED\xA0\xBD"
     "b"},
    {"a lone low surrogate keeps three bytes", std::u16string{char16_t(0xDE00)}, "\xED\xB8\x80"},
    {"a NUL inside", std::u16string(u"a\0b", 3), std::string("a\0b", 3)},
};

TEST(Utf16Test, ConvertsBothWaysWithoutLoss) {
    for (const Pair& p : pairs) {
        SCOPED_TRACE(p.name);
        EXPECT_EQ(os::utf8FromUtf16(p.utf16), p.utf8);
        EXPECT_EQ(os::utf16FromUtf8(p.utf8), p.utf16);
    }
}

// Checked in one direction only: U+FFFD would go back as EF BF BD, not as the bytes it replaced.
struct Malformed {
    const char* name;
    std::string utf8;
    std::u16string utf16;
};

// The number of U+FFFD shows where decoding resumes. In E0 80 AF the 80 may not follow E0, so E0
// alone is replaced, and then 80 and AF each count as stray. F4 90 80 80 would be 0x110000, one
// past the last character, and gives four.
const Malformed malformed[] = {
    {"stray continuation byte",
     "a\x80"
     "b",
     u"a\uFFFDb"},
    {"cut-off sequence", "a\xD0", u"a\uFFFD"},
    {"lead byte without continuation",
     "\xD0"
     "b",
     u"\uFFFDb"},
    {"overlong slash", "\xC0\xAF", u"\uFFFD\uFFFD"},
    {"overlong three-byte form", "\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},
    {"beyond U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
    {"not a lead byte", "\xFF", u"\uFFFD"},
};

TEST(Utf16Test, MalformedUtf8BecomesOneReplacementPerStrayByte) {
    for (const Malformed& m : malformed) {
        SCOPED_TRACE(m.name);
        EXPECT_EQ(os::utf16FromUtf8(m.utf8), m.utf16);
    }
}

}  // namespace
