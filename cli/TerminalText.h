// Text for the terminal. Inside, the lines are code page 1251 bytes, as the file
// holds them; on standard output they are shown in the encoding of the user's
// locale. A locale that names no encoding of its own (plain ASCII, as the C and
// POSIX locales do) gets UTF-8, which is what terminals use in practice; a locale
// in code page 1251 gets the bytes unchanged. On Windows the program writes UTF-8
// (and Unicode to a console); other encodings are not converted there.
#pragma once

#include <string>
#include <string_view>

// The character encoding of the current LC_CTYPE locale, as nl_langinfo names it;
// "UTF-8" on Windows.
std::string localeCodeset();

// Converts code page 1251 text to `codeset`. A character that the codeset cannot
// show becomes "?".
std::string terminalTextFromCp1251(std::string_view cp1251, std::string_view codeset);
