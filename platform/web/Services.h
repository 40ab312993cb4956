// The browser's services behind the layer: timers on setInterval, tooltips as page
// elements, the screen as the page's viewport with the browser's system colours,
// and the position store in the page's localStorage.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/Timer.h"
#include "platform/common/SettingsDriver.h"
#include "platform/common/SystemDriver.h"
#include "platform/common/TimerNative.h"
#include "platform/common/ToolTipDriver.h"
#include "platform/web/Events.h"

namespace platform::web {

// A tick is posted to the queue, at most one waiting at a time, and runs from
// whatever loop runs then: the timer keeps ticking inside a modal loop, as on
// Windows.
class WebTimer : public Timer::Native, public EventTarget {
public:
    explicit WebTimer(Timer& owner);
    ~WebTimer() override;
    WebTimer(const WebTimer&) = delete;
    WebTimer& operator=(const WebTimer&) = delete;

    void start(std::int32_t interval) override;
    void stop() override;
    void pageEvent(const PageEvent& event) override;

private:
    Timer& owner_;
    const int id_;
    std::int32_t generation_ = 0;  // a tick of an earlier start or before a stop is stale
};

class WebToolTipDriver : public ToolTipDriver {
public:
    WebToolTipDriver();
    ~WebToolTipDriver() override;
    WebToolTipDriver(const WebToolTipDriver&) = delete;
    WebToolTipDriver& operator=(const WebToolTipDriver&) = delete;

    void setLook(const ToolTipLook& look) override;
    void show(Point point, bool underPointer) override;
    void moveTo(Point point) override;
    void hide() override;
    bool showing() const override { return showing_; }

private:
    const int id_;
    ToolTipLook look_;
    Point at_;
    bool showing_ = false;
};

class WebSystemDriver : public SystemDriver {
public:
    std::int32_t screenWidth() const override;
    std::int32_t screenHeight() const override;
    std::int32_t screenDpi() const override;
    std::uint32_t systemColor(std::uint32_t index) const override;
};

// Keys of localStorage: "cycle-timer/user/<key path>/<name>" for the user key store
// (the key path with "/" for "\"), "cycle-timer/ini/<file>/<section>/<name>" for
// ini files. Texts are stored as UTF-8.
class WebSettingsDriver : public SettingsDriver {
public:
    bool userKeyExists(std::string_view key) override;
    std::optional<std::int32_t> readUserDword(std::string_view key, std::string_view name) override;
    bool writeUserDword(std::string_view key, std::string_view name, std::int32_t value) override;
    std::optional<std::string> readIniString(std::string_view file, std::string_view section,
                                             std::string_view name) override;
    bool writeIniString(std::string_view file, std::string_view section, std::string_view name,
                        std::string_view value) override;
};

}  // namespace platform::web
