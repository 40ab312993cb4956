// Text for the terminal. Inside, the lines are code page 1251 bytes, as the file
// holds them; on standard output they are shown in the encoding of the user's
// locale. A locale that names no encoding of its own (plain ASCII, as the C and
// POSIX locales do) gets UTF-8, which is what terminals use in practice; a locale
// in code page 1251 gets the bytes unchanged. Other encodings are converted by the
// system where it can (iconv on POSIX); elsewhere, and for an encoding the system
// does not know, UTF-8 is the best guess. On Windows the program writes UTF-8 (and
// Unicode to a console, see StandardStreams.h).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace os {

// Takes the character encoding of the user's locale from the environment (POSIX:
// LC_CTYPE, nothing else) and answers its name, as nl_langinfo names it; "UTF-8" on
// Windows, which changes nothing.
std::string useTerminalEncoding();

// Converts code page 1251 text to `codeset`. A character that the codeset cannot
// show becomes "?".
std::string terminalTextFromCp1251(std::string_view cp1251, std::string_view codeset);

// The system's own converter for the encodings the rule above does not know itself
// (`codeset` in capitals); nothing when the system cannot convert to it.
std::optional<std::string> systemTextFromCp1251(std::string_view cp1251,
                                                const std::string& codeset);

}  // namespace os
