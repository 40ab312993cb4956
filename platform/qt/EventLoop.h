// The Qt message loop: a QEventLoop.
#pragma once

#include <QEventLoop>

#include "platform/common/EventLoop.h"

namespace platform::qt {

class QtEventLoop : public EventLoop {
public:
    void run() override { loop_.exec(); }
    void quit() override { loop_.quit(); }

private:
    QEventLoop loop_;
};

}  // namespace platform::qt
