// The Win32 side of a Timer: a thread timer of SetTimer.
#pragma once

#include <windows.h>

#include "platform/common/TimerNative.h"

namespace platform::win32 {

class Win32Timer final : public Timer::Native {
public:
    explicit Win32Timer(Timer& owner) : owner_(owner) {}
    ~Win32Timer() override;
    Win32Timer(const Win32Timer&) = delete;
    Win32Timer& operator=(const Win32Timer&) = delete;

    void start(std::int32_t interval) override;
    void stop() override;

private:
    static void CALLBACK tick(HWND, UINT, UINT_PTR id, DWORD);

    Timer& owner_;
    UINT_PTR id_ = 0;
};

}  // namespace platform::win32
