#include "os/FileName.h"

#include "os/Utf16.h"
#include "runtime/CodePage1251.h"

namespace os {

namespace {

char16_t characterOfCp1251(unsigned char byte) {
    if (byte < 0x80) return byte;
    if (byte == cp1251Unassigned) return 0xFFFD;
    return cp1251UpperHalf[byte - 0x80];
}

}  // namespace

#ifdef _WIN32

// wchar_t is UTF-16 on Windows.
static_assert(sizeof(wchar_t) == sizeof(char16_t));

FileName fileNameFromCp1251(std::string_view cp1251) {
    FileName name;
    name.reserve(cp1251.size());
    for (const char byte : cp1251)
        name += static_cast<wchar_t>(characterOfCp1251(static_cast<unsigned char>(byte)));
    return name;
}

FileName fileNameFromUtf8(std::string_view utf8) {
    const std::u16string wide = utf16FromUtf8(utf8);
    return FileName(wide.begin(), wide.end());
}

std::string utf8FromFileName(const FileName& name) {
    return utf8FromUtf16(std::u16string(name.begin(), name.end()));
}

#else

FileName fileNameFromCp1251(std::string_view cp1251) {
    std::u16string wide;
    wide.reserve(cp1251.size());
    for (const char byte : cp1251) wide += characterOfCp1251(static_cast<unsigned char>(byte));
    return utf8FromUtf16(wide);
}

FileName fileNameFromUtf8(std::string_view utf8) { return FileName(utf8); }

std::string utf8FromFileName(const FileName& name) { return name; }

#endif

}  // namespace os
