// The Qt side of a Timer: a QTimer whose timeouts become tick events.
#pragma once

#include <QObject>
#include <QTimer>
#include <cstdint>

#include "platform/common/TimerNative.h"

namespace platform::qt {

class QtTimer final : public QObject, public Timer::Native {
public:
    explicit QtTimer(Timer& owner);

    void start(std::int32_t interval) override;
    void stop() override;

protected:
    void customEvent(QEvent* event) override;

private:
    Timer& owner_;
    QTimer timer_;
    std::uint64_t generation_ = 0;
    bool tickWaiting_ = false;
};

}  // namespace platform::qt
