// A form: a top-level window with a caption, an icon, a frame given by the window
// style bits, a client area for child controls, a show state, translucency, Tab
// navigation between its tab stops and a modal showing. Width and height of a form
// are its outer size; the client area is that less the frame the window system
// draws (none without a window manager).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Control.h"

namespace platform {

class EventLoop;
class FormDriver;

// An icon known to the layer; 0 is none.
using IconHandle = std::uintptr_t;

// Loads an icon of the program's resources by name ("ICON0"); 0 when there is none.
IconHandle loadIconResource(std::string_view name);

class Form : public Control {
public:
    // A hidden form, a child of `parent` (it stays above it and goes with it) or,
    // without a parent, of the application object when one exists.
    explicit Form(Control* parent, std::string_view caption = "Form");
    ~Form() override;

    bool isForm() const override { return true; }

    std::string caption() const;  // code page 1251
    void setCaption(std::string_view caption);
    IconHandle icon() const { return icon_; }
    void setIcon(IconHandle icon);

    void setClientSize(std::int32_t width, std::int32_t height);
    // Outer size less client size: what the window system's frame takes.
    std::int32_t frameWidth() const;
    std::int32_t frameHeight() const;

    // 0 normal, 1 minimised without activation, 2 maximised.
    std::uint8_t windowState() const;
    void setWindowState(std::uint8_t state);

    // 255: opaque and not layered; below: layered with that constant opacity.
    // Shown only where the window system offers translucency.
    std::uint8_t alphaBlend() const { return alpha_; }
    void setAlphaBlend(std::uint8_t alpha);

    // When on, Tab and Shift+Tab move the focus between the form's tab stops; when
    // off the Tab key reaches the focused control's filters and goes no further.
    bool tabulate() const { return tabulate_; }
    void setTabulate(bool tabulate) { tabulate_ = tabulate; }

    // Asks the message hook for the size limits (getMinMaxInfo) and applies them.
    // The layer asks on its own before the form is shown and before every size
    // change; call it when the limits have changed in between.
    void updateSizeLimits();

    // Sends a close request (msg::close with that lParam) through the hook. Unless
    // the hook handles it the form is hidden, and closing the application's main
    // form ends the message loop.
    void close(std::intptr_t lParam = 0);

    // Shows the form modally to its parent form and runs a nested message loop
    // until endModal; answers the result given to endModal.
    std::int32_t showModal();
    void endModal(std::int32_t result);
    // The form this form shows modally just now, or null.
    Form* modalChild() const { return modalChild_; }

    // Moves the focus from `from` (a control of this form, or the form) to the next
    // or previous tab stop, wrapping around.
    void focusNextTabStop(Control* from, bool forward);

protected:
    void defaultMessage(Message& message, std::intptr_t& result) override;

private:
    friend class Control;
    friend class ControlEvents;
    FormDriver& formDriver() const { return driver_; }

    IconHandle icon_ = 0;
    EventLoop* modalLoop_ = nullptr;  // the nested loop of showModal while it runs
    std::int32_t modalResult_ = 0;
    Form* modalChild_ = nullptr;
    Form* modalParent_ = nullptr;
    std::uint8_t alpha_ = 255;
    bool tabulate_ = false;
    FormDriver& driver_;
};

}  // namespace platform
