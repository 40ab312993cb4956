// The replacement on Windows, with the wide-character functions: the temporary
// file is created with CreateFileW (CREATE_NEW, a random name beside the target,
// with the right to delete it), written with WriteFile, flushed with
// FlushFileBuffers and moved over the target with MoveFileExW (replace,
// write-through). A console control handler deletes the temporary file through its
// open handle when Ctrl+C, Ctrl+Break or the console's closing ends the program;
// the file goes when the ending process closes the handle. The spool of a direct
// target is made to go when it is closed (FILE_FLAG_DELETE_ON_CLOSE).
#include "os/FileReplacement.h"

#include <windows.h>

#include <algorithm>
#include <random>

#include "os/FileName.h"
#include "os/SystemError.h"
#include "os/windows/PathParts.h"

namespace os {

namespace {

const std::intptr_t noHandle = reinterpret_cast<std::intptr_t>(INVALID_HANDLE_VALUE);

HANDLE handleOf(std::intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

std::string lastError() { return systemErrorText(::GetLastError()); }

bool writeAll(HANDLE file, std::string_view content) {
    while (!content.empty()) {
        DWORD written = 0;
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(content.size(), 1u << 30));
        if (!::WriteFile(file, content.data(), chunk, &written, nullptr)) return false;
        if (written == 0) {
            ::SetLastError(ERROR_WRITE_FAULT);  // no progress at all counts as a failure
            return false;
        }
        content.remove_prefix(written);
    }
    return true;
}

OVERLAPPED at(std::uint64_t offset) {
    OVERLAPPED position{};
    position.Offset = static_cast<DWORD>(offset);
    position.OffsetHigh = static_cast<DWORD>(offset >> 32);
    return position;
}

// The temporary file that the console control handler deletes: its handle while it
// exists, null otherwise. The handler runs on a thread of its own; the lock makes
// its deletion, the file's creation and the commit's rename one step each.
SRWLOCK temporaryLock = SRWLOCK_INIT;
HANDLE temporaryHandle = nullptr;

class TemporaryLocked {
public:
    TemporaryLocked() { ::AcquireSRWLockExclusive(&temporaryLock); }
    ~TemporaryLocked() { ::ReleaseSRWLockExclusive(&temporaryLock); }
    TemporaryLocked(const TemporaryLocked&) = delete;
    TemporaryLocked& operator=(const TemporaryLocked&) = delete;
};

// The file goes when its last handle is closed, also by the end of the process.
bool deleteThrough(HANDLE file) {
    FILE_DISPOSITION_INFO disposition{};
    disposition.DeleteFile = TRUE;
    return ::SetFileInformationByHandle(file, FileDispositionInfo, &disposition,
                                        sizeof disposition) != 0;
}

BOOL WINAPI removeTemporaryOnInterruption(DWORD) {
    {
        const TemporaryLocked locked;
        if (temporaryHandle != nullptr) deleteThrough(temporaryHandle);
        temporaryHandle = nullptr;
    }
    return FALSE;  // the next handler, at last the system's, ends the program
}

void installInterruptionCleanup() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    ::SetConsoleCtrlHandler(removeTemporaryOnInterruption, TRUE);
}

// A name for a temporary file that is not in use yet is found by trying.
std::wstring temporaryCandidate(const std::wstring& folder) {
    static std::mt19937 random(std::random_device{}());
    static const wchar_t letters[] = L"abcdefghijklmnopqrstuvwxyz0123456789";
    std::wstring name = L".cycle-timer-hex-";
    for (int i = 0; i < 6; ++i) name += letters[random() % 36];
    return windows::pathInFolder(folder, name);
}

// Creates a new file of a free name in `folder`, for reading, writing and deleting;
// INVALID_HANDLE_VALUE and the last error when none could be made.
HANDLE createTemporary(const std::wstring& folder, DWORD flags, std::wstring& name) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = temporaryCandidate(folder);
        const HANDLE file = ::CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE | DELETE, 0,
                                          nullptr, CREATE_NEW, flags, nullptr);
        if (file != INVALID_HANDLE_VALUE) return file;
        const DWORD error = ::GetLastError();
        if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) return file;
    }
    ::SetLastError(ERROR_FILE_EXISTS);
    return INVALID_HANDLE_VALUE;
}

}  // namespace

bool handleConsoleControl(unsigned long event) {
    return removeTemporaryOnInterruption(event) != FALSE;
}

FileReplacement::~FileReplacement() { abandon(); }

bool FileReplacement::open(const std::string& path, std::string& problem) {
    abandon();
    target_ = path;
    if (path == "-") {
        mode_ = Mode::descriptor;
        output_ = reinterpret_cast<std::intptr_t>(::GetStdHandle(STD_OUTPUT_HANDLE));
        return true;
    }
    const FileName name = fileNameFromUtf8(path);
    // What the name stands for, asked without access, so that no sharing is needed.
    const HANDLE probe =
        ::CreateFileW(name.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (probe == INVALID_HANDLE_VALUE) {
        const DWORD error = ::GetLastError();
        if (error != ERROR_FILE_NOT_FOUND)
            return fail("cannot open " + path, systemErrorText(error), problem);
    } else {
        const bool regular = ::GetFileType(probe) == FILE_TYPE_DISK;
        BY_HANDLE_FILE_INFORMATION information{};
        const bool known = ::GetFileInformationByHandle(probe, &information) != 0;
        ::CloseHandle(probe);
        if (!regular) {
            mode_ = Mode::device;
            return true;
        }
        if (known && (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
            return fail("cannot open " + path, systemErrorText(ERROR_ACCESS_DENIED), problem);
        // Windows refuses to replace a read-only file; Wine run by root would not.
        if (known && (information.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0)
            return fail("cannot write " + path, systemErrorText(ERROR_ACCESS_DENIED), problem);
    }

    std::wstring folder = windows::folderOfPath(name);
    if (folder.empty()) folder = L".";
    installInterruptionCleanup();
    std::wstring temporary;
    DWORD error = ERROR_SUCCESS;
    {
        const TemporaryLocked locked;
        const HANDLE file = createTemporary(folder, FILE_ATTRIBUTE_NORMAL, temporary);
        if (file == INVALID_HANDLE_VALUE) {
            error = ::GetLastError();
        } else {
            temporaryHandle = file;
            file_ = reinterpret_cast<std::intptr_t>(file);
        }
    }
    if (file_ == noHandle)
        return fail("cannot create a file in " + utf8FromFileName(folder),
                    systemErrorText(error), problem);
    temporary_ = utf8FromFileName(temporary);
    fileShown_ = target_;
    mode_ = Mode::replace;
    return true;
}

bool FileReplacement::createSpool(std::string& problem) {
    wchar_t buffer[MAX_PATH + 1];
    const DWORD length = ::GetTempPathW(MAX_PATH + 1, buffer);
    const std::wstring folder =
        length > 0 && length <= MAX_PATH ? std::wstring(buffer, length) : std::wstring(L".");
    const std::string shown = utf8FromFileName(windows::folderOfPath(folder));
    std::wstring name;
    const HANDLE file =
        createTemporary(folder, FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, name);
    if (file == INVALID_HANDLE_VALUE)
        return fail("cannot create a temporary file in " + shown, lastError(), problem);
    file_ = reinterpret_cast<std::intptr_t>(file);
    fileShown_ = "a temporary file in " + shown;
    return true;
}

bool FileReplacement::writeAt(std::uint64_t offset, std::string_view bytes, std::string& why) {
    while (!bytes.empty()) {
        OVERLAPPED position = at(offset);
        DWORD written = 0;
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
        if (!::WriteFile(handleOf(file_), bytes.data(), chunk, &written, &position)) {
            why = lastError();
            return false;
        }
        if (written == 0) {
            why = systemErrorText(ERROR_WRITE_FAULT);  // no progress counts as a failure
            return false;
        }
        bytes.remove_prefix(written);
        offset += written;
    }
    return true;
}

bool FileReplacement::readAt(std::uint64_t offset, char* buffer, std::size_t count,
                             std::string& why) {
    while (count > 0) {
        OVERLAPPED position = at(offset);
        DWORD got = 0;
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(count, 1u << 30));
        if (!::ReadFile(handleOf(file_), buffer, chunk, &got, &position)) {
            why = lastError();
            return false;
        }
        if (got == 0) {
            why = systemErrorText(ERROR_HANDLE_EOF);  // the file is shorter than written
            return false;
        }
        buffer += got;
        count -= got;
        offset += got;
    }
    return true;
}

bool FileReplacement::writeOut(std::intptr_t output, std::string_view bytes, std::string& why) {
    if (writeAll(handleOf(output), bytes)) return true;
    why = lastError();
    return false;
}

bool FileReplacement::commit(std::string& problem) {
    switch (mode_) {
        case Mode::closed:
            return true;
        case Mode::descriptor: {
            const bool copied = copyOut(output_, problem);
            abandon();  // the spool goes
            return copied;
        }
        case Mode::device: {
            const HANDLE device = ::CreateFileW(fileNameFromUtf8(target_).c_str(), GENERIC_WRITE,
                                                FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
            if (device == INVALID_HANDLE_VALUE)
                return fail("cannot open " + target_, lastError(), problem);
            bool copied = copyOut(reinterpret_cast<std::intptr_t>(device), problem);
            if (!::CloseHandle(device) && copied) {
                problem = "cannot write " + target_ + ": " + lastError();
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
    const HANDLE file = handleOf(file_);
    std::string why;
    if (!::FlushFileBuffers(file)) why = lastError();
    {
        const TemporaryLocked locked;
        if (temporaryHandle != file) {
            // An interruption has deleted the file; the program is ending.
            if (why.empty()) why = systemErrorText(ERROR_OPERATION_ABORTED);
        } else {
            temporaryHandle = nullptr;
            if (!::CloseHandle(file) && why.empty()) why = lastError();
            file_ = noHandle;
            if (why.empty() && !::MoveFileExW(fileNameFromUtf8(temporary_).c_str(),
                                              fileNameFromUtf8(target_).c_str(),
                                              MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
                why = lastError();
            if (why.empty()) mode_ = Mode::closed;
        }
    }
    if (!why.empty()) return fail("cannot write " + target_, why, problem);
    abandon();
    return true;
}

void FileReplacement::abandon() {
    if (file_ != noHandle) {
        if (mode_ == Mode::replace) {
            const TemporaryLocked locked;
            deleteThrough(handleOf(file_));
            if (temporaryHandle == handleOf(file_)) temporaryHandle = nullptr;
        }
        ::CloseHandle(handleOf(file_));  // a spool goes as it is closed
    } else if (mode_ == Mode::replace) {
        ::DeleteFileW(fileNameFromUtf8(temporary_).c_str());  // closed for the rename
    }
    mode_ = Mode::closed;
    file_ = noHandle;
    output_ = noHandle;
    stored_ = 0;
    pending_.clear();
}

std::string_view standardOutputDeviceName() { return {}; }

}  // namespace os
