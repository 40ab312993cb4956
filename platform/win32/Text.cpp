// Code page 1251 <-> UTF-16 through runtime/CodePage1251.h, with the substitution
// rule of the other toolkit edge: outside the code page is 0x1A, except invisible
// default-ignorable code points, which are dropped.
#include "platform/win32/Text.h"

#include <algorithm>
#include <cwchar>

#include "platform/System.h"
#include "runtime/CodePage1251.h"

namespace platform::win32 {

namespace {

struct CodeRange {
    char32_t first;
    char32_t last;
};
constexpr CodeRange droppedRanges[] = {
    {0x034F, 0x034F}, {0x061C, 0x061C},   {0x115F, 0x1160},   {0x17B4, 0x17B5},
    {0x180B, 0x180F}, {0x200B, 0x200F},   {0x202A, 0x202E},   {0x2060, 0x206F},
    {0x3164, 0x3164}, {0xFE00, 0xFE0F},   {0xFEFF, 0xFEFF},   {0xFFA0, 0xFFA0},
    {0xFFF0, 0xFFF8}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0000, 0xE0FFF},
};

constexpr char substituteByte = 0x1A;

bool byteOf(char32_t code, char& byte) {
    if (code < 0x80) {
        byte = static_cast<char>(code);
        return true;
    }
    const auto found = std::find(cp1251UpperHalf.begin(), cp1251UpperHalf.end(), code);
    if (found != cp1251UpperHalf.end()) {
        byte = static_cast<char>(0x80 + (found - cp1251UpperHalf.begin()));
        return true;
    }
    for (const CodeRange& range : droppedRanges)
        if (code >= range.first && code <= range.last) return false;
    byte = substituteByte;
    return true;
}

bool highSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool lowSurrogate(char32_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

}  // namespace

std::wstring wideFromCp1251(std::string_view text) {
    std::wstring result;
    result.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        result.push_back(
            static_cast<wchar_t>(byte < 0x80 ? char16_t{byte} : cp1251UpperHalf[byte - 0x80]));
    }
    return result;
}

std::string cp1251FromWide(std::wstring_view text) {
    std::string result;
    result.reserve(text.size());
    const std::size_t size = text.size();
    for (std::size_t i = 0; i < size; ++i) {
        char32_t code = static_cast<char16_t>(text[i]);
        if (highSurrogate(code) && i + 1 < size &&
            lowSurrogate(static_cast<char16_t>(text[i + 1]))) {
            const char32_t low = static_cast<char16_t>(text[++i]);
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
        }
        char byte = 0;
        if (byteOf(code, byte)) result += byte;
    }
    return result;
}

std::string cp1251FromWide(const wchar_t* text) {
    return text != nullptr ? cp1251FromWide(std::wstring_view(text, std::wcslen(text)))
                           : std::string();
}

std::uint32_t colorRef(std::uint32_t color) { return resolveColor(color) & 0x00FFFFFFu; }

}  // namespace platform::win32
