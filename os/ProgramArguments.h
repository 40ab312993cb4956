// The command line's arguments after the program name. On POSIX they are main's
// argv, bytes as given; on Windows they come from the wide command line, in UTF-8
// (see Utf16.h), so that a Cyrillic file name arrives whatever the system's own
// code page is; os::fileNameFromUtf8 turns such a name back into the exact one.
#pragma once

#include <string>
#include <vector>

namespace os {

std::vector<std::string> programArguments(int argc, char** argv);

}  // namespace os
