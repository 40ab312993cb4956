// The push button: each click fires eventClick with a copy of ClickData, so a
// handler may change what it receives but never the setting. The caption wraps
// onto further lines when it does not fit on one; a default button is clicked by
// Enter in its window.
#pragma once

#include <string>

#include "elements/window/Win.h"
#include "platform/Button.h"
#include "runtime/Share.h"

class TZOButton : public TZOWin {
public:
    explicit TZOButton(platform::Control* parentControl);
    ~TZOButton() override;

    TPointRec eventClick;
    TData ClickData;  // empty unless the scheme sets it
    std::string Caption;
    bool Default = false;

    void init() override;

private:
    platform::Button* button() const { return static_cast<platform::Button*>(control); }
    void clicked(platform::Control* sender);
};
