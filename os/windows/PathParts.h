// The folder part of a Windows path and a name joined to a folder, as the standard
// library's path gives them (parent_path, operator/), without std::filesystem: its
// conversions bring the locale machinery into every program that links it (about
// 600 KB). Both separators count; a path keeps the ones it was given.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace os::windows {

// The path without its last part: "C:\dir\name" gives "C:\dir", "name" nothing,
// "C:name" "C:", "\name" and "C:\name" their root ("\", "C:\"), "dir\name\" "dir\name"
// (the empty name after the last separator goes); a path that is only a root stays
// as it is. Separators in a row count as one, and the two that begin a share's name
// are a root directory like one ("\\server\name" gives "\\server", "\\server" "\").
std::wstring folderOfPath(std::wstring_view path);

// `name` (a plain name) inside `folder`: a backslash between them unless the folder
// ends with a separator or is only a drive ("C:" gives "C:name", relative to that
// drive's current folder). An empty folder gives the name.
std::wstring pathInFolder(std::wstring_view folder, std::wstring_view name);

// The last part of the path: "C:\dir\name" and "C:name" give "name"; a path that ends
// with a separator or is only a root gives nothing.
std::wstring nameOfPath(std::wstring_view path);

// The root, then each part of the path, with the path as written up to its end:
// "C:\dir\name" gives ("C:\", "C:\"), ("dir", "C:\dir"), ("name", "C:\dir\name").
// A root is its drive and the separators after it ("\\server\share" has the root "\\").
std::vector<std::pair<std::wstring, std::wstring>> stepsOfPath(std::wstring_view path);

}  // namespace os::windows
