#include "zoStrList.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>

#include "Cp1251.h"

namespace {

// Writes all of content to fd from its current position, going on after short
// writes; false on any failure.
bool writeAll(int fd, std::string_view content) {
    while (!content.empty()) {
        const ssize_t written = ::write(fd, content.data(), content.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (written == 0) return false;  // a device that takes nothing would loop forever
        content.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// What a regular file held before the save wrote to it: the bytes the new content
// covers and the old length. The rest of the file is only ever cut, never
// overwritten, so these are enough to put the old content back.
struct OldContent {
    bool known = false;  // false: the old bytes could not be read
    std::string prefix;
    off_t size = 0;
};

OldContent readOldContent(int fd, off_t size, std::size_t covered) {
    OldContent old;
    old.size = size;
    old.prefix.resize(std::min(static_cast<std::size_t>(size), covered));
    std::size_t done = 0;
    while (done < old.prefix.size()) {
        const ssize_t got = ::pread(fd, old.prefix.data() + done, old.prefix.size() - done,
                                    static_cast<off_t>(done));
        if (got < 0) {
            if (errno == EINTR) continue;
            return old;  // not readable (a write-only file): known stays false
        }
        if (got == 0) break;
        done += static_cast<std::size_t>(got);
    }
    // A file that ended early is as long as what could be read.
    if (done < old.prefix.size()) {
        old.prefix.resize(done);
        old.size = static_cast<off_t>(done);
    }
    old.known = true;
    return old;
}

// Undoes a save that failed after it started writing over a file that existed: the
// old bytes go back and the file gets its old length. Where that is impossible the
// file is cut to nothing, so that no half-written file passes for a complete one.
void restoreOldContent(int fd, const OldContent& old) {
    if (old.known && ::lseek(fd, 0, SEEK_SET) == 0 && writeAll(fd, old.prefix) &&
        ::ftruncate(fd, old.size) == 0)
        return;
    if (::ftruncate(fd, 0) != 0) {
        // Nothing is left to try: the file stays as the failed writes left it.
    }
}

// Removes a file this save created, unless the name meanwhile stands for another one.
void removeCreatedFile(const std::string& path, const struct stat& created) {
    struct stat now {};
    if (::lstat(path.c_str(), &now) == 0 && now.st_dev == created.st_dev &&
        now.st_ino == created.st_ino)
        ::unlink(path.c_str());
}

// Opens (creating or keeping), locks, writes, flushes and cuts; false when any step
// fails, after the file has been put back as it was (see the unit's header).
bool saveLines(const std::string& path, const std::vector<TText>& lines) {
    // A name with a NUL inside would silently name a different file.
    if (path.find('\0') != std::string::npos) return false;
    std::string content;
    for (const TText& line : lines) {
        content += line;
        content += "\r\n";
    }

    // O_EXCL first tells a file this save creates from one that was there. The file
    // is kept open for reading too, so that its old bytes can be saved before they
    // are overwritten; a file that may be written but not read is opened write-only.
    bool created = true;
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno == EEXIST) {
        created = false;
        fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        if (fd < 0 && errno == EACCES)
            fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    }
    if (fd < 0) return false;

    struct stat status {};
    if (::fstat(fd, &status) != 0) {
        ::close(fd);
        if (created) ::unlink(path.c_str());
        return false;
    }
    // Only a regular file has an end to cut and old bytes to keep; a device or a
    // pipe is just written to.
    const bool regular = S_ISREG(status.st_mode);

    // No sharing: a file that another open holds locked is in use.
    bool ok = !(::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK);
    OldContent old;
    if (ok && regular && !created) old = readOldContent(fd, status.st_size, content.size());
    const bool writing = ok;
    if (ok) ok = writeAll(fd, content);
    // fsync brings out the errors that a file system reports only when it writes the
    // data back (a full disk behind a network share, a failing device) while the
    // file is still open and can be put back.
    if (ok && regular) ok = ::fsync(fd) == 0;
    if (ok && regular) ok = ::ftruncate(fd, static_cast<off_t>(content.size())) == 0;
    if (!ok && writing && regular && !created) restoreOldContent(fd, old);
    // close() releases the lock; its failure can mean lost data.
    if (::close(fd) != 0) ok = false;
    if (!ok && created && regular) removeCreatedFile(path, status);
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
    TText line = readText(input, dataString, {});
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), std::move(line));
    redirectEmpty(input, eventChange);
}

void TZOStrList::workSave(TData& input, std::uint16_t) {
    const TText name = readText(input, dataFileName, FileName);
    if (name.empty()) return;
    // A nested call, so that an unlinked eventSaveFailed leaves the caller's record
    // exactly as before.
    if (!saveLines(utf8FromCp1251(name), lines_)) fireText(eventSaveFailed, name);
}
