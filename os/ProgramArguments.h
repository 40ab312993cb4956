// The command line's arguments. On POSIX they are main's argv, bytes as given; on
// Windows they come from the wide command line, in UTF-8 (see Utf16.h), so that a
// Cyrillic file name arrives whatever the system's own code page is;
// os::fileNameFromUtf8 turns such a name back into the exact one.
#pragma once

#include <string>
#include <vector>

namespace os {

// The arguments after the program name, from main's argc and argv (which Windows
// does not need).
std::vector<std::string> programArguments(int argc, char** argv);

// Every argument, the program name first, as the system started the program, without
// main's help: on Windows the wide command line cut by the system's rules, on Linux
// /proc/self/cmdline (a toolkit's own options included). Empty when the system does
// not tell.
std::vector<std::string> startingArguments();

// The command line as one text where the system hands the program one (Windows: the
// line as started, program path first, in UTF-8); empty where it hands over an
// argument vector instead (POSIX).
std::string commandLineText();

}  // namespace os
