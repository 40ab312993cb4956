// What the Windows benchmark probes share: starting a program as a process of its
// own, finding the window it shows, closing it as a user would, and the clock.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

namespace probe {

// A program the probe started; closed (and its handles released) when destroyed.
class Program {
public:
    // Starts the program at `path` (a Windows path) with no arguments. Ends the probe
    // with a message when it cannot be started.
    explicit Program(const std::wstring& path);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // The program's visible top-level window with a caption, or null while it has none.
    HWND shownWindow() const;
    // Waits until it shows that window; ends the probe when it ends first or takes more
    // than 60 s.
    HWND waitForShownWindow() const;
    // Asks the shown window to close (WM_CLOSE) and waits for the process to end;
    // returns its exit code, or -1 after ending it by force when it did not end in 10 s.
    int close();

private:
    std::wstring path_;
    PROCESS_INFORMATION process_{};
    bool running_ = true;
};

// The child control of `parent` of the given class whose top-left corner is at
// (left, top) in the parent's client area, or null.
HWND childAt(HWND parent, const wchar_t* className, int left, int top);

// The text of a window of any process.
std::wstring windowText(HWND window);

// Seconds on the performance counter.
double now();

// The value at `fraction` (0.5 the median) of the sorted values.
double quantile(std::vector<double> values, double fraction);

[[noreturn]] void fail(const std::wstring& message);

}  // namespace probe
