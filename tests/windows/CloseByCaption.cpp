// A smoke-test helper: CloseByCaption PROGRAM CAPTION-FILE starts the program, waits
// for a visible top-level window of its process whose caption is the text of
// CAPTION-FILE (UTF-8; a file, because a command line of Wine crosses the Unix
// locale's character set), asks it to close with WM_CLOSE, as the window's close button does, and
// ends with the program's exit code; 90 when no such window came, 91 when the
// program did not end after the close request, 92 for a wrong command line.
#include <windows.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace {

std::wstring wideFromUtf8(const char* text) {
    const int size = MultiByteToWideChar(CP_UTF8, 0, text, -1, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(size > 0 ? size : 1), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text, -1, wide.data(), size);
    wide.resize(wide.size() - 1);
    return wide;
}

struct Search {
    DWORD process;
    std::wstring caption;
    HWND found;
};

BOOL CALLBACK look(HWND window, LPARAM data) {
    auto* search = reinterpret_cast<Search*>(data);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process != search->process || !IsWindowVisible(window)) return TRUE;
    wchar_t text[512] = {};
    GetWindowTextW(window, text, 512);
    if (std::wstring(text) != search->caption) return TRUE;
    search->found = window;
    return FALSE;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: CloseByCaption PROGRAM CAPTION-FILE\n");
        return 92;
    }
    std::ifstream captionFile(argv[2], std::ios::binary);
    std::ostringstream caption;
    caption << captionFile.rdbuf();
    if (!captionFile) {
        std::fprintf(stderr, "cannot read %s\n", argv[2]);
        return 92;
    }
    std::wstring line = L"\"" + wideFromUtf8(argv[1]) + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &started)) {
        std::fprintf(stderr, "cannot start %s: error %lu\n", argv[1], GetLastError());
        return 92;
    }
    Search search{started.dwProcessId, wideFromUtf8(caption.str().c_str()), nullptr};
    for (int tries = 0; tries < 600 && search.found == nullptr; ++tries) {
        EnumWindows(&look, reinterpret_cast<LPARAM>(&search));
        if (search.found != nullptr) break;
        if (WaitForSingleObject(started.hProcess, 50) == WAIT_OBJECT_0) break;
    }
    if (search.found == nullptr) {
        std::fprintf(stderr, "no window captioned as %s says appeared\n", argv[2]);
        TerminateProcess(started.hProcess, 1);
        return 90;
    }
    std::printf("window found, closing it\n");
    PostMessageW(search.found, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(started.hProcess, 30000) != WAIT_OBJECT_0) {
        std::fprintf(stderr, "the program did not end after WM_CLOSE\n");
        TerminateProcess(started.hProcess, 1);
        return 91;
    }
    DWORD code = 1;
    GetExitCodeProcess(started.hProcess, &code);
    std::printf("exit code %lu\n", code);
    CloseHandle(started.hThread);
    CloseHandle(started.hProcess);
    return static_cast<int>(code);
}
