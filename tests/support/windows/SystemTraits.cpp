// The answers of Windows to tests/support/SystemTraits.h.
#include "tests/support/SystemTraits.h"

#include <fcntl.h>
#include <io.h>
#include <share.h>

#include <cstdlib>

namespace systemtraits {

namespace {

// Windows' error codes, without its headers.
constexpr unsigned long pathNotFound = 3;       // ERROR_PATH_NOT_FOUND
constexpr unsigned long accessDenied = 5;       // ERROR_ACCESS_DENIED
constexpr unsigned long sharingViolation = 32;  // ERROR_SHARING_VIOLATION
constexpr unsigned long diskFull = 112;         // ERROR_DISK_FULL
constexpr unsigned long invalidName = 123;      // ERROR_INVALID_NAME

}  // namespace

const SystemTraits& thisSystem() {
    // Built by the lambda on the first call and kept until the program ends, so the returned
    // reference stays valid.
    static const SystemTraits windows = [] {
        // The braces zero or empty whatever field is not assigned below.
        SystemTraits traits{};
        traits.errors = FileErrors{.missingFolder = pathNotFound,
                                   .folderInPlaceOfTheFile = accessDenied,
                                   .fileInPlaceOfAFolder = pathNotFound,
                                   .readOnlyFile = accessDenied,
                                   .folderWithoutWriteAccess = accessDenied,
                                   .fileInUse = sharingViolation,
                                   .invalidName = invalidName,
                                   .noSpace = diskFull};
        // The read-only attribute binds everybody; a folder's means nothing.
        traits.filePermissionsBind = true;
        traits.folderPermissionsBind = false;
        traits.nullDevice = "NUL";
        traits.fullDevice = "";
        traits.errorTextsFollowLanguage = false;
        // The end of the session comes as a message (platform_win32_test).
        traits.terminationSignalsEndTheProgram = false;
        return traits;
    }();
    return windows;
}

std::optional<std::string> cLibraryUtf8FromCp1251(const std::string&) { return std::nullopt; }

// _putenv_s removes a variable given an empty value, so nullopt and "" both leave the name unset.
void setEnvironment(const char* name, const std::optional<std::string>& value) {
    ::_putenv_s(name, value ? value->c_str() : "");
}

// Denies others reading and writing, so opening the file elsewhere fails with the sharing
// violation (32) given as fileInUse until release() closes it.
HeldFile::HeldFile(const std::filesystem::path& path) {
    // The path is wide text here, so no code page limits the name. Without _O_CREAT a missing file
    // fails, leaving -1 and throwing nothing.
    descriptor_ = ::_wsopen(path.c_str(), _O_RDONLY | _O_BINARY, _SH_DENYRW);
}

// Does nothing after a failed open or an earlier release.
void HeldFile::release() {
    if (descriptor_ < 0) return;
    ::_close(descriptor_);
    // A closed number can be reused for another file, which a second _close would hit.
    descriptor_ = -1;
}

}  // namespace systemtraits
