// For the smoke-test helpers: a program started as a process of its own, its
// top-level window found by caption, and the close request its close button sends.
#pragma once

#include <windows.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/TestTime.h"

namespace programs {

inline std::wstring wideFromUtf8(const char* text) {
    const int size = MultiByteToWideChar(CP_UTF8, 0, text, -1, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(size > 0 ? size : 1), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text, -1, wide.data(), size);
    wide.resize(wide.size() - 1);
    return wide;
}

// A text from a file (UTF-8; a file, because a command line of Wine crosses the Unix
// locale's character set); false when it cannot be read.
inline bool readText(const char* path, std::wstring& text) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream content;
    content << file.rdbuf();
    if (!file) {
        std::fprintf(stderr, "cannot read %s\n", path);
        return false;
    }
    text = wideFromUtf8(content.str().c_str());
    return true;
}

class Program {
public:
    Program() = default;
    ~Program() {
        if (started_.hProcess != nullptr) {
            if (WaitForSingleObject(started_.hProcess, 0) != WAIT_OBJECT_0)
                TerminateProcess(started_.hProcess, 1);
            CloseHandle(started_.hThread);
            CloseHandle(started_.hProcess);
        }
    }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    bool start(const char* path) {
        std::wstring line = L"\"" + wideFromUtf8(path) + L"\"";
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                            &startup, &started_)) {
            std::fprintf(stderr, "cannot start %s: error %lu\n", path, GetLastError());
            return false;
        }
        return true;
    }

    // A visible top-level window of the process with this caption, waited for as
    // long as a program's start under Wine takes on a loaded machine; null when none
    // came (or the program ended first).
    HWND waitForWindow(const std::wstring& caption) const {
        Search search{started_.dwProcessId, caption, nullptr};
        const ULONGLONG end = GetTickCount64() + static_cast<ULONGLONG>(testtime::scaledMs(waitMs));
        for (;;) {
            EnumWindows(&look, reinterpret_cast<LPARAM>(&search));
            if (search.found != nullptr || GetTickCount64() >= end) break;
            if (WaitForSingleObject(started_.hProcess, 50) == WAIT_OBJECT_0) break;
        }
        return search.found;
    }

    // Asks the window to close, as its close button does, and waits for the program
    // to end with its exit code; false when it did not end.
    bool closeAndWait(HWND window, DWORD& code) {
        PostMessageW(window, WM_CLOSE, 0, 0);
        if (WaitForSingleObject(started_.hProcess,
                                static_cast<DWORD>(testtime::scaledMs(waitMs))) != WAIT_OBJECT_0)
            return false;
        code = 1;
        GetExitCodeProcess(started_.hProcess, &code);
        return true;
    }

private:
    // Each wait's budget; with the cross build's time scale of 2, both waits of a
    // test still end inside its CTest timeout.
    static constexpr int waitMs = 25000;

    struct Search {
        DWORD process;
        std::wstring caption;
        HWND found;
    };

    static BOOL CALLBACK look(HWND window, LPARAM data) {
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

    PROCESS_INFORMATION started_{};
};

}  // namespace programs
