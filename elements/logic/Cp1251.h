// Code page 1251 and UTF-8 without the GUI toolkit. Every text inside the system is
// code page 1251 bytes; the scheme sources hold their Russian literals in UTF-8 and
// convert them once, when the scheme is built, and the string list hands file names
// to the file system, which on Linux expects UTF-8. The table is the full code page.
#pragma once

#include <string>
#include <string_view>

// Characters outside the code page, and bytes that are not well-formed UTF-8,
// become "?" (one per character or per stray byte).
std::string cp1251FromUtf8(std::string_view utf8);

// Bytes below 0x80 are copied; the one unassigned byte, 0x98, becomes U+FFFD.
std::string utf8FromCp1251(std::string_view cp1251);
