// Code page 1251 <-> UTF-8: known byte values, the whole upper half checked against
// the C library's own converter (on POSIX; the Windows build checks the table
// against the system's code page 1251 in tests/os), and what happens to characters
// outside the page.
#include <gtest/gtest.h>
#ifndef _WIN32
#include <iconv.h>
#endif

#include <string>

#include "elements/logic/Cp1251.h"

namespace {

struct KnownByte {
    const char* utf8;
    unsigned char byte;
};

const KnownByte knownBytes[] = {
    {"А", 0xC0}, {"я", 0xFF}, {"Ё", 0xA8}, {"ё", 0xB8}, {"№", 0xB9},
    {"З", 0xC7}, {"а", 0xE0}, {"Я", 0xDF}, {"€", 0x88}, {"\xC2\xA0", 0xA0},
};

TEST(Cp1251Test, KnownCharactersHaveTheirBytes) {
    for (const KnownByte& k : knownBytes) {
        SCOPED_TRACE(k.utf8);
        EXPECT_EQ(cp1251FromUtf8(k.utf8), std::string(1, static_cast<char>(k.byte)));
        EXPECT_EQ(utf8FromCp1251(std::string(1, static_cast<char>(k.byte))), k.utf8);
    }
}

TEST(Cp1251Test, TheHeaderLineConvertsByteForByte) {
    const std::string header = cp1251FromUtf8("Замените эти строки в файле прошивки Quorvel");
    EXPECT_EQ(header,
              "\xC7\xE0\xEC\xE5\xED\xE8\xF2\xE5 \xFD\xF2\xE8 \xF1\xF2\xF0\xEE\xEA\xE8 \xE2 "
              "\xF4\xE0\xE9\xEB\xE5 \xEF\xF0\xEE\xF8\xE8\xE2\xEA\xE8 Quorvel");
    EXPECT_EQ(utf8FromCp1251(header), "Замените эти строки в файле прошивки Quorvel");
}

#ifndef _WIN32
std::string iconvToUtf8(const std::string& cp1251) {
    iconv_t cd = iconv_open("UTF-8", "CP1251");
    if (cd == reinterpret_cast<iconv_t>(-1)) return "<no iconv>";
    std::string in = cp1251;
    std::string out(in.size() * 4, '\0');
    char* inPtr = in.data();
    char* outPtr = out.data();
    std::size_t inLeft = in.size();
    std::size_t outLeft = out.size();
    const std::size_t done = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    iconv_close(cd);
    if (done == static_cast<std::size_t>(-1)) return "<unassigned>";
    out.resize(out.size() - outLeft);
    return out;
}

TEST(Cp1251Test, EveryByteAgreesWithTheCLibrary) {
    for (int byte = 0x01; byte <= 0xFF; ++byte) {
        if (byte == 0x98) continue;  // unassigned in the code page
        SCOPED_TRACE(byte);
        const std::string single(1, static_cast<char>(byte));
        const std::string expected = iconvToUtf8(single);
        ASSERT_NE(expected, "<no iconv>");
        EXPECT_EQ(utf8FromCp1251(single), expected);
        EXPECT_EQ(cp1251FromUtf8(expected), single);
    }
}
#endif

TEST(Cp1251Test, WhatTheCodePageCannotHoldBecomesAQuestionMark) {
    EXPECT_EQ(cp1251FromUtf8("a中b"), "a?b");  // outside the code page
    EXPECT_EQ(cp1251FromUtf8("a\xF0\x9F\x98\x80"
                             "b"),
              "a?b");  // four-byte character
    EXPECT_EQ(cp1251FromUtf8("a\x80"
                             "b"),
              "a?b");                          // stray continuation byte
    EXPECT_EQ(cp1251FromUtf8("a\xD0"), "a?");  // cut-off sequence
    EXPECT_EQ(cp1251FromUtf8("\xD0"
                             "b"),
              "?b");                                    // lead byte without continuation
    EXPECT_EQ(utf8FromCp1251("\x98"), "\xEF\xBF\xBD");  // unassigned byte: U+FFFD
}

}  // namespace
