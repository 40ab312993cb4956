// The one code page 1251 converter: known byte values, the whole upper half checked
// against the C library's own converter (where the system's traits offer it; the
// Windows build checks the table against the system's code page 1251 in tests/os), and what becomes
// of characters and sequences outside the page.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "runtime/CodePage1251.h"
#include "tests/support/SystemTraits.h"

namespace {

// The string is read up to its terminating zero, so byte 0 could not be listed here; the round
// trip over all 256 bytes covers it.
struct KnownByte {
    const char* utf8;
    unsigned char byte;
};

// The last entry is the byte the page leaves unassigned: 0x98 travels as U+0098, so it too has a
// form to come back from.
const KnownByte knownBytes[] = {
    {"А", 0xC0}, {"я", 0xFF}, {"Ё", 0xA8}, {"ё", 0xB8},        {"№", 0xB9},        {"З", 0xC7},
    {"а", 0xE0}, {"Я", 0xDF}, {"€", 0x88}, {"\xC2\xA0", 0xA0}, {"\xC2\x98", 0x98},
};

TEST(CodePage1251Test, KnownCharactersHaveTheirBytesBothWays) {
    for (const KnownByte& k : knownBytes) {
        SCOPED_TRACE(k.utf8);
        const std::string byte(1, static_cast<char>(k.byte));
        EXPECT_EQ(cp1251FromUtf8(k.utf8), byte);
        EXPECT_EQ(utf8FromCp1251(byte), k.utf8);
        // UTF-16 is checked here only as a round trip, so a mistake made alike in both directions
        // would pass. The Cyrillic case in the surrogate test compares UTF-16 with fixed bytes.
        EXPECT_EQ(cp1251FromUtf16(utf16FromCp1251(byte)), byte);
    }
}

TEST(CodePage1251Test, EveryByteSurvivesARoundTrip) {
    std::string all;
    // The counter is an int because an unsigned char would wrap from 255 to 0 and never end the
    // loop. The string starts with a zero byte, so a converter that stopped at a terminator would
    // fail here.
    for (int byte = 0; byte < 256; ++byte) all += static_cast<char>(byte);
    EXPECT_EQ(cp1251FromUtf8(utf8FromCp1251(all)), all);
    EXPECT_EQ(cp1251FromUtf16(utf16FromCp1251(all)), all);
    // Every byte becomes exactly one UTF-16 unit, so positions in the two forms match.
    EXPECT_EQ(utf16FromCp1251(all).size(), all.size());
}

TEST(CodePage1251Test, TheHeaderLineConvertsByteForByte) {
    const std::string header = cp1251FromUtf8("Замените эти строки в файле прошивки Quorvel");
    EXPECT_EQ(header,
              "\xC7\xE0\xEC\xE5\xED\xE8\xF2\xE5 \xFD\xF2\xE8 \xF1\xF2\xF0\xEE\xEA\xE8 \xE2 "
              "\xF4\xE0\xE9\xEB\xE5 \xEF\xF0\xEE\xF8\xE8\xE2\xEA\xE8 Quorvel");
    EXPECT_EQ(utf8FromCp1251(header), "Замените эти строки в файле прошивки Quorvel");
}

TEST(CodePage1251Test, EveryAssignedByteAgreesWithTheCLibrary) {
    for (int byte = 0x01; byte <= 0xFF; ++byte) {
        if (byte == cp1251Unassigned) continue;  // the C library has no character for it
        SCOPED_TRACE(byte);
        const std::string single(1, static_cast<char>(byte));
        const std::optional<std::string> converted = systemtraits::cLibraryUtf8FromCp1251(single);
        // The skip returns from the whole test, not just from this byte.
        if (!converted) GTEST_SKIP() << "the C library's converter is not asked here";
        const std::string expected = *converted;
        ASSERT_NE(expected, "<no iconv>");
        EXPECT_EQ(utf8FromCp1251(single), expected);
        EXPECT_EQ(cp1251FromUtf8(expected), single);
    }
}

// A well-formed character outside the page costs one mark however many bytes it has, while the
// rejected sequences cost one per byte: C0 AF gives two, ED A0 80 gives three. Literals are split
// after an escape because a hex escape swallows every hex digit that follows: "\x80b" would be one
// escape.
TEST(CodePage1251Test, WhatThePageCannotHoldBecomesOneQuestionMarkAndInvisiblesAreDropped) {
    const struct {
        const char* what;
        std::string utf8;
        std::string cp1251;
    } cases[] = {
        {"a character outside the page", "a中b", "a?b"},
        {"a four-byte character",
         "a\xF0\x9F\x98\x80"
         "b",
         "a?b"},
        {"a stray continuation byte",
         "a\x80"
         "b",
         "a?b"},
        {"a cut-off sequence", "a\xD0", "a?"},
        {"a lead byte without its continuation",
         "\xD0"
         "b",
         "?b"},
        {"an overlong slash, never a slash", "\xC0\xAF", "??"},
        {"an encoded surrogate", "\xED\xA0\x80", "???"},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", "????"},
        {"a zero-width space",
         "1\xE2\x80\x8B"
         "2",
         "12"},
        {"a byte-order mark",
         "\xEF\xBB\xBF"
         "x",
         "x"},
        {"a right-to-left mark",
         "\xE2\x80\x8F"
         "5",
         "5"},
    };
    for (const auto& c : cases) EXPECT_EQ(cp1251FromUtf8(c.utf8), c.cp1251) << c.what;
}

// A valid pair is joined before it is judged: D83D DE00 is U+1F600 and gives one mark, DB40 DC01
// is U+E0001 and vanishes. Unpaired halves give one mark each, so the reversed pair gives two.
TEST(CodePage1251Test, Utf16SurrogatesArePairsOrUnknownCharacters) {
    const struct {
        const char* what;
        std::u16string utf16;
        std::string cp1251;
    } cases[] = {
        {"a high surrogate without its partner",
         u"\xD800"
         u"a",
         "?a"},
        {"a low one",
         u"\xDC00"
         u"b",
         "?b"},
        {"the two in the wrong order",
         u"\xDC00\xD800"
         u"c",
         "??c"},
        {"a pair outside the page",
         u"\xD83D\xDE00"
         u"d",
         "?d"},
        {"a pair that stands for an ignorable character",
         u"\xDB40\xDC01"
         u"e",
         "e"},
        {"a high surrogate at the very end", u"f\xD800", "f?"},
        {"Cyrillic", u"Ёж №1",
         "\xA8\xE6 \xB9"
         "1"},
    };
    for (const auto& c : cases) EXPECT_EQ(cp1251FromUtf16(c.utf16), c.cp1251) << c.what;
}

}  // namespace
