// The tooltip's rules that are the same on every system: its settings, and when it
// shows and hides. An untracked tip shows once the pointer has rested on the tool
// for the show delay, below the pointer, and hides after the show time or when the
// pointer leaves, a button goes down, the wheel turns, a key goes down or the tool
// hides. A tracked tip ignores the pointer: it shows, moves and hides on request.
// The backend's driver only shows and hides the popup.
#include "platform/ToolTip.h"

#include <algorithm>
#include <vector>

#include "platform/Application.h"
#include "platform/common/Backend.h"
#include "platform/common/ToolTipDriver.h"
#include "platform/common/ToolTipEvents.h"

namespace platform {

namespace {

// Every tooltip alive, for the input over their tools.
std::vector<ToolTip*>& liveTips() {
    static std::vector<ToolTip*> tips;
    return tips;
}

// The tips of the tool; a copy, as a tip may go while another is told.
std::vector<ToolTip*> tipsOf(const Control& tool) {
    std::vector<ToolTip*> found;
    for (ToolTip* tip : liveTips())
        if (tip->tool() == &tool) found.push_back(tip);
    return found;
}

bool alive(const ToolTip* tip) {
    const auto& tips = liveTips();
    return std::find(tips.begin(), tips.end(), tip) != tips.end();
}

// Runs the timer once, a full interval from now.
void restart(Timer& timer, std::int32_t milliseconds) {
    timer.setEnabled(false);
    timer.setInterval(std::max(milliseconds, 0));
    timer.setEnabled(true);
}

}  // namespace

ToolTip::ToolTip(Control& tool) : tool_(tool.weak()) {
    Toolkit::ensure();
    driver_ = backend::newToolTipDriver(tool);
    showTimer_.onTick = bind<&ToolTip::showDue>(this);
    hideTimer_.onTick = bind<&ToolTip::hideNow>(this);
    liveTips().push_back(this);
}

ToolTip::~ToolTip() {
    auto& tips = liveTips();
    tips.erase(std::remove(tips.begin(), tips.end(), this), tips.end());
}

ToolTipLook ToolTip::look() const {
    ToolTipLook look;
    look.text = text_;
    look.title = title_;
    look.titleIcon = titleIcon_;
    look.font = font_;
    look.textColor = textColor_;
    look.backColor = backColor_;
    look.showDelay = showDelay_;
    look.showTime = showTime_;
    look.maxWidth = maxWidth_;
    look.margin = margin_;
    look.balloon = balloon_;
    return look;
}

// The element gives the text, the title and the tracking after the rest of the
// look, so these hand the whole look to the popup.
void ToolTip::lookChanged() {
    if (tool_) driver_->setLook(look());
}

void ToolTip::setText(std::string_view text) {
    text_ = text;
    lookChanged();
}

void ToolTip::setTitle(std::int32_t icon, std::string_view title) {
    titleIcon_ = icon;
    title_ = title;
    lookChanged();
}

void ToolTip::setFont(const FontDesc& font) { font_ = font; }
void ToolTip::setTextColor(std::uint32_t color) { textColor_ = color; }
void ToolTip::setBackColor(std::uint32_t color) { backColor_ = color; }

void ToolTip::setTracking(bool tracking) {
    tracking_ = tracking;
    hideNow();
    lookChanged();
}

void ToolTip::trackActivate(bool active) {
    if (!tracking_) return;
    // Shown from the message loop, not from inside the pointer notification that
    // asked for it: a window that appears while the system hands out enter and
    // leave notifications upsets its record of the window under the pointer.
    if (active)
        restart(showTimer_, 0);
    else
        hideNow();
}

void ToolTip::trackPosition(std::int32_t x, std::int32_t y) {
    if (!tracking_) return;
    trackPoint_ = Point{x, y};
    if (driver_->showing()) driver_->moveTo(trackPoint_);
}

bool ToolTip::showing() const { return driver_->showing(); }

void ToolTip::pointerEntered() {
    // The pointer must rest for the whole delay.
    if (!tracking_ && !showing()) restart(showTimer_, showDelay_);
}

void ToolTip::pointerMoved(Point client) {
    if (tracking_) return;
    pointer_ = client;
    if (!showing()) restart(showTimer_, showDelay_);
}

void ToolTip::dismiss() {
    if (!tracking_) hideNow();
}

void ToolTip::showDue() {
    showTimer_.setEnabled(false);
    Control* tool = tool_.get();
    if (tool == nullptr || (text_.empty() && title_.empty())) return;
    driver_->setLook(look());
    if (tracking_) {
        driver_->show(trackPoint_, false);
        return;
    }
    driver_->show(tool->clientToScreen(pointer_), true);
    if (showTime_ > 0) restart(hideTimer_, showTime_);
}

void ToolTip::hideNow() {
    showTimer_.setEnabled(false);
    hideTimer_.setEnabled(false);
    driver_->hide();
}

void ToolTipEvents::mouse(Control& tool, MouseHandler Control::*kind, const MouseEvent& event) {
    const bool moved = kind == &Control::onMouseMove;
    if (!moved && kind != &Control::onMouseDown && kind != &Control::onMouseDblClick &&
        kind != &Control::onMouseWheel)
        return;
    for (ToolTip* tip : tipsOf(tool)) {
        if (!alive(tip)) continue;
        if (moved)
            tip->pointerMoved(Point{event.x, event.y});
        else
            tip->dismiss();
    }
}

void ToolTipEvents::entered(Control& tool) {
    for (ToolTip* tip : tipsOf(tool))
        if (alive(tip)) tip->pointerEntered();
}

void ToolTipEvents::dismissed(Control& tool) {
    for (ToolTip* tip : tipsOf(tool))
        if (alive(tip)) tip->dismiss();
}

}  // namespace platform
