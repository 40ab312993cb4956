// Reading on Windows: CreateFileW and ReadFile; a C library descriptor is read
// through the handle behind it. A pipe whose writer has gone is the end of the
// input, as on POSIX.
#include "os/InputFile.h"

#include <io.h>
#include <windows.h>

#include <algorithm>

#include "os/FileName.h"
#include "os/SystemError.h"

namespace os {

InputFile::~InputFile() { close(); }

void InputFile::close() {
    if (owned_) ::CloseHandle(reinterpret_cast<HANDLE>(handle_));
    owned_ = false;
    handle_ = -1;
    closed_ = true;
}

bool InputFile::open(const std::string& path, std::string& problem) {
    const FileName name = fileNameFromUtf8(path);
    const HANDLE file =
        ::CreateFileW(name.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        problem = "cannot open " + path + ": " + systemErrorText(::GetLastError());
        return false;
    }
    handle_ = reinterpret_cast<std::intptr_t>(file);
    owned_ = true;
    return true;
}

void InputFile::useDescriptor(int descriptor) {
    handle_ = ::_get_osfhandle(descriptor);
    owned_ = false;
}

std::ptrdiff_t InputFile::read(char* buffer, std::size_t size) {
    if (closed_) return 0;
    const HANDLE file = reinterpret_cast<HANDLE>(handle_);
    DWORD got = 0;
    const DWORD wanted = static_cast<DWORD>(std::min<std::size_t>(size, 1u << 30));
    if (!::ReadFile(file, buffer, wanted, &got, nullptr)) {
        const DWORD error = ::GetLastError();
        if (error == ERROR_BROKEN_PIPE) return 0;
        problem_ = systemErrorText(error);
        return -1;
    }
    return static_cast<std::ptrdiff_t>(got);
}

}  // namespace os
