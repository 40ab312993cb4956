// UTF-16 and UTF-8 for the Windows edge: the wide command line, wide file names,
// wide console text. Plain code with no system calls, so both systems test it.
//
// Windows names may hold unpaired surrogates; they travel through UTF-8 as
// three-byte sequences of their own (the generalised form of UTF-8), so a name
// converted to UTF-8 and back is the same name.
#pragma once

#include <string>
#include <string_view>

namespace os {

std::string utf8FromUtf16(std::u16string_view utf16);

// Bytes that are not well-formed UTF-8 (or its generalised form for single
// surrogates) become U+FFFD, one per stray byte.
std::u16string utf16FromUtf8(std::string_view utf8);

}  // namespace os
