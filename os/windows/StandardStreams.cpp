/*
 * Writes UTF-8 text to standard output and error through their Win32 handles: as UTF-16 to a
 * console, as unchanged bytes to a file or pipe. This goes past the C library's buffers, so text
 * still waiting in stdout or stderr can come out after it.
 */
#include "os/StandardStreams.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <algorithm>
#include <cstdio>

#include "os/Utf16.h"

namespace os {

namespace {

bool writeTo(DWORD which, std::string_view utf8) {
    const HANDLE stream = ::GetStdHandle(which);
    // Without a stream, only empty text counts as written.
    if (stream == INVALID_HANDLE_VALUE || stream == nullptr) return utf8.empty();
    DWORD mode = 0;
    if (::GetConsoleMode(stream, &mode)) {
        std::u16string wide = utf16FromUtf8(utf8);
        std::u16string_view rest(wide);
        while (!rest.empty()) {
            DWORD written = 0;
            // Counted in UTF-16 units: 20000 go as 8192, 8192 and 3616 when each call takes its
            // whole chunk.
            const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(rest.size(), 8192));
            if (!::WriteConsoleW(stream, rest.data(), chunk, &written, nullptr) || written == 0)
                return false;
            rest.remove_prefix(written);
        }
        return true;
    }
    while (!utf8.empty()) {
        DWORD written = 0;
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(utf8.size(), 1u << 30));
        if (!::WriteFile(stream, utf8.data(), chunk, &written, nullptr) || written == 0)
            return false;
        utf8.remove_prefix(written);
    }
    return true;
}

}  // namespace

// Keeps the C library from turning \n into \r\n.
void useBinaryStandardStreams() {
    ::_setmode(::_fileno(stdout), _O_BINARY);
    ::_setmode(::_fileno(stderr), _O_BINARY);
}

bool standardStreamsTakeWholeText() { return true; }

bool writeStandardOutput(std::string_view utf8) { return writeTo(STD_OUTPUT_HANDLE, utf8); }
bool writeStandardError(std::string_view utf8) { return writeTo(STD_ERROR_HANDLE, utf8); }

}  // namespace os
