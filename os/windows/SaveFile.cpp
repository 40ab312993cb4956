// The save's file steps on Windows, with the wide-character functions: CreateFileW
// with no sharing (CREATE_NEW first, to tell a created file from one that was
// there), WriteFile, FlushFileBuffers, SetEndOfFile; a created file is removed
// through its own handle's delete disposition once it is known to be the same file.
#include "os/SaveFile.h"

#include <windows.h>

#include <algorithm>

namespace os {

namespace {

HANDLE handleOf(std::intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }
const std::intptr_t noHandle = reinterpret_cast<std::intptr_t>(INVALID_HANDLE_VALUE);

HANDLE openNoSharing(const FileName& name, DWORD access, DWORD disposition) {
    return ::CreateFileW(name.c_str(), access, 0, nullptr, disposition, FILE_ATTRIBUTE_NORMAL,
                         nullptr);
}

bool identityOf(HANDLE file, std::uint64_t& volume, std::uint64_t& index, DWORD& attributes) {
    BY_HANDLE_FILE_INFORMATION information{};
    if (!::GetFileInformationByHandle(file, &information)) return false;
    volume = information.dwVolumeSerialNumber;
    index =
        (static_cast<std::uint64_t>(information.nFileIndexHigh) << 32) | information.nFileIndexLow;
    attributes = information.dwFileAttributes;
    return true;
}

bool moveTo(HANDLE file, std::uint64_t offset) {
    LARGE_INTEGER distance{};
    distance.QuadPart = static_cast<LONGLONG>(offset);
    return ::SetFilePointerEx(file, distance, nullptr, FILE_BEGIN) != 0;
}

}  // namespace

bool SaveFile::failed(unsigned long error) {
    error_ = error != 0 ? error : ERROR_GEN_FAILURE;
    return false;
}

SaveFile::~SaveFile() {
    if (handle_ != noHandle) ::CloseHandle(handleOf(handle_));
}

bool SaveFile::open(const FileName& name) {
    // A name with a NUL inside would silently name a different file.
    if (handle_ != noHandle) return failed(ERROR_BUSY);
    if (name.empty()) return failed(ERROR_PATH_NOT_FOUND);
    if (name.find(L'\0') != FileName::npos) return failed(ERROR_INVALID_NAME);
    name_ = name;
    // Read access too, so that the old bytes can be kept before they are
    // overwritten; a file that may be written but not read is opened write-only.
    created_ = true;
    HANDLE file = openNoSharing(name, GENERIC_READ | GENERIC_WRITE, CREATE_NEW);
    if (file == INVALID_HANDLE_VALUE && ::GetLastError() == ERROR_FILE_EXISTS) {
        file = openNoSharing(name, GENERIC_READ | GENERIC_WRITE, OPEN_ALWAYS);
        if (file == INVALID_HANDLE_VALUE && ::GetLastError() == ERROR_ACCESS_DENIED)
            file = openNoSharing(name, GENERIC_WRITE, OPEN_ALWAYS);
        // OPEN_ALWAYS creates the file when it went away in between.
        created_ = file != INVALID_HANDLE_VALUE && ::GetLastError() != ERROR_ALREADY_EXISTS;
    }
    if (file == INVALID_HANDLE_VALUE) return failed(::GetLastError());
    handle_ = reinterpret_cast<std::intptr_t>(file);

    LARGE_INTEGER size{};
    DWORD attributes = 0;
    regular_ = ::GetFileType(file) == FILE_TYPE_DISK;
    if (regular_ &&
        (!identityOf(file, device_, identity_, attributes) || !::GetFileSizeEx(file, &size))) {
        const DWORD error = ::GetLastError();
        close();
        if (created_) ::DeleteFileW(name.c_str());
        return failed(error);
    }
    // Windows itself refuses to write a read-only file; Wine run by root does not,
    // so the attribute is checked here as well.
    if (regular_ && !created_ && (attributes & FILE_ATTRIBUTE_READONLY) != 0) {
        close();
        return failed(ERROR_ACCESS_DENIED);
    }
    sizeAtOpen_ = regular_ ? static_cast<std::uint64_t>(size.QuadPart) : 0;
    return true;
}

bool SaveFile::readStart(std::size_t count, std::string& bytes) {
    const HANDLE file = handleOf(handle_);
    bytes.resize(count);
    std::size_t done = 0;
    if (!moveTo(file, 0)) return failed(::GetLastError());
    while (done < count) {
        DWORD got = 0;
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(count - done, 1u << 30));
        if (!::ReadFile(file, bytes.data() + done, chunk, &got, nullptr))
            return failed(::GetLastError());
        if (got == 0) break;
        done += got;
    }
    bytes.resize(done);
    return rewind();
}

bool SaveFile::rewind() { return moveTo(handleOf(handle_), 0) || failed(::GetLastError()); }

bool SaveFile::writeAll(std::string_view content) {
    while (!content.empty()) {
        DWORD written = 0;
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(content.size(), 1u << 30));
        if (!::WriteFile(handleOf(handle_), content.data(), chunk, &written, nullptr))
            return failed(::GetLastError());
        // A device that takes nothing would loop forever.
        if (written == 0) return failed(ERROR_WRITE_FAULT);
        content.remove_prefix(written);
    }
    return true;
}

bool SaveFile::flush() {
    return ::FlushFileBuffers(handleOf(handle_)) != 0 || failed(::GetLastError());
}

bool SaveFile::cut(std::uint64_t length) {
    const HANDLE file = handleOf(handle_);
    return (moveTo(file, length) && ::SetEndOfFile(file) != 0) || failed(::GetLastError());
}

bool SaveFile::close() {
    if (handle_ == noHandle) return true;
    const HANDLE file = handleOf(handle_);
    handle_ = noHandle;
    return ::CloseHandle(file) != 0 || failed(::GetLastError());
}

void SaveFile::removeCreated() {
    if (!created_) return;
    const HANDLE file = ::CreateFileW(name_.c_str(), DELETE | FILE_READ_ATTRIBUTES,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return;
    std::uint64_t volume = 0;
    std::uint64_t index = 0;
    DWORD attributes = 0;
    if (identityOf(file, volume, index, attributes) && volume == device_ && index == identity_) {
        FILE_DISPOSITION_INFO remove{TRUE};
        ::SetFileInformationByHandle(file, FileDispositionInfo, &remove, sizeof remove);
    }
    ::CloseHandle(file);
}

}  // namespace os
