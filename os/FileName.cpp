/*
 * Converts names between code page 1251, UTF-8 and the form that file functions take, with one set
 * of definitions per system. The Windows set goes through UTF-16 each time, because FileName holds
 * wchar_t there. The POSIX set converts only in fileNameFromCp1251 and otherwise hands the bytes
 * on.
 */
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

// Back to the exact UTF-16 first, so an unpaired surrogate is one "?".
std::string cp1251FromSystemName(std::string_view name) {
    return cp1251FromUtf16(utf16FromUtf8(name));
}

// A set for find_last_of, not a sequence: programFolder cuts after whichever of the two comes
// last.
std::string_view pathSeparators() { return "\\/"; }

#else

FileName fileNameFromCp1251(std::string_view cp1251) { return utf8FromCp1251(cp1251); }

FileName fileNameFromUtf8(std::string_view utf8) { return FileName(utf8); }

std::string utf8FromFileName(const FileName& name) { return name; }

std::string cp1251FromSystemName(std::string_view name) { return std::string(name); }

std::string_view pathSeparators() { return "/"; }

#endif

}  // namespace os
