// Code page 1251 <-> UTF-16 through the project's one converter
// (runtime/CodePage1251.h), the same rule as at every other edge.
#include "platform/win32/Text.h"

#include <algorithm>
#include <cwchar>

#include "platform/System.h"
#include "runtime/CodePage1251.h"

namespace platform::win32 {

// Each byte gives exactly one UTF-16 unit, so the result is as long as the text and positions
// match in both.
std::wstring wideFromCp1251(std::string_view text) {
    std::wstring result;
    result.reserve(text.size());
    // Goes through unsigned char because plain char may be signed: byte 0xC0 would otherwise
    // arrive as -64 instead of 192.
    for (const char c : text)
        result.push_back(static_cast<wchar_t>(characterOfCp1251(static_cast<unsigned char>(c))));
    return result;
}

std::string cp1251FromWide(std::wstring_view text) {
    std::u16string units;
    units.reserve(text.size());
    for (const wchar_t unit : text) units.push_back(static_cast<char16_t>(unit));
    return cp1251FromUtf16(units);
}

// Null gives an empty string, as wcslen must not be handed one.
std::string cp1251FromWide(const wchar_t* text) {
    return text != nullptr ? cp1251FromWide(std::wstring_view(text, std::wcslen(text)))
                           : std::string();
}

// Resolving comes first, since the mask removes the top byte that marks a system colour.
std::uint32_t colorRef(std::uint32_t color) { return resolveColor(color) & 0x00FFFFFFu; }

std::wstring windowText(HWND window) {
    const int length = GetWindowTextLengthW(window);
    // One more than the length, for the NUL that GetWindowTextW writes.
    std::wstring text(static_cast<std::size_t>(std::max(length, 0)) + 1, L'\0');
    const int copied = GetWindowTextW(window, text.data(), length + 1);
    // The reported length may exceed the real one, so the count copied decides and the NUL is cut
    // off.
    text.resize(static_cast<std::size_t>(std::max(copied, 0)));
    return text;
}

}  // namespace platform::win32
