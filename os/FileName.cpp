#include "os/FileName.h"

#include "os/Utf16.h"
#include "runtime/CodePage1251.h"

namespace os {

#ifdef _WIN32

// wchar_t is UTF-16 on Windows.
static_assert(sizeof(wchar_t) == sizeof(char16_t));

FileName fileNameFromCp1251(std::string_view cp1251) {
    const std::u16string wide = utf16FromCp1251(cp1251);
    return FileName(wide.begin(), wide.end());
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
    return utf8FromCp1251(cp1251);
}

FileName fileNameFromUtf8(std::string_view utf8) { return FileName(utf8); }

std::string utf8FromFileName(const FileName& name) { return name; }

#endif

}  // namespace os
