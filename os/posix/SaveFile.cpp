// The save's file steps on POSIX: open(2) with O_EXCL first to tell a created file
// from one that was there, flock(2) for "in use", fsync(2), ftruncate(2).
#include "os/SaveFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace os {

namespace {

int descriptor(std::intptr_t handle) { return static_cast<int>(handle); }

}  // namespace

bool SaveFile::failed(unsigned long error) {
    error_ = error != 0 ? error : EIO;
    return false;
}

SaveFile::~SaveFile() {
    if (handle_ >= 0) ::close(descriptor(handle_));
}

bool SaveFile::open(const FileName& name) {
    // A name with a NUL inside would silently name a different file.
    if (handle_ >= 0) return failed(EBUSY);
    if (name.empty()) return failed(ENOENT);
    if (name.find('\0') != FileName::npos) return failed(EINVAL);
    name_ = name;
    // The file is kept open for reading too, so that its old bytes can be kept
    // before they are overwritten; a file that may be written but not read is
    // opened write-only.
    created_ = true;
    int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno == EEXIST) {
        created_ = false;
        fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        if (fd < 0 && errno == EACCES)
            fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    }
    if (fd < 0) return failed(static_cast<unsigned long>(errno));
    handle_ = fd;

    struct stat status {};
    if (::fstat(fd, &status) != 0) {
        const int error = errno;
        close();
        if (created_) ::unlink(name.c_str());
        return failed(static_cast<unsigned long>(error));
    }
    regular_ = S_ISREG(status.st_mode);
    sizeAtOpen_ = regular_ ? static_cast<std::uint64_t>(status.st_size) : 0;
    device_ = static_cast<std::uint64_t>(status.st_dev);
    identity_ = static_cast<std::uint64_t>(status.st_ino);
    // No sharing: a file that another open holds locked is in use.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
        close();
        if (regular_) removeCreated();
        // The system's word for a file another program holds; EWOULDBLOCK's own
        // text ("temporarily unavailable") would not tell the user.
        return failed(EBUSY);
    }
    return true;
}

bool SaveFile::readStart(std::size_t count, std::string& bytes) {
    bytes.resize(count);
    std::size_t done = 0;
    while (done < count) {
        const ssize_t got = ::pread(descriptor(handle_), bytes.data() + done, count - done,
                                    static_cast<off_t>(done));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return failed(static_cast<unsigned long>(errno));
        if (got == 0) break;
        done += static_cast<std::size_t>(got);
    }
    bytes.resize(done);
    return rewind();
}

bool SaveFile::rewind() {
    return ::lseek(descriptor(handle_), 0, SEEK_SET) == 0 ||
           failed(static_cast<unsigned long>(errno));
}

bool SaveFile::writeAll(std::string_view content) {
    while (!content.empty()) {
        const ssize_t written = ::write(descriptor(handle_), content.data(), content.size());
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) return failed(static_cast<unsigned long>(errno));
        // A device that takes nothing would loop forever.
        if (written == 0) return failed(EIO);
        content.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

bool SaveFile::flush() {
    return ::fsync(descriptor(handle_)) == 0 || failed(static_cast<unsigned long>(errno));
}

bool SaveFile::cut(std::uint64_t length) {
    return ::ftruncate(descriptor(handle_), static_cast<off_t>(length)) == 0 ||
           failed(static_cast<unsigned long>(errno));
}

bool SaveFile::close() {
    if (handle_ < 0) return true;
    const int fd = descriptor(handle_);
    handle_ = -1;
    // close() releases the lock; its failure can mean lost data.
    return ::close(fd) == 0 || failed(static_cast<unsigned long>(errno));
}

void SaveFile::removeCreated() {
    if (!created_) return;
    struct stat now {};
    if (::lstat(name_.c_str(), &now) == 0 && static_cast<std::uint64_t>(now.st_dev) == device_ &&
        static_cast<std::uint64_t>(now.st_ino) == identity_)
        ::unlink(name_.c_str());
}

}  // namespace os
