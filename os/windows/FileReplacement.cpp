// The replacement on Windows, with the wide-character functions: the temporary
// file is created with CreateFileW (CREATE_NEW, a random name beside the target),
// written with WriteFile, flushed with FlushFileBuffers and moved over the target
// with MoveFileExW (replace, write-through). A console control handler removes the
// temporary file when Ctrl+C, Ctrl+Break or the console's closing ends the program.
#include "os/FileReplacement.h"

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <random>

#include "os/FileName.h"
#include "os/SystemError.h"

namespace os {

namespace {

namespace fs = std::filesystem;

const std::intptr_t noHandle = reinterpret_cast<std::intptr_t>(INVALID_HANDLE_VALUE);
// What is gathered before it goes to the temporary file.
constexpr std::size_t bufferSize = 65536;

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

// The temporary file the console control handler removes; null while there is none.
wchar_t temporaryBuffer[32768];
std::atomic<bool> temporaryExists{false};

BOOL WINAPI removeTemporaryOnInterruption(DWORD) {
    if (temporaryExists.exchange(false)) ::DeleteFileW(temporaryBuffer);
    return FALSE;  // the next handler, at last the system's, ends the program
}

void installInterruptionCleanup() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    ::SetConsoleCtrlHandler(removeTemporaryOnInterruption, TRUE);
}

// A name for the temporary file that is not in use yet is found by trying.
std::wstring temporaryCandidate(const fs::path& folder) {
    static std::mt19937 random(std::random_device{}());
    static const wchar_t letters[] = L"abcdefghijklmnopqrstuvwxyz0123456789";
    std::wstring name = L".cycle-timer-hex-";
    for (int i = 0; i < 6; ++i) name += letters[random() % 36];
    return (folder / name).wstring();
}

}  // namespace

FileReplacement::~FileReplacement() { abandon(); }

bool FileReplacement::fail(const std::string& what, const std::string& why, std::string& problem) {
    problem = what + ": " + why;
    abandon();
    return false;
}

bool FileReplacement::open(const std::string& path, std::string& problem) {
    abandon();
    target_ = path;
    if (path == "-") {
        mode_ = Mode::descriptor;
        handle_ = reinterpret_cast<std::intptr_t>(::GetStdHandle(STD_OUTPUT_HANDLE));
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

    fs::path folder = fs::path(name).parent_path();
    if (folder.empty()) folder = L".";
    installInterruptionCleanup();
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::wstring temporary = temporaryCandidate(folder);
        if (temporary.size() >= std::size(temporaryBuffer))
            return fail("cannot create a file in " + utf8FromFileName(folder.wstring()),
                        systemErrorText(ERROR_FILENAME_EXCED_RANGE), problem);
        // Registered before it exists, so that an interruption right after the
        // creation finds it; removing a name that was never created does nothing.
        std::copy(temporary.begin(), temporary.end(), temporaryBuffer);
        temporaryBuffer[temporary.size()] = L'\0';
        temporaryExists.store(true);
        const HANDLE file = ::CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                          FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE) {
            handle_ = reinterpret_cast<std::intptr_t>(file);
            temporary_ = utf8FromFileName(temporary);
            mode_ = Mode::replace;
            return true;
        }
        const DWORD error = ::GetLastError();
        temporaryExists.store(false);
        if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS)
            return fail("cannot create a file in " + utf8FromFileName(folder.wstring()),
                        systemErrorText(error), problem);
    }
    return fail("cannot create a file in " + utf8FromFileName(folder.wstring()),
                systemErrorText(ERROR_FILE_EXISTS), problem);
}

bool FileReplacement::write(std::string_view bytes, std::string& problem) {
    pending_.append(bytes);
    return mode_ != Mode::replace || pending_.size() < bufferSize || flush(problem);
}

bool FileReplacement::flush(std::string& problem) {
    if (!writeAll(handleOf(handle_), pending_))
        return fail("cannot write " + target_, lastError(), problem);
    pending_.clear();
    return true;
}

bool FileReplacement::commit(std::string& problem) {
    switch (mode_) {
        case Mode::closed:
            return true;
        case Mode::descriptor:
            mode_ = Mode::closed;
            if (!writeAll(handleOf(handle_), pending_))
                return fail("cannot write " + target_, lastError(), problem);
            return true;
        case Mode::device: {
            mode_ = Mode::closed;
            const HANDLE device = ::CreateFileW(fileNameFromUtf8(target_).c_str(), GENERIC_WRITE,
                                                FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
            if (device == INVALID_HANDLE_VALUE)
                return fail("cannot open " + target_, lastError(), problem);
            bool written = writeAll(device, pending_);
            std::string why = written ? std::string() : lastError();
            if (!::CloseHandle(device) && written) {
                written = false;
                why = lastError();
            }
            if (!written) return fail("cannot write " + target_, why, problem);
            return true;
        }
        case Mode::replace:
            break;
    }
    if (!flush(problem)) return false;
    // The first failure is the one reported.
    const HANDLE file = handleOf(handle_);
    std::string why;
    if (!::FlushFileBuffers(file)) why = lastError();
    if (!::CloseHandle(file) && why.empty()) why = lastError();
    handle_ = noHandle;
    if (!why.empty()) return fail("cannot write " + target_, why, problem);
    if (!::MoveFileExW(fileNameFromUtf8(temporary_).c_str(), fileNameFromUtf8(target_).c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return fail("cannot write " + target_, lastError(), problem);
    temporaryExists.store(false);
    mode_ = Mode::closed;
    return true;
}

void FileReplacement::abandon() {
    if (mode_ == Mode::replace) {
        if (handle_ != noHandle) ::CloseHandle(handleOf(handle_));
        ::DeleteFileW(fileNameFromUtf8(temporary_).c_str());
        temporaryExists.store(false);
    }
    mode_ = Mode::closed;
    handle_ = noHandle;
    pending_.clear();
}

bool replaceFile(const std::string& path, std::string_view content, std::string& problem) {
    FileReplacement replacement;
    return replacement.open(path, problem) && replacement.write(content, problem) &&
           replacement.commit(problem);
}

}  // namespace os
