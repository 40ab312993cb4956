/*
 * Reads and writes whole files through POSIX descriptors. replaceFile fills a temporary file
 * beside the target and renames it over the target, but writes directly into an existing target
 * that is not a regular file. The functions return false with the reason in problem.
 */
#include "cli/FileReplace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace {

std::string systemError(const std::string& what, int error) {
    return what + ": " + std::strerror(error);
}

// One write may take only part of the content, so the loop drops what was taken and goes on; empty
// content succeeds without a write.
bool writeAll(int fd, std::string_view content, int& error) {
    while (!content.empty()) {
        const ssize_t written = ::write(fd, content.data(), content.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            error = written < 0 ? errno : EIO;  // no progress at all counts as a failure
            return false;
        }
        content.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

bool writeInPlace(const std::string& path, std::string_view content, std::string& problem) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) {
        problem = systemError("cannot open " + path, errno);
        return false;
    }
    int error = 0;
    const bool written = writeAll(fd, content, error);
    // A failed close counts only after a good write; otherwise the earlier error is kept.
    if (::close(fd) != 0 && written) error = errno;
    if (!written || error != 0) {
        problem = systemError("cannot write " + path, error);
        return false;
    }
    return true;
}

}  // namespace

bool replaceFile(const std::string& path, std::string_view content, std::string& problem) {
    namespace fs = std::filesystem;
    std::error_code ignored;
    fs::path target(path);
    // A rename over a link would replace the link itself, so the file it points to becomes the
    // target.
    if (fs::is_symlink(target, ignored)) target = fs::weakly_canonical(target, ignored);

    struct stat existing {};
    const bool exists = ::stat(target.c_str(), &existing) == 0;
    // A rename would put a regular file in the place of a device or pipe.
    if (exists && !S_ISREG(existing.st_mode))
        return writeInPlace(target.string(), content, problem);

    // The same folder means the same file system, which rename needs. A bare name has an empty
    // parent, hence ".".
    fs::path folder = target.parent_path();
    if (folder.empty()) folder = ".";
    std::string temporary = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        problem = systemError("cannot create a file in " + folder.string(), errno);
        return false;
    }
    // The new file gets the old one's permissions, or the usual ones for a new file.
    mode_t mode = existing.st_mode & 07777;
    if (!exists) {
        // The mask can only be read by setting it, so it is put back at once. A mask of 022 gives
        // 0666 & ~022 = 0644.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    // error stays 0 while every step succeeds; the first failure is the one reported.
    int error = 0;
    // The flush comes before the rename, so the target's name does not pass to content that is not
    // yet on the disk.
    if (writeAll(fd, content, error) && (::fchmod(fd, mode) != 0 || ::fsync(fd) != 0))
        error = errno;
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error == 0 && ::rename(temporary.c_str(), target.c_str()) != 0) error = errno;
    if (error != 0) {
        ::unlink(temporary.c_str());
        problem = systemError("cannot write " + target.string(), error);
        return false;
    }
    return true;
}

bool readFile(const std::string& path, std::string& content, std::string& problem) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        problem = systemError("cannot open " + path, errno);
        return false;
    }
    // Cleared only after a successful open; a read that fails later leaves the part read so far.
    content.clear();
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            // The message is made before close, which may change errno.
            problem = systemError("cannot read " + path, errno);
            ::close(fd);
            return false;
        }
        if (got == 0) break;
        content.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return true;
}
