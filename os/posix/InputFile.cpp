/*
 * Reads bytes from a file it opened or from a descriptor lent by the caller; owned_ decides
 * whether the destructor closes the handle.
 */
#include "os/InputFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace os {

InputFile::~InputFile() {
    if (owned_) ::close(static_cast<int>(handle_));
}

bool InputFile::open(const std::string& path, std::string& problem) {
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        problem = "cannot open " + path + ": " + std::strerror(errno);
        return false;
    }
    handle_ = descriptor;
    owned_ = true;
    return true;
}

void InputFile::useDescriptor(int descriptor) {
    handle_ = descriptor;
    owned_ = false;
}

// May return fewer bytes than size, 0 at the end; -1 sets problem_, but a read interrupted by a
// signal is repeated.
std::ptrdiff_t InputFile::read(char* buffer, std::size_t size) {
    ssize_t got = 0;
    do {
        got = ::read(static_cast<int>(handle_), buffer, size);
    } while (got < 0 && errno == EINTR);
    if (got < 0) problem_ = std::strerror(errno);
    return got;
}

}  // namespace os
