// Code page 1251, the character set of every text inside the system, and the one
// converter between it and Unicode. Every edge uses it: the scheme's UTF-8
// literals, the file names handed to the file system, the texts shown by and typed
// into the window toolkit, the command line's terminal.
//
// The rule, the same at every edge (it is the one Windows' own converter follows):
// - each byte is one character, 0x00 .. 0x7F as in ASCII, the upper half from the
//   table below; the one byte the code page leaves unassigned, 0x98, stands for the
//   control character U+0098, so every byte survives a round trip;
// - a character the code page lacks becomes "?", one per character, as does each
//   byte of malformed UTF-8 and each surrogate without its partner;
// - Unicode's default-ignorable code points (zero-width spaces and joiners,
//   direction marks, variation selectors, the byte-order mark...) are invisible and
//   dropped, so a pasted text does not gain question marks it never showed.
#pragma once

#include <array>
#include <string>
#include <string_view>

// The one byte the code page leaves unassigned; the table lists it as the control
// character of the same number.
inline constexpr unsigned char cp1251Unassigned = 0x98;

// Characters of the bytes 0x80 .. 0xFF.
inline constexpr std::array<char16_t, 128> cp1251UpperHalf = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,  // 0x80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,  // 0x88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 0x90
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,  // 0x98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,  // 0xA0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,  // 0xA8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,  // 0xB0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,  // 0xB8
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,  // 0xC0: А ..
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F,
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,  // .. я
};

// The substitute for a character the code page lacks.
inline constexpr char cp1251Substitute = '?';

// The character of one byte.
constexpr char16_t characterOfCp1251(unsigned char cp1251Byte) {
    return cp1251Byte < 0x80 ? char16_t{cp1251Byte} : cp1251UpperHalf[cp1251Byte - 0x80];
}

// Appends the byte of one character: its own byte, the substitute, or nothing for
// a default-ignorable one.
void appendCp1251(std::string& out, char32_t character);

std::string cp1251FromUtf8(std::string_view utf8);
std::string utf8FromCp1251(std::string_view cp1251);
std::string cp1251FromUtf16(std::u16string_view utf16);
std::u16string utf16FromCp1251(std::string_view cp1251);
