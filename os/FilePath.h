// A path as the user sees it, UTF-8 text in the system's own form ("/" on POSIX, a
// backslash on Windows), and the few things a chooser of files asks about it. The
// rules of roots and separators are each system's own; the save dialog builds its
// refusals on these.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace os {

// The process's current folder; empty when the system cannot tell it.
std::string currentFolder();

// The path made full against the current folder, in the system's form. POSIX keeps
// "." and ".." as typed (a link may stand in between); Windows resolves them by name,
// as its own full path does. A path that cannot be made full comes back as given.
std::string fullPath(std::string_view path);

// A folder as a full path with "." and ".." resolved by name and no separator at the
// end unless it is a root; empty or "." is the current folder.
std::string fullFolderPath(std::string_view folder);

// True when the path names an existing folder.
bool isFolder(std::string_view path);

// The path without its last part, as the standard library's parent_path.
std::string folderOfPath(std::string_view path);

// The last part of the path; empty when the path ends with a separator or is a root.
std::string nameOfPath(std::string_view path);

// The parts of a path from its root on, each with the path up to and including it:
// "/a/b" gives ("/", "/"), ("a", "/a"), ("b", "/a/b"). Empty parts are skipped.
struct PathStep {
    std::string name;
    std::string reached;
};
std::vector<PathStep> stepsOfPath(std::string_view path);

}  // namespace os
