// The hint manager makes tooltips for window elements: it hands each element the
// hint interface record through which the element creates its tooltip, sets its
// text and, in tracking mode, moves it with the pointer. One manager,
// defaultHintManager, exists for the whole process; every element with a Hint and
// no manager of its own uses it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "elements/window/Win.h"
#include "runtime/Share.h"

class TZOHintManager : public TObject {
public:
    TZOHintManager();

    // Tahoma 8 in the tooltip colours, half a second of rest, five seconds up.
    void setHintDefaults();
    THintInterface& hintInterface() { return hintRecord; }

    THintInterface hintRecord;
    std::int32_t MaxTipWidth = -1;  // -1: no limit
    bool Rectangular = false;       // false: balloon look
    std::uint32_t BackColor = 0;
    std::int32_t ShowDelay = 0;
    std::int32_t ShowTime = 0;
    std::int32_t Margin = 0;
    bool Tracking = false;
    TFontRec Font;

    // A tool for the window; when no tooltip can be made the tool has none and the
    // element simply shows no tooltip.
    TToolRec* createTool(TWindowHandle window);
    void destroyTool(TToolRec* tool);
    // The text is not copied: it is the element's Hint, unchanged while it lives.
    void setToolText(TToolRec* tool, const std::string* text);
    void setToolTitle(TToolRec* tool, std::int32_t icon, std::string_view text);
    void trackOn(TToolRec* tool);
    void trackOff(TToolRec* tool);
    // x and y in the element's client coordinates, as its mouse handler got them.
    void trackMove(TToolRec* tool, std::int32_t x, std::int32_t y);
};

// Created with the defaults before any element is constructed; lives until the
// process ends.
extern TZOHintManager* defaultHintManager;
