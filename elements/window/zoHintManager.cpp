// Tooltips through the platform's tooltip: one per element, made with the
// manager's font, colours, delays, width limit, margin and look at the moment the
// element attaches to it.
#include "elements/window/zoHintManager.h"

#include "platform/ToolTip.h"

namespace {

// The default manager is an object of static storage, ready before any element:
// making it touches no toolkit.
TZOHintManager& defaultManagerObject() {
    static TZOHintManager manager;
    return manager;
}

}  // namespace

TZOHintManager* defaultHintManager = [] {
    TZOHintManager* manager = &defaultManagerObject();
    manager->setHintDefaults();
    return manager;
}();

TZOHintManager::TZOHintManager() {
    hintRecord.createTool = platform::bind<&TZOHintManager::createTool>(this);
    hintRecord.destroyTool = platform::bind<&TZOHintManager::destroyTool>(this);
    hintRecord.setToolText = platform::bind<&TZOHintManager::setToolText>(this);
    hintRecord.setToolTitle = platform::bind<&TZOHintManager::setToolTitle>(this);
    hintRecord.trackOn = platform::bind<&TZOHintManager::trackOn>(this);
    hintRecord.trackOff = platform::bind<&TZOHintManager::trackOff>(this);
    hintRecord.trackMove = platform::bind<&TZOHintManager::trackMove>(this);
    MaxTipWidth = -1;
}

void TZOHintManager::setHintDefaults() {
    MaxTipWidth = -1;
    Rectangular = true;
    BackColor = 0xFF000018;
    ShowDelay = 500;
    ShowTime = 5000;
    Margin = 0;
    Tracking = false;
    Font = makeFontRec("Tahoma", 8, 0, 0xFF000017, 1);
}

TToolRec* TZOHintManager::createTool(TWindowHandle window) {
    auto* tool = new TToolRec;
    tool->window = window;
    tool->id = window;
    platform::Control* control = platform::controlFromHandle(window);
    if (control == nullptr) return tool;
    tool->tip = std::make_unique<platform::ToolTip>(*control);
    platform::ToolTip& tip = *tool->tip;
    tip.setBalloon(!Rectangular);
    platform::FontDesc font;
    font.name = Font.Name.substr(0, 31);  // a logical font's face name holds 31 characters
    font.height = fontHeightFromPoints(Font.Size);
    font.style = Font.Style;
    font.color = Font.Color;
    font.charset = Font.Charset;
    tip.setFont(font);
    tip.setTextColor(Font.Color);
    tip.setBackColor(BackColor);
    tip.setShowDelay(ShowDelay);
    tip.setShowTime(ShowTime);
    tip.setMaxWidth(MaxTipWidth);
    tip.setMargin(Margin);
    tip.setTracking(Tracking);
    return tool;
}

void TZOHintManager::destroyTool(TToolRec* tool) { delete tool; }

void TZOHintManager::setToolText(TToolRec* tool, const std::string* text) {
    tool->text = text;
    if (tool->tip != nullptr) tool->tip->setText(text != nullptr ? *text : std::string());
}

void TZOHintManager::setToolTitle(TToolRec* tool, std::int32_t icon, std::string_view text) {
    if (tool->tip != nullptr) tool->tip->setTitle(icon, text);
}

void TZOHintManager::trackOn(TToolRec* tool) {
    if (Tracking && tool->tip != nullptr) tool->tip->trackActivate(true);
}

void TZOHintManager::trackOff(TToolRec* tool) {
    if (Tracking && tool->tip != nullptr) tool->tip->trackActivate(false);
}

void TZOHintManager::trackMove(TToolRec* tool, std::int32_t x, std::int32_t y) {
    if (!Tracking || tool->tip == nullptr) return;
    // The platform places a tracking tip in screen coordinates.
    platform::Control* control = tool->tip->tool();
    const platform::Point screen =
        control != nullptr ? control->clientToScreen(platform::Point{x, y}) : platform::Point{x, y};
    tool->tip->trackPosition(screen.x, screen.y);
}
