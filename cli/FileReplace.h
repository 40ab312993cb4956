// Writing a whole file so that a failure leaves the old one as it was. The new
// content goes to a temporary file in the same folder, is flushed to the disk and
// then renamed over the target in one step; on any failure the temporary file is
// removed and the target is untouched. An existing target keeps its permission
// bits; a symbolic link is followed, so the file it points to is replaced.
//
// A target that exists and is not a regular file (a terminal, a pipe, /dev/stdout)
// cannot be replaced by a rename; it is written in place.
#pragma once

#include <string>
#include <string_view>

// True when `content` is in place; otherwise `problem` says what failed.
bool replaceFile(const std::string& path, std::string_view content, std::string& problem);

// Reads a whole file; false and `problem` when it cannot be read.
bool readFile(const std::string& path, std::string& content, std::string& problem);
