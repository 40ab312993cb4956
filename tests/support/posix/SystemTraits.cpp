// The answers of a POSIX system to tests/support/SystemTraits.h.
#include "tests/support/SystemTraits.h"

#include <fcntl.h>
#include <iconv.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace systemtraits {

// Gives tests the errno values, devices and permission rules of a POSIX system, and does the
// conversion, environment and locking work with C library calls. The traits are worked out once,
// on the first call, and handed out by reference, so a later change of the effective user does not
// show in them.
const SystemTraits& thisSystem() {
    static const SystemTraits posix = [] {
        const bool root = ::geteuid() == 0;  // root may write anyway
        SystemTraits traits{};
        traits.errors = FileErrors{.missingFolder = ENOENT,
                                   .folderInPlaceOfTheFile = EISDIR,
                                   .fileInPlaceOfAFolder = ENOTDIR,
                                   .readOnlyFile = EACCES,
                                   .folderWithoutWriteAccess = EACCES,
                                   .fileInUse = EBUSY,
                                   .invalidName = EINVAL,
                                   .noSpace = ENOSPC};
        traits.filePermissionsBind = !root;
        traits.folderPermissionsBind = !root;
        traits.nullDevice = "/dev/null";
        traits.fullDevice = "/dev/full";
        traits.errorTextsFollowLanguage = true;
        // A WebAssembly program has no signals to be sent (node and the browser run
        // it in their own process).
#ifdef __EMSCRIPTEN__
        traits.terminationSignalsEndTheProgram = false;
#else
        traits.terminationSignalsEndTheProgram = true;
#endif
        return traits;
    }();
    return posix;
}

// Four output bytes are reserved per input byte, more than a character of this code page needs in
// UTF-8. The byte 0xC0 becomes D0 90: out starts with 4 bytes, outLeft ends at 2, and the result
// is cut to 2.
std::optional<std::string> cLibraryUtf8FromCp1251(const std::string& cp1251) {
    iconv_t cd = iconv_open("UTF-8", "CP1251");
    if (cd == reinterpret_cast<iconv_t>(-1)) return "<no iconv>";
    // A copy, because iconv takes a pointer to non-const input and moves it along.
    std::string in = cp1251;
    std::string out(in.size() * 4, '\0');
    char* inPtr = in.data();
    char* outPtr = out.data();
    std::size_t inLeft = in.size();
    std::size_t outLeft = out.size();
    const std::size_t done = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    iconv_close(cd);
    if (done == static_cast<std::size_t>(-1)) return "<unassigned>";
    out.resize(out.size() - outLeft);
    return out;
}

void setEnvironment(const char* name, const std::optional<std::string>& value) {
    if (value)
        ::setenv(name, value->c_str(), 1);
    else
        ::unsetenv(name);
}

HeldFile::HeldFile(const std::filesystem::path& path) {
    descriptor_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    // Without LOCK_NB the call waits for another holder to let go. If the lock fails, the
    // descriptor is closed, so held() is true only with both file and lock.
    if (descriptor_ >= 0 && ::flock(descriptor_, LOCK_EX) != 0) release();
}

void HeldFile::release() {
    if (descriptor_ < 0) return;
    ::close(descriptor_);
    // Makes a second call harmless: the destructor releases again after an explicit release().
    descriptor_ = -1;
}

}  // namespace systemtraits
