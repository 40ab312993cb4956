#include "zoStrList.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "Cp1251.h"

namespace {

// Writes all of content to fd from its current position; false on any failure.
bool writeAll(int fd, std::string_view content) {
    while (!content.empty()) {
        const ssize_t written = ::write(fd, content.data(), content.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        content.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Opens (creating or keeping), locks, writes and cuts; false when any step fails.
// Nothing is written before the file is open and locked.
bool saveLines(const std::string& path, const std::vector<std::string>& lines) {
    // A name with a NUL inside would silently name a different file.
    if (path.find('\0') != std::string::npos) return false;
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    // No sharing: a file that another open holds locked is in use.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
        ::close(fd);
        return false;
    }
    std::string content;
    for (const std::string& line : lines) {
        content += line;
        content += "\r\n";
    }
    bool ok = writeAll(fd, content);
    // Only a regular file has an end to cut; a device or a pipe has none.
    struct stat status {};
    if (ok && ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode))
        ok = ::ftruncate(fd, static_cast<off_t>(content.size())) == 0;
    // close() releases the lock; its failure can mean lost data.
    if (::close(fd) != 0) ok = false;
    return ok;
}

}  // namespace

void TZOStrList::Strings(std::string_view text) {
    lines_.clear();
    std::string line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r') {
            line += text[i];
            continue;
        }
        lines_.push_back(std::move(line));
        line.clear();
        if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    }
    // What is left after the last break; a break at the very end leaves nothing.
    if (!line.empty()) lines_.push_back(std::move(line));
}

void TZOStrList::workClear(TData& input, std::uint16_t) {
    lines_.clear();
    redirectEmpty(input, eventChange);
}

void TZOStrList::workInsert(TData& input, std::uint16_t) {
    std::int64_t at = toIntegerStrict(input);
    const auto count = static_cast<std::int64_t>(lines_.size());
    if (at < -1 || at > count) return;
    if (at == -1) at = count;
    // With dataString unlinked the same incoming value gives the index and the line.
    std::string line = readText(input, dataString, {});
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), std::move(line));
    redirectEmpty(input, eventChange);
}

void TZOStrList::workSave(TData& input, std::uint16_t) {
    const std::string name = readText(input, dataFileName, FileName);
    if (name.empty()) return;
    // A nested call, so that an unlinked eventSaveFailed leaves the caller's record
    // exactly as before.
    if (!saveLines(utf8FromCp1251(name), lines_)) fireText(eventSaveFailed, name);
}
