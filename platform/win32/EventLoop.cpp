// The Win32 message loop. WM_QUIT ends every loop it reaches and goes on to the
// loop outside; quit wakes GetMessageW with a thread message.
#include "platform/win32/EventLoop.h"

#include <windows.h>

namespace platform::win32 {

void Win32EventLoop::run() {
    quit_ = false;
    MSG message;
    while (!quit_) {
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got == 0) {
            // WM_QUIT ends every loop: hand it on to the loop outside this one.
            PostQuitMessage(static_cast<int>(message.wParam));
            break;
        }
        if (got < 0) break;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

void Win32EventLoop::quit() {
    quit_ = true;
    PostThreadMessageW(GetCurrentThreadId(), WM_NULL, 0, 0);  // wakes GetMessageW
}

}  // namespace platform::win32
