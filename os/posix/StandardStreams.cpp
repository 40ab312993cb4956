/*
 * Writes bytes unchanged to standard output and error, bypassing stdio's buffers and repeating
 * after short writes until everything is out.
 */
#include "os/StandardStreams.h"

#include <unistd.h>

#include <cerrno>

namespace os {

namespace {

bool writeAll(int descriptor, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        // A write of zero bytes also fails, as retrying could loop forever; earlier parts stay
        // written.
        if (written <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

}  // namespace

void useBinaryStandardStreams() {}

bool standardStreamsTakeWholeText() { return false; }

bool writeStandardOutput(std::string_view utf8) { return writeAll(STDOUT_FILENO, utf8); }
bool writeStandardError(std::string_view utf8) { return writeAll(STDERR_FILENO, utf8); }

}  // namespace os
