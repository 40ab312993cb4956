// Text for the user on standard output and standard error. A Windows console
// gets it as Unicode text (WriteConsoleW), so Russian shows whatever the console's
// code page is; a file or a pipe gets the UTF-8 bytes unchanged, with plain LF
// line ends. On POSIX the bytes are written as they are.
#pragma once

#include <string_view>

namespace os {

// Makes the C library's standard output and error write bytes unchanged (on
// Windows they would turn every LF into CR LF).
void useBinaryStandardStreams();

// True where a program's text must reach writeStandardOutput and
// writeStandardError whole, once it is all known (Windows: a console takes it as
// Unicode); false where it may go to the C library's stdout and stderr as it comes
// (POSIX).
bool standardStreamsTakeWholeText();

// Writes all of `utf8`; false when it could not be written.
bool writeStandardOutput(std::string_view utf8);
bool writeStandardError(std::string_view utf8);

}  // namespace os
