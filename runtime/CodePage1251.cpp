/*
 * Converts text between code page 1251 bytes and UTF-8 or UTF-16. Towards the code page, the input
 * is decoded one code point at a time, and appendCp1251 decides what each decoded character
 * becomes, while malformed input gets its substitutes from the decoding loops themselves. Towards
 * Unicode, each byte is looked up through characterOfCp1251, so that direction has no failure
 * case. The functions share only constant tables.
 */
#include "runtime/CodePage1251.h"

#include <algorithm>
#include <cstdint>

namespace {

struct CodeRange {
    char32_t first;
    char32_t last;
};

// Unicode's default-ignorable code points: invisible, so dropped rather than shown
// as a substitute.
constexpr CodeRange ignorableRanges[] = {
    {0x034F, 0x034F}, {0x061C, 0x061C},   {0x115F, 0x1160},   {0x17B4, 0x17B5},
    {0x180B, 0x180F}, {0x200B, 0x200F},   {0x202A, 0x202E},   {0x2060, 0x206F},
    {0x3164, 0x3164}, {0xFE00, 0xFE0F},   {0xFEFF, 0xFEFF},   {0xFFA0, 0xFFA0},
    {0xFFF0, 0xFFF8}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0000, 0xE0FFF},
};

bool isIgnorable(char32_t character) {
    return std::any_of(std::begin(ignorableRanges), std::end(ignorableRanges),
                       [character](const CodeRange& range) {
                           return character >= range.first && character <= range.last;
                       });
}

// Three bytes are enough here because characterOfCp1251 yields 16-bit values and its table holds
// no surrogates; a code above U+FFFF would need a fourth branch. U+0410 takes the middle branch
// and becomes 0xD0 0x90.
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

bool isSurrogate(char32_t code) { return code >= 0xD800 && code <= 0xDFFF; }

}  // namespace

void appendCp1251(std::string& out, char32_t character) {
    if (character < 0x80) {
        out += static_cast<char>(character);
        return;
    }
    // The position in the table gives the byte: U+0410 is found at index 64, so 0x80 + 64 makes
    // 0xC0.
    const auto found = std::find(cp1251UpperHalf.begin(), cp1251UpperHalf.end(), character);
    if (found != cp1251UpperHalf.end()) {
        out += static_cast<char>(0x80 + (found - cp1251UpperHalf.begin()));
        return;
    }
    if (!isIgnorable(character)) out += cp1251Substitute;
}

// A sequence that is overlong, encodes a surrogate or lies beyond U+10FFFF is as
// malformed as a cut-off one: one substitute per byte taken.
std::string cp1251FromUtf8(std::string_view utf8) {
    std::string out;
    // The result is never longer than the input, since each byte taken adds at most one byte.
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto lead = static_cast<std::uint8_t>(utf8[i]);
        std::size_t length;
        char32_t code;
        char32_t smallest;
        if (lead < 0x80) {
            out += static_cast<char>(lead);
            ++i;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2;
            code = lead & 0x1F;
            // The least code that needs this length, kept to detect overlong forms: 0xC0 0x80
            // decodes to 0, below 0x80, and gives two substitutes.
            smallest = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            code = lead & 0x0F;
            smallest = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            code = lead & 0x07;
            smallest = 0x10000;
        } else {
            out += cp1251Substitute;  // a stray continuation byte or an invalid lead byte
            ++i;
            continue;
        }
        std::size_t taken = 1;
        while (taken < length && i + taken < utf8.size() &&
               (static_cast<std::uint8_t>(utf8[i + taken]) & 0xC0) == 0x80) {
            code = (code << 6) | (static_cast<std::uint8_t>(utf8[i + taken]) & 0x3F);
            ++taken;
        }
        if (taken == length && code >= smallest && code <= 0x10FFFF && !isSurrogate(code))
            appendCp1251(out, code);
        else
            out.append(taken, cp1251Substitute);
        i += taken;
    }
    return out;
}

std::string utf8FromCp1251(std::string_view cp1251) {
    std::string out;
    // An estimate, not a limit: U+20AC takes three bytes, and the string grows if needed.
    out.reserve(cp1251.size() * 2);
    for (const char c : cp1251) appendUtf8(out, characterOfCp1251(static_cast<unsigned char>(c)));
    return out;
}

std::string cp1251FromUtf16(std::u16string_view utf16) {
    std::string out;
    out.reserve(utf16.size());
    for (std::size_t i = 0; i < utf16.size(); ++i) {
        char32_t code = utf16[i];
        if (code >= 0xD800 && code <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 &&
            utf16[i + 1] <= 0xDFFF) {
            // Each half carries ten bits: 0xD83D 0xDE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
            // The extra step of i keeps the low half from being read again as unpaired.
            code = 0x10000 + ((code - 0xD800) << 10) + (utf16[i + 1] - 0xDC00);
            ++i;
        } else if (isSurrogate(code)) {
            out += cp1251Substitute;  // without its partner
            continue;
        }
        appendCp1251(out, code);
    }
    return out;
}

std::u16string utf16FromCp1251(std::string_view cp1251) {
    std::u16string out;
    out.reserve(cp1251.size());
    for (const char c : cp1251) out += characterOfCp1251(static_cast<unsigned char>(c));
    return out;
}
