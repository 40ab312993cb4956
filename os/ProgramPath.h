// Where the running program's file is.
#pragma once

#include <string>

namespace os {

// The full path of the running program's file in a command line's form (see
// FileName.h): the bytes of the file system's names on POSIX, UTF-8 on Windows;
// empty when the system does not tell.
std::string programPath();

// The folder of that file with the trailing separator (pathSeparators in
// FileName.h); empty when the path is not known.
std::string programFolder();

}  // namespace os
