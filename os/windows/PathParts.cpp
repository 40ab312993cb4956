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

// Where the relative part begins: after the root name and every separator after it.
std::size_t relativeStart(std::wstring_view path) {
    std::size_t start = rootNameLength(path);
    while (start < path.size() && isSeparator(path[start])) ++start;
    return start;
}

}  // namespace

std::wstring folderOfPath(std::wstring_view path) {
    const std::size_t size = path.size();
    // The root: its name, then one separator as its directory.
    std::size_t rootEnd = rootNameLength(path);
    if (rootEnd < size && isSeparator(path[rootEnd])) ++rootEnd;
    const std::size_t relative = relativeStart(path);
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

std::wstring nameOfPath(std::wstring_view path) {
    const std::size_t relative = relativeStart(path);
    std::size_t start = path.size();
    while (start > relative && !isSeparator(path[start - 1])) --start;
    return std::wstring(path.substr(start));
}

std::vector<std::pair<std::wstring, std::wstring>> stepsOfPath(std::wstring_view path) {
    std::vector<std::pair<std::wstring, std::wstring>> steps;
    std::size_t end = relativeStart(path);
    if (end > 0) steps.emplace_back(path.substr(0, end), path.substr(0, end));
    while (end < path.size()) {
        std::size_t start = end;
        while (start < path.size() && isSeparator(path[start])) ++start;
        end = start;
        while (end < path.size() && !isSeparator(path[end])) ++end;
        if (end > start) steps.emplace_back(path.substr(start, end - start), path.substr(0, end));
    }
    return steps;
}

}  // namespace os::windows
