/*
 * Starts a program as a child process, finds its window and the controls in it, ends it again, and
 * gives the probes their clock, quantiles and error exit. A Program owns the process and thread
 * handles from constructor to destructor. waitForShownWindow polls shownWindow, and close looks
 * the window up anew, so no window handle is stored.
 */
#include "ProbeProcess.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cwchar>

namespace probe {

Program::Program(const std::wstring& path) : path_(path) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    // The quotes keep a path with spaces in one piece. CreateProcessW may write into its command
    // line, so it gets a buffer of its own.
    std::wstring commandLine = L"\"" + path + L"\"";
    if (!CreateProcessW(path.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        nullptr, &startup, &process_))
        fail(L"cannot start " + path);
}

Program::~Program() {
    if (running_) close();
    CloseHandle(process_.hThread);
    CloseHandle(process_.hProcess);
}

HWND Program::shownWindow() const {
    struct Search {
        DWORD processId;
        HWND found;
    } search{process_.dwProcessId, nullptr};
    EnumWindows(
        [](HWND window, LPARAM parameter) -> BOOL {
            auto& s = *reinterpret_cast<Search*>(parameter);
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            if (owner != s.processId || !IsWindowVisible(window)) return TRUE;
            // WS_CAPTION is two style bits, so both must be set; a window with only a border has
            // just one of them.
            if ((GetWindowLongW(window, GWL_STYLE) & WS_CAPTION) != WS_CAPTION) return TRUE;
            s.found = window;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND Program::waitForShownWindow() const {
    const double deadline = now() + 60;
    for (;;) {
        if (HWND window = shownWindow()) return window;
        // A zero timeout only asks whether the process has ended, without waiting.
        if (WaitForSingleObject(process_.hProcess, 0) == WAIT_OBJECT_0)
            fail(path_ + L" ended before it showed its window");
        if (now() > deadline) fail(path_ + L" showed no window in 60 s");
        Sleep(1);
    }
}

int Program::close() {
    // Cleared first, so the destructor does not close the program a second time.
    running_ = false;
    if (HWND window = shownWindow()) PostMessageW(window, WM_CLOSE, 0, 0);
    DWORD code = 0;
    if (WaitForSingleObject(process_.hProcess, 10000) != WAIT_OBJECT_0) {
        TerminateProcess(process_.hProcess, 1);
        WaitForSingleObject(process_.hProcess, INFINITE);
        return -1;
    }
    GetExitCodeProcess(process_.hProcess, &code);
    return int(code);
}

HWND childAt(HWND parent, const wchar_t* className, int left, int top) {
    struct Search {
        HWND parent;
        const wchar_t* className;
        POINT corner;
        HWND found;
    } search{parent, className, {left, top}, nullptr};
    EnumChildWindows(
        parent,
        [](HWND child, LPARAM parameter) -> BOOL {
            auto& s = *reinterpret_cast<Search*>(parameter);
            wchar_t name[64] = {};
            GetClassNameW(child, name, 64);
            // EnumChildWindows also visits children of children; only direct ones have corners
            // that compare in the parent's coordinates.
            if (GetParent(child) != s.parent || _wcsicmp(name, s.className) != 0) return TRUE;
            RECT box;
            GetWindowRect(child, &box);
            // From screen to client coordinates; a RECT is passed as its two corner points.
            MapWindowPoints(nullptr, s.parent, reinterpret_cast<POINT*>(&box), 2);
            if (box.left != s.corner.x || box.top != s.corner.y) return TRUE;
            s.found = child;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

std::wstring windowText(HWND window) {
    wchar_t text[256] = {};
    // The message is sent because GetWindowTextW does not read a control of another process. At
    // most 255 characters and the terminator fit.
    SendMessageW(window, WM_GETTEXT, 256, reinterpret_cast<LPARAM>(text));
    return text;
}

double now() {
    static const double frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return double(f.QuadPart);
    }();
    LARGE_INTEGER counter;
    QueryPerformanceCounter(&counter);
    return double(counter.QuadPart) / frequency;
}

double quantile(std::vector<double> values, double fraction) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    // Four values at 0.5 give index 2, the upper of the middle two; the minimum keeps a fraction
    // of 1 on the last value.
    const size_t index = std::min(values.size() - 1, size_t(fraction * double(values.size())));
    return values[index];
}

void fail(const std::wstring& message) {
    std::fwprintf(stderr, L"%ls\n", message.c_str());
    std::exit(1);
}

}  // namespace probe
