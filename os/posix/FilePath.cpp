// POSIX paths are bytes; the standard library's path takes them as they are.
#include "os/FilePath.h"

#include <filesystem>
#include <system_error>

namespace os {

namespace fs = std::filesystem;

// The overload with an error code gives an empty path on failure instead of throwing.
std::string currentFolder() {
    std::error_code error;
    return fs::current_path(error).string();
}

std::string fullPath(std::string_view path) {
    std::error_code error;
    const fs::path full = fs::absolute(fs::path(path), error);
    return error ? std::string(path) : full.string();
}

std::string fullFolderPath(std::string_view folder) {
    if (folder.empty() || folder == ".") return currentFolder();
    std::error_code error;
    fs::path path = fs::absolute(fs::path(folder), error).lexically_normal();
    // After "/a/b/" the file name is empty, and parent_path only drops the separator, giving
    // "/a/b". The root "/" has no relative part and keeps its own.
    if (!path.has_filename() && path.has_relative_path()) path = path.parent_path();
    return path.string();
}

bool isFolder(std::string_view path) {
    std::error_code error;
    return fs::is_directory(fs::path(path), error);
}

std::string folderOfPath(std::string_view path) { return fs::path(path).parent_path().string(); }

std::string nameOfPath(std::string_view path) { return fs::path(path).filename().string(); }

// A trailing separator shows up as an empty last part: "/a/" is walked as "/", "a" and "", and the
// last gives no step. Appending with /= puts a separator only where one is needed, so "/" and "a"
// make "/a".
std::vector<PathStep> stepsOfPath(std::string_view path) {
    std::vector<PathStep> steps;
    fs::path reached;
    for (const fs::path& part : fs::path(path)) {
        reached /= part;
        if (!part.empty()) steps.push_back({part.string(), reached.string()});
    }
    return steps;
}

}  // namespace os
