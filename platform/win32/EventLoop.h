// The Win32 message loop: GetMessageW and DispatchMessageW until quit.
#pragma once

#include "platform/common/EventLoop.h"

namespace platform::win32 {

class Win32EventLoop : public EventLoop {
public:
    void run() override;
    void quit() override;

private:
    bool quit_ = false;
};

}  // namespace platform::win32
