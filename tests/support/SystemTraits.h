// What differs between the operating systems where a test meets the file system,
// asked instead of an operating system's name: the error codes of refused saves,
// who a permission binds, the devices, and how another program holds a file. Each
// system's answers are in its own file (tests/support/posix/, tests/support/windows/),
// which the test's build lists.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace systemtraits {

// The system's error code (errno, GetLastError) for each way a save is refused.
struct FileErrors {
    unsigned long missingFolder;
    unsigned long folderInPlaceOfTheFile;
    unsigned long fileInPlaceOfAFolder;
    unsigned long readOnlyFile;
    unsigned long folderWithoutWriteAccess;
    unsigned long fileInUse;
    unsigned long invalidName;
    unsigned long noSpace;
};

struct SystemTraits {
    FileErrors errors;
    // A read-only file or folder refuses this user's writes (not so for root on
    // POSIX; a folder's read-only attribute means nothing on Windows).
    bool filePermissionsBind;
    bool folderPermissionsBind;
    // A device that takes every write and has no end to cut.
    std::string nullDevice;
    // A device whose writes fail for want of space; empty when the system has none.
    std::string fullDevice;
    // The system's error texts follow the LANGUAGE variable and the locale.
    bool errorTextsFollowLanguage;
    // The program ends on a termination signal (SIGTERM, SIGINT); on a system
    // without them the end of the session comes as a message instead.
    bool terminationSignalsEndTheProgram;
};

const SystemTraits& thisSystem();

// The C library's own conversion of code page 1251 text to UTF-8 (iconv), or
// "<unassigned>" for a byte it has no character for ("<no iconv>" when the converter
// is missing where it belongs); nullopt where the tests do not
// ask the C library (on Windows they check the table against the system's code
// page in tests/os).
std::optional<std::string> cLibraryUtf8FromCp1251(const std::string& cp1251);

// Sets (a value) or removes (nullopt) a variable of the process's environment.
void setEnvironment(const char* name, const std::optional<std::string>& value);

// Holds a file open as another program would, so that a write to it fails while
// it is held: opened without sharing on Windows, with an exclusive lock on POSIX.
class HeldFile {
public:
    explicit HeldFile(const std::filesystem::path& path);
    ~HeldFile() { release(); }
    HeldFile(const HeldFile&) = delete;
    HeldFile& operator=(const HeldFile&) = delete;
    bool held() const { return descriptor_ >= 0; }
    void release();

private:
    int descriptor_ = -1;
};

}  // namespace systemtraits
