// A preloaded library that makes file operations on one file fail the way a full or
// failing disk makes them fail, so that a save can be tested against real faults.
// It touches nothing unless FAULT_PATH names the file (as /proc/self/fd shows it):
//   FAULT_WRITE_AFTER=n  the first n bytes written to the file go through (the write
//                        that crosses n is shortened), the next write fails
//   FAULT_FSYNC=1        fsync of the file fails
//   FAULT_FTRUNCATE=1    ftruncate of the file fails
//   FAULT_ERRNO=e        the error of a failing call (default EIO)
//   FAULT_REPEAT=1       every later call fails too; by default each fault happens
//                        once and the same call succeeds afterwards
//   FAULT_WRITE_CHUNK=k  each write takes at most k bytes (short writes, no error)
//   FAULT_WRITE_ZERO=1   a write takes nothing and reports 0 bytes, without an error
#include <dlfcn.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

long setting(const char* name, long otherwise) {
    const char* text = std::getenv(name);
    return text != nullptr && *text != '\0' ? std::strtol(text, nullptr, 10) : otherwise;
}

bool isFaultFile(int fd) {
    const char* wanted = std::getenv("FAULT_PATH");
    if (wanted == nullptr || *wanted == '\0') return false;
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char path[PATH_MAX + 1];
    const ssize_t length = ::readlink(link, path, PATH_MAX);
    if (length < 0) return false;
    path[length] = '\0';
    return std::strcmp(path, wanted) == 0;
}

template <class F>
F next(const char* name) {
    return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}

long bytesWritten = 0;
bool writeFailed = false;
bool writeTookNothing = false;
bool fsyncFailed = false;
bool ftruncateFailed = false;

// True when a fault of this kind is due now; `happened` remembers the first one.
bool faultDue(bool& happened) {
    if (happened && setting("FAULT_REPEAT", 0) == 0) return false;
    happened = true;
    errno = static_cast<int>(setting("FAULT_ERRNO", EIO));
    return true;
}

}  // namespace

extern "C" ssize_t write(int fd, const void* buffer, size_t count) {
    using Write = ssize_t (*)(int, const void*, size_t);
    static const Write real = next<Write>("write");
    if (count == 0 || !isFaultFile(fd)) return real(fd, buffer, count);
    if (setting("FAULT_WRITE_ZERO", 0) != 0 &&
        !(writeTookNothing && setting("FAULT_REPEAT", 0) == 0)) {
        writeTookNothing = true;
        return 0;
    }
    const long chunk = setting("FAULT_WRITE_CHUNK", 0);
    if (chunk > 0 && count > static_cast<size_t>(chunk)) count = static_cast<size_t>(chunk);
    const long limit = setting("FAULT_WRITE_AFTER", -1);
    if (limit >= 0 && !(writeFailed && setting("FAULT_REPEAT", 0) == 0)) {
        const long room = limit - bytesWritten;
        if (room <= 0) {
            if (faultDue(writeFailed)) return -1;
        } else if (count > static_cast<size_t>(room)) {
            count = static_cast<size_t>(room);
        }
    }
    const ssize_t written = real(fd, buffer, count);
    if (written > 0) bytesWritten += written;
    return written;
}

extern "C" int fsync(int fd) {
    using Fsync = int (*)(int);
    static const Fsync real = next<Fsync>("fsync");
    if (setting("FAULT_FSYNC", 0) != 0 && isFaultFile(fd) && faultDue(fsyncFailed)) return -1;
    return real(fd);
}

extern "C" int ftruncate(int fd, off_t length) {
    using Ftruncate = int (*)(int, off_t);
    static const Ftruncate real = next<Ftruncate>("ftruncate");
    if (setting("FAULT_FTRUNCATE", 0) != 0 && isFaultFile(fd) && faultDue(ftruncateFailed))
        return -1;
    return real(fd, length);
}

// The same call under its large-file name.
extern "C" int ftruncate64(int fd, off_t length) { return ftruncate(fd, length); }
