/*
 * Converts text between UTF-8 and code page 1251 through one table, cp1251UpperHalf, which holds
 * the characters of bytes 0x80 to 0xFF; lower bytes are the same in both encodings. One direction
 * indexes the table by byte, the other searches it by character.
 */
#include "Cp1251.h"

#include <cstdint>

#include "runtime/CodePage1251.h"

namespace {

char byteOf(char32_t code) {
    if (code < 0x80) return static_cast<char>(code);
    // The unassigned position is skipped, so whatever the table holds there never yields that
    // byte.
    for (unsigned i = 0; i < 128; ++i)
        if (cp1251UpperHalf[i] == code && 0x80 + i != cp1251Unassigned)
            return static_cast<char>(0x80 + i);
    return '?';
}

// U+0416 becomes 0xD0 0x96: 0x416 >> 6 is 0x10, and the low six bits are 0x16. Three bytes are
// enough, since code page 1251 has no character above U+FFFF.
void appendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

}  // namespace

std::string cp1251FromUtf8(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto lead = static_cast<std::uint8_t>(utf8[i]);
        std::size_t length;
        char32_t code;
        if (lead < 0x80) {
            length = 1;
            code = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2;
            code = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            code = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            code = lead & 0x07;
        } else {
            out += '?';  // a stray continuation byte or an invalid lead byte
            ++i;
            continue;
        }
        std::size_t taken = 1;
        while (taken < length && i + taken < utf8.size() &&
               (static_cast<std::uint8_t>(utf8[i + taken]) & 0xC0) == 0x80) {
            code = (code << 6) | (static_cast<std::uint8_t>(utf8[i + taken]) & 0x3F);
            ++taken;
        }
        // A sequence cut short gives one "?", and i moves past only the bytes taken, so the byte
        // that broke it is read as a new lead: 0xD0 followed by "A" gives "?A".
        out += taken == length ? byteOf(code) : '?';
        i += taken;
    }
    return out;
}

std::string utf8FromCp1251(std::string_view cp1251) {
    std::string out;
    out.reserve(cp1251.size() * 2);
    for (const char c : cp1251) {
        const auto byte = static_cast<std::uint8_t>(c);
        if (byte < 0x80) {
            out += c;
            continue;
        }
        appendUtf8(out, byte != cp1251Unassigned ? char32_t{cp1251UpperHalf[byte - 0x80]}
                                                 : char32_t{0xFFFD});
    }
    return out;
}
