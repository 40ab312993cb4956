// A line of static text whose text other elements can replace, which makes it the
// scheme's way of showing a computed value. It can fit its size to its text, align
// and wrap it, report clicks (with or without the text shown) and change its font
// colour and underline while the pointer is over it.
#pragma once

#include <cstdint>
#include <string>

#include "elements/window/Win.h"
#include "platform/Label.h"
#include "runtime/Share.h"

class TZOLabel : public TZOWin {
public:
    // Creates the label's control at once, empty, so that AutoSize and Alignment
    // can act on it before init.
    explicit TZOLabel(platform::Control* parentControl);
    ~TZOLabel() override;

    TPointRec eventClick;
    std::uint32_t HoverColor = 0;  // font colour under the pointer; 0: no change
    bool HoverUnderline = false;
    std::string Caption;  // shown from init on
    bool ClickSendsCaption = false;
    TPointRec dataText;

    // Passed straight to the control. On: the size follows the text (its width and
    // height in the label's font, plus one pixel each). Alignment 0 left, 1 right,
    // 2 centred; once set, a text wider than the label wraps at blanks.
    void AutoSize(bool autoSize);
    void Alignment(std::uint8_t alignment);

    // Shows the text read from dataText (else the incoming value).
    void workSetText(TData& data, std::uint16_t index);

    void mouseEnter() override;
    void mouseLeave() override;
    void init() override;

private:
    platform::Label* label() const { return static_cast<platform::Label*>(control); }
    void clicked(platform::Control* sender);
};
