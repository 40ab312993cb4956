// The cost of one keystroke in the days field, against the same keystroke in a bare
// EDIT control:
//   keystroke_probe KEYSTROKES BARE_PROGRAM PROGRAM
// Starts both programs side by side and finds in each the EDIT control at (43, 75), the
// days field. Each keystroke is what a key press brings to the control, sent and
// handled synchronously: WM_KEYDOWN, WM_CHAR and WM_KEYUP, alternately "1" and
// Backspace (the field goes "10", "0", ...). The programs take turns keystroke by
// keystroke, each first every other pair, so both see the same load. In the configurator a
// keystroke returns when the code field and the file lines follow the new value. Prints the median
// and the 99th percentile of each, their ratio, and the code field after one "1", which shows that
// the configurator computed.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "ProbeProcess.h"

namespace {

void keystroke(HWND edit, WPARAM virtualKey, WPARAM character) {
    const UINT scanCode = MapVirtualKeyW(UINT(virtualKey), 0);  // MAPVK_VK_TO_VSC
    SendMessageW(edit, WM_KEYDOWN, virtualKey, LPARAM(1 | (scanCode << 16)));
    SendMessageW(edit, WM_CHAR, character, LPARAM(1 | (scanCode << 16)));
    SendMessageW(edit, WM_KEYUP, virtualKey, LPARAM(1 | (scanCode << 16) | (3u << 30)));
}

struct Subject {
    std::wstring name;
    probe::Program program;
    HWND days = nullptr;
    HWND code = nullptr;
    std::vector<double> times;

    explicit Subject(const std::wstring& path)
        : name(path.substr(path.find_last_of(L"\\/") + 1)), program(path) {}

    void find() {
        HWND form = program.waitForShownWindow();
        days = probe::childAt(form, L"Edit", 43, 75);
        code = probe::childAt(form, L"Edit", 125, 155);
        if (days == nullptr || code == nullptr) probe::fail(name + L": no days or code field");
    }
};

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 4) probe::fail(L"usage: keystroke_probe KEYSTROKES BARE_PROGRAM PROGRAM");
    const int keystrokes = _wtoi(argv[1]);
    Subject bare(argv[2]), subject(argv[3]);
    bare.find();
    subject.find();
    // Past the configurator's start-up tick, which sets the code field once.
    Sleep(500);

    std::wstring codeAfterOne[2];
    for (int i = 0; i < keystrokes; ++i) {
        const bool one = i % 2 == 0;
        // Each goes first every other pair of keystrokes.
        Subject* const first = i % 4 < 2 ? &bare : &subject;
        Subject* const second = first == &bare ? &subject : &bare;
        for (Subject* s : {first, second}) {
            const double start = probe::now();
            keystroke(s->days, one ? '1' : VK_BACK, one ? L'1' : L'\b');
            s->times.push_back(probe::now() - start);
        }
        if (i == 0) {
            codeAfterOne[0] = probe::windowText(bare.code);
            codeAfterOne[1] = probe::windowText(subject.code);
        }
    }
    const double bareMedian = probe::quantile(bare.times, 0.5);
    for (const Subject* s : {&bare, &subject}) {
        const double median = probe::quantile(s->times, 0.5);
        std::wprintf(L"%-24ls median %8.1f us  99th percentile %8.1f us  ratio %.2fx\n",
                     s->name.c_str(), median * 1e6, probe::quantile(s->times, 0.99) * 1e6,
                     median / bareMedian);
    }
    std::wprintf(L"code field after \"1\": %ls \"%ls\", %ls \"%ls\"\n", bare.name.c_str(),
                 codeAfterOne[0].c_str(), subject.name.c_str(), codeAfterOne[1].c_str());
    const int bareCode = bare.program.close(), subjectCode = subject.program.close();
    return bareCode == 0 && subjectCode == 0 ? 0 : 1;
}
