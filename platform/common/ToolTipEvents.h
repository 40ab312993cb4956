// What the tooltips of a control hear of the input over it. ControlEvents hands on
// what a backend reports of its controls, so a backend needs no code of its own
// for the tooltips' timing.
#pragma once

#include "platform/Control.h"

namespace platform {

class ToolTipEvents {
public:
    // A mouse notification of the tool: a move restarts the show delay, a button or
    // the wheel hides the tips.
    static void mouse(Control& tool, MouseHandler Control::*kind, const MouseEvent& event);
    static void entered(Control& tool);
    // The pointer left the tool, a key went down on it or it was hidden.
    static void dismissed(Control& tool);
};

}  // namespace platform
