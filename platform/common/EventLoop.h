// A message loop of the backend: the application's main loop or the nested loop of
// a modal form. run returns once quit is called while it runs.
#pragma once

#include <memory>

namespace platform {

class EventLoop {
public:
    virtual ~EventLoop() = default;
    virtual void run() = 0;
    virtual void quit() = 0;
};

}  // namespace platform
