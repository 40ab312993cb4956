// A tooltip for one control: after the pointer has rested on the control for the
// show delay it pops up the text (with an optional title line) in its own font and
// colours, wrapped at the maximum width, and hides after the show time, when the
// pointer leaves, a button goes down, the wheel turns, a key goes down or the
// control hides. In tracking mode it is shown, hidden and moved only on request.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/Control.h"
#include "platform/Timer.h"

namespace platform {

class ToolTipDriver;
struct ToolTipLook;

class ToolTip {
public:
    explicit ToolTip(Control& tool);
    ~ToolTip();
    ToolTip(const ToolTip&) = delete;
    ToolTip& operator=(const ToolTip&) = delete;

    Control* tool() const { return tool_.get(); }

    std::string text() const { return text_; }  // code page 1251
    void setText(std::string_view text);
    // Icon 0 none, 1 information, 2 warning, 3 error.
    void setTitle(std::int32_t icon, std::string_view title);
    std::string title() const { return title_; }
    std::int32_t titleIcon() const { return titleIcon_; }

    void setFont(const FontDesc& font);
    const FontDesc& font() const { return font_; }
    void setTextColor(std::uint32_t color);
    void setBackColor(std::uint32_t color);
    std::uint32_t textColor() const { return textColor_; }
    std::uint32_t backColor() const { return backColor_; }

    void setShowDelay(std::int32_t milliseconds) { showDelay_ = milliseconds; }
    void setShowTime(std::int32_t milliseconds) { showTime_ = milliseconds; }
    std::int32_t showDelay() const { return showDelay_; }
    std::int32_t showTime() const { return showTime_; }
    // -1: no limit.
    void setMaxWidth(std::int32_t pixels) { maxWidth_ = pixels; }
    std::int32_t maxWidth() const { return maxWidth_; }
    void setMargin(std::int32_t pixels) { margin_ = pixels; }
    std::int32_t margin() const { return margin_; }
    // Rounded corners and a pointer towards the control instead of a plain box.
    void setBalloon(bool balloon) { balloon_ = balloon; }
    bool balloon() const { return balloon_; }

    // Tracking mode: the tip ignores the pointer and shows where it is told.
    void setTracking(bool tracking);
    bool tracking() const { return tracking_; }
    void trackActivate(bool active);
    // Screen coordinates; the tip stands just below the point.
    void trackPosition(std::int32_t x, std::int32_t y);

    bool showing() const;

private:
    // Hears the input over the tool (platform/common/ToolTipEvents.h).
    friend class ToolTipEvents;

    ToolTipLook look() const;
    void lookChanged();
    void pointerEntered();
    void pointerMoved(Point client);
    void dismiss();
    void showDue();
    void hideNow();

    WeakControl tool_;
    std::unique_ptr<ToolTipDriver> driver_;
    Timer showTimer_;   // the show delay, or 0 for a tracked tip
    Timer hideTimer_;   // the show time
    Point pointer_;     // where the pointer last moved over the tool, in its client area
    Point trackPoint_;  // screen coordinates
    std::string text_;
    std::string title_;
    FontDesc font_;
    std::uint32_t textColor_ = 0xFF000017;
    std::uint32_t backColor_ = 0xFF000018;
    std::int32_t titleIcon_ = 0;
    std::int32_t showDelay_ = 500;
    std::int32_t showTime_ = 5000;
    std::int32_t maxWidth_ = -1;
    std::int32_t margin_ = 0;
    bool balloon_ = false;
    bool tracking_ = false;
};

}  // namespace platform
