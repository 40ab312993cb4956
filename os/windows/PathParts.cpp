#include "os/windows/PathParts.h"

namespace os::windows {

namespace {

bool isSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }

// The root name's length: 2 for a drive ("C:"), else 0. Leading separators, also the
// two of a share ("\\server\share"), are a root directory, as in the standard
// library of MinGW-w64's GCC 12.
std::size_t rootNameLength(std::wstring_view path) {
    return path.size() >= 2 && path[1] == L':' ? 2 : 0;
}

}  // namespace

std::wstring folderOfPath(std::wstring_view path) {
    const std::size_t size = path.size();
    // The root: its name, then one separator as its directory.
    std::size_t rootEnd = rootNameLength(path);
    if (rootEnd < size && isSeparator(path[rootEnd])) ++rootEnd;
    std::size_t relative = rootEnd;
    while (relative < size && isSeparator(path[relative])) ++relative;
    if (relative == size) return std::wstring(path);
    std::size_t end = size;
    if (isSeparator(path[end - 1])) {
        while (isSeparator(path[end - 1])) --end;
        return std::wstring(path.substr(0, end));
    }
    std::size_t start = end;
    while (start > relative && !isSeparator(path[start - 1])) --start;
    std::size_t previous = start;
    while (previous > relative && isSeparator(path[previous - 1])) --previous;
    return std::wstring(path.substr(0, previous > relative ? previous : rootEnd));
}

std::wstring pathInFolder(std::wstring_view folder, std::wstring_view name) {
    std::wstring joined(folder);
    if (!folder.empty() && !isSeparator(folder.back()) && rootNameLength(folder) != folder.size())
        joined += L'\\';
    joined += name;
    return joined;
}

}  // namespace os::windows
