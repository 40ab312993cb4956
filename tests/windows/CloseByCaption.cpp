// A smoke-test helper: CloseByCaption PROGRAM CAPTION-FILE starts the program, waits
// for a visible top-level window of its process whose caption is the text of
// CAPTION-FILE (UTF-8; a file, because a command line of Wine crosses the Unix
// locale's character set), asks it to close with WM_CLOSE, as the window's close button does, and
// ends with the program's exit code; 90 when no such window came, 91 when the
// program did not end after the close request, 92 for a wrong command line.
#include <windows.h>

#include <cstdio>
#include <string>

#include "ProgramWindow.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: CloseByCaption PROGRAM CAPTION-FILE\n");
        return 92;
    }
    std::wstring caption;
    if (!programs::readText(argv[2], caption)) return 92;
    programs::Program program;
    if (!program.start(argv[1])) return 92;
    HWND window = program.waitForWindow(caption);
    if (window == nullptr) {
        std::fprintf(stderr, "no window captioned as %s says appeared\n", argv[2]);
        return 90;
    }
    std::printf("window found, closing it\n");
    DWORD code = 1;
    if (!program.closeAndWait(window, code)) {
        std::fprintf(stderr, "the program did not end after WM_CLOSE\n");
        return 91;
    }
    std::printf("exit code %lu\n", code);
    return static_cast<int>(code);
}
