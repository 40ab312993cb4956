// The replacement on POSIX: mkostemp(3), fchmod, fsync, rename(2); symbolic links
// followed one by one; SIGINT and SIGTERM remove the temporary file. The spool of a
// direct target is an O_TMPFILE file, or one removed right after its creation.
#include "os/FileReplacement.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>

namespace os {

namespace {

namespace fs = std::filesystem;

// Symbolic links followed before giving up, as the system's own limit.
constexpr int mostLinks = 40;
constexpr const char* temporaryName = ".cycle-timer-hex-XXXXXX";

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

// The descriptor a name stands for: "-" (only as given) and the names of open
// descriptors, which must not be followed to the file behind them.
std::optional<int> descriptorNamed(std::string_view path, bool given) {
    if (given && path == "-") return 1;
    if (path == "/dev/stdout") return 1;
    if (path == "/dev/stderr") return 2;
    for (const std::string_view folder : {"/dev/fd/", "/proc/self/fd/"}) {
        if (!path.starts_with(folder)) continue;
        const std::string_view digits = path.substr(folder.size());
        int descriptor = -1;
        const auto [end, error] =
            std::from_chars(digits.data(), digits.data() + digits.size(), descriptor);
        if (error == std::errc() && end == digits.data() + digits.size() && !digits.empty())
            return descriptor;
    }
    return std::nullopt;
}

// The temporary file SIGINT and SIGTERM remove; null while there is none.
std::atomic<const char*> temporaryToRemove{nullptr};
static_assert(std::atomic<const char*>::is_always_lock_free);

extern "C" void removeTemporaryAndEnd(int signalNumber) {
    if (const char* path = temporaryToRemove.load()) ::unlink(path);
    struct sigaction usual {};
    usual.sa_handler = SIG_DFL;
    ::sigemptyset(&usual.sa_mask);
    ::sigaction(signalNumber, &usual, nullptr);
    ::raise(signalNumber);  // delivered with the usual action once the handler returns
}

void installSignalCleanup() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    for (const int signalNumber : {SIGINT, SIGTERM}) {
        struct sigaction previous {};
        ::sigaction(signalNumber, nullptr, &previous);
        if (previous.sa_handler == SIG_IGN) continue;  // a program started to ignore it
        struct sigaction cleanup {};
        cleanup.sa_handler = removeTemporaryAndEnd;
        ::sigemptyset(&cleanup.sa_mask);
        ::sigaction(signalNumber, &cleanup, nullptr);
    }
}

// Holds SIGINT and SIGTERM back while the temporary file and its registration
// change together.
class SignalsHeld {
public:
    SignalsHeld() {
        sigset_t held;
        ::sigemptyset(&held);
        ::sigaddset(&held, SIGINT);
        ::sigaddset(&held, SIGTERM);
        ::sigprocmask(SIG_BLOCK, &held, &previous_);
    }
    ~SignalsHeld() { ::sigprocmask(SIG_SETMASK, &previous_, nullptr); }
    SignalsHeld(const SignalsHeld&) = delete;
    SignalsHeld& operator=(const SignalsHeld&) = delete;

private:
    sigset_t previous_{};
};

mode_t permissionsForNewFile() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

}  // namespace

FileReplacement::~FileReplacement() { abandon(); }

bool FileReplacement::open(const std::string& path, std::string& problem) {
    abandon();
    // Follow the links one by one, so that a dangling one names the file to create
    // and a link to an open descriptor's name stops there.
    std::string current = path;
    struct stat status {};
    bool exists = false;
    for (int links = 0;; ++links) {
        if (const auto descriptor = descriptorNamed(current, links == 0)) {
            mode_ = Mode::descriptor;
            output_ = *descriptor;
            target_ = current;
            return true;
        }
        if (links == mostLinks) return fail("cannot open " + path, std::strerror(ELOOP), problem);
        if (::lstat(current.c_str(), &status) != 0) {
            const int error = errno;
            if (error != ENOENT)
                return fail("cannot open " + current, std::strerror(error), problem);
            break;
        }
        if (!S_ISLNK(status.st_mode)) {
            exists = true;
            break;
        }
        std::string link(static_cast<std::size_t>(status.st_size > 0 ? status.st_size : 4095) + 1,
                         '\0');
        const ssize_t length = ::readlink(current.c_str(), link.data(), link.size());
        if (length < 0) {
            const int error = errno;
            return fail("cannot open " + current, std::strerror(error), problem);
        }
        link.resize(static_cast<std::size_t>(length));
        const fs::path linkPath(link);
        current =
            linkPath.is_absolute() ? link : (fs::path(current).parent_path() / linkPath).string();
    }
    target_ = current;
    if (exists && !S_ISREG(status.st_mode)) {
        mode_ = Mode::device;
        return true;
    }

    fs::path folder = fs::path(target_).parent_path();
    if (folder.empty()) folder = ".";
    permissions_ = exists ? status.st_mode & 07777 : permissionsForNewFile();
    installSignalCleanup();
    std::string temporary = (folder / temporaryName).string();
    {
        const SignalsHeld held;
        file_ = ::mkostemp(temporary.data(), O_CLOEXEC);
        if (file_ < 0) {
            const int error = errno;
            return fail("cannot create a file in " + folder.string(), std::strerror(error),
                        problem);
        }
        temporary_ = std::move(temporary);
        mode_ = Mode::replace;
        fileShown_ = target_;
        temporaryToRemove.store(temporary_.c_str());
    }
    return true;
}

bool FileReplacement::createSpool(std::string& problem) {
    const char* variable = std::getenv("TMPDIR");
    const std::string folder = variable && *variable ? variable : "/tmp";
    // A file without a name from the start; where the file system has no such
    // files, one whose name goes at once.
    int descriptor = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (descriptor < 0) {
        std::string temporary = (fs::path(folder) / temporaryName).string();
        const SignalsHeld held;
        descriptor = ::mkostemp(temporary.data(), O_CLOEXEC);
        if (descriptor >= 0) ::unlink(temporary.c_str());
    }
    if (descriptor < 0) {
        const int error = errno;
        return fail("cannot create a temporary file in " + folder, std::strerror(error), problem);
    }
    file_ = descriptor;
    fileShown_ = "a temporary file in " + folder;
    return true;
}

bool FileReplacement::writeAt(std::uint64_t offset, std::string_view bytes, std::string& why) {
    while (!bytes.empty()) {
        const ssize_t written = ::pwrite(static_cast<int>(file_), bytes.data(), bytes.size(),
                                         static_cast<off_t>(offset));
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            why = std::strerror(written < 0 ? errno : EIO);  // no progress counts as a failure
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
        offset += static_cast<std::uint64_t>(written);
    }
    return true;
}

bool FileReplacement::readAt(std::uint64_t offset, char* buffer, std::size_t count,
                             std::string& why) {
    while (count > 0) {
        const ssize_t got =
            ::pread(static_cast<int>(file_), buffer, count, static_cast<off_t>(offset));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) {
            why = std::strerror(got < 0 ? errno : EIO);  // the file is shorter than written
            return false;
        }
        buffer += got;
        count -= static_cast<std::size_t>(got);
        offset += static_cast<std::uint64_t>(got);
    }
    return true;
}

bool FileReplacement::writeOut(std::intptr_t output, std::string_view bytes, std::string& why) {
    int error = 0;
    if (writeAll(static_cast<int>(output), bytes, error)) return true;
    why = std::strerror(error);
    return false;
}

bool FileReplacement::commit(std::string& problem) {
    int error = 0;
    switch (mode_) {
        case Mode::closed:
            return true;
        case Mode::descriptor: {
            const bool copied = copyOut(output_, problem);
            abandon();  // the spool goes
            return copied;
        }
        case Mode::device: {
            const int descriptor = ::open(target_.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
            if (descriptor < 0) {
                error = errno;
                return fail("cannot open " + target_, std::strerror(error), problem);
            }
            bool copied = copyOut(descriptor, problem);
            if (::close(descriptor) != 0 && copied) {
                error = errno;
                problem = "cannot write " + target_ + ": " + std::strerror(error);
                copied = false;
            }
            abandon();
            return copied;
        }
        case Mode::replace:
            break;
    }
    if (!store(problem)) return false;
    // The first failure is the one reported.
    if (::fchmod(static_cast<int>(file_), static_cast<mode_t>(permissions_)) != 0 ||
        ::fsync(static_cast<int>(file_)) != 0)
        error = errno;
    if (::close(static_cast<int>(file_)) != 0 && error == 0) error = errno;
    file_ = -1;
    if (error != 0) return fail("cannot write " + target_, std::strerror(error), problem);
    {
        const SignalsHeld held;
        if (::rename(temporary_.c_str(), target_.c_str()) != 0) {
            error = errno;
            return fail("cannot write " + target_, std::strerror(error), problem);
        }
        temporaryToRemove.store(nullptr);
        mode_ = Mode::closed;
    }
    abandon();
    return true;
}

void FileReplacement::abandon() {
    {
        const SignalsHeld held;
        if (file_ >= 0) ::close(static_cast<int>(file_));
        if (mode_ == Mode::replace) {
            ::unlink(temporary_.c_str());
            temporaryToRemove.store(nullptr);
        }
    }
    mode_ = Mode::closed;
    file_ = -1;
    output_ = -1;
    stored_ = 0;
    pending_.clear();
}

std::string_view standardOutputDeviceName() { return "/dev/stdout"; }

}  // namespace os
