// The system's own words for the error code of a failed call (errno on POSIX,
// GetLastError on Windows), in UTF-8, without the closing full stop and line break:
// what strerror or FormatMessageW says in the user's language, as the program's
// locale has it. A code the system has no text for gives "system error" and the
// number.
#pragma once

#include <string>

namespace os {

enum class Wording { user, english };

// `Wording::english`: the system's English text, for a user whose language cannot
// be shown; the user's when the system has no English one.
std::string systemErrorText(unsigned long error, Wording wording = Wording::user);

}  // namespace os
