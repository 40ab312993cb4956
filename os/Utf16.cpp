/*
 * Converts between UTF-16 and UTF-8 one character at a time, with a 32-bit code as the middle
 * step. Towards UTF-8, a surrogate pair is joined into one code before it is encoded; the other
 * way, a sequence is decoded and checked, then split into a pair if needed. Lone surrogates pass
 * both ways as ordinary codes.
 */
#include "os/Utf16.h"

#include <cstdint>

namespace os {

namespace {

constexpr char16_t replacement = 0xFFFD;

bool isHighSurrogate(std::uint32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isLowSurrogate(std::uint32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

void appendUtf8(std::string& out, std::uint32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// A lone surrogate is below 0x10000 and so goes out as the single unit it was.
void appendUtf16(std::u16string& out, std::uint32_t code) {
    if (code < 0x10000) {
        out += static_cast<char16_t>(code);
        return;
    }
    // At most 20 bits remain, ten for each half: 0x1F600 leaves 0xF600, which gives 0xD83D and
    // 0xDE00.
    code -= 0x10000;
    out += static_cast<char16_t>(0xD800 | (code >> 10));
    out += static_cast<char16_t>(0xDC00 | (code & 0x3FF));
}

}  // namespace

std::string utf8FromUtf16(std::u16string_view utf16) {
    std::string out;
    out.reserve(utf16.size());
    for (std::size_t i = 0; i < utf16.size(); ++i) {
        const std::uint32_t unit = utf16[i];
        if (isHighSurrogate(unit) && i + 1 < utf16.size() && isLowSurrogate(utf16[i + 1])) {
            appendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (utf16[i + 1] - 0xDC00u));
            // The low half is already in the code; without this step it would be encoded again as
            // a lone surrogate.
            ++i;
        } else {
            appendUtf8(out, unit);  // a lone surrogate keeps its own three bytes
        }
    }
    return out;
}

std::u16string utf16FromUtf8(std::string_view utf8) {
    std::u16string out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        std::size_t length = 0;
        std::uint32_t code = 0;
        std::uint32_t smallest = 0;
        // Leads 0x80 to 0xC1 and 0xF5 to 0xFF match no branch and leave the length 0, which marks
        // them as malformed.
        if (lead < 0x80) {
            length = 1;
            code = lead;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            code = lead & 0x1Fu;
            smallest = 0x80;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            code = lead & 0x0Fu;
            smallest = 0x800;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            code = lead & 0x07u;
            smallest = 0x10000;
        }
        // Checked before the loop, so a sequence cut off by the end of the text is never read past
        // it.
        bool wellFormed = length != 0 && i + length <= utf8.size();
        for (std::size_t k = 1; wellFormed && k < length; ++k) {
            const auto next = static_cast<unsigned char>(utf8[i + k]);
            if ((next & 0xC0) != 0x80) wellFormed = false;
            code = (code << 6) | (next & 0x3Fu);
        }
        // Overlong forms and values beyond Unicode are not characters.
        if (wellFormed && (code < smallest || code > 0x10FFFF)) wellFormed = false;
        if (!wellFormed) {
            out += replacement;
            // Only one byte is skipped, so the next is tried as a lead itself: 0xE0 followed by
            // "A" gives U+FFFD and then "A".
            ++i;
            continue;
        }
        appendUtf16(out, code);
        i += length;
    }
    return out;
}

}  // namespace os
