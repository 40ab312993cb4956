// What a backend implements for a form's top-level window, beyond a control's.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Form.h"
#include "platform/common/ControlDriver.h"

namespace platform {

enum class Modality : std::uint8_t { none, toParent, toApplication };

// The extended style bits a form's window shows: its own, and for the application's
// main form while the application keeps no taskbar entry (its tool-window bit) the
// tool-window bit too, which takes the window off the taskbar.
std::uint32_t shownExStyle(const Form& form);

class FormDriver : public virtual ControlDriver {
public:
    virtual std::string caption() const = 0;  // code page 1251
    virtual void setCaption(std::string_view caption) = 0;
    virtual void setIcon(IconHandle icon) = 0;
    // What the window system's frame takes around the client area.
    virtual Margins frame() const = 0;
    // 0 normal, 1 minimised without activation, 2 maximised.
    virtual std::uint8_t windowState() const = 0;
    virtual void setWindowState(std::uint8_t state) = 0;
    // 255 opaque.
    virtual void setOpacity(std::uint8_t alpha) = 0;
    // The answer to the size query as the window's minimum and maximum size.
    virtual void applyLimits(const MinMaxInfo& info) = 0;
    virtual void setModality(Modality modality) = 0;
    // Lets the user drag the window by the pointer (the caption's drag).
    virtual void startSystemMove() = 0;
    // A close request was refused because a modal dialog waits: brings the dialog to
    // the front, as the system does when the user clicks the window it disables.
    virtual void raiseModalDialog() = 0;
};

}  // namespace platform
