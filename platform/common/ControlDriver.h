// What a backend implements for one control: its window on the system, in the
// layer's own types. The common code (platform/common/) keeps every rule that is
// the same on every system (ownership, handles, tab order, docking, size
// negotiation, capture, the message hook) and asks the driver only to show a
// setting, to move or measure the window, and to queue a message. What the system
// reports about the window comes back through ControlEvents.
#pragma once

#include <cstdint>

#include "platform/Geometry.h"
#include "platform/Message.h"

namespace platform {

enum class FocusReason : std::uint8_t { other, tab, backtab };

class ControlDriver {
public:
    virtual ~ControlDriver() = default;

    // True for a top-level window (a form), false for a child control.
    virtual bool isWindow() const = 0;
    // Makes sure the system's window exists.
    virtual void createWindow() {}

    // The outer rectangle in the parent's client area (forms: on the screen), the
    // size of the client area, and a client point in screen coordinates.
    virtual Rect outerGeometry() const = 0;
    virtual void setOuterGeometry(const Rect& rect) = 0;
    virtual Size clientSize() const = 0;
    virtual Point clientToScreen(Point point) const = 0;

    // Shows the control's current settings (colour, transparency, font, style bits,
    // cursor).
    virtual void applyBackground() = 0;
    virtual void applyTransparent() = 0;
    virtual void applyFont() = 0;
    virtual void applyStyles() = 0;
    virtual void applyCursor() = 0;

    // The control's own enabled flag, and whether it and all its parents are enabled.
    virtual bool enabled() const = 0;
    virtual bool enabledWithParents() const = 0;
    virtual void setEnabled(bool enabled) = 0;
    // The control's own visibility flag.
    virtual bool hidden() const = 0;
    // May deliver focus messages, which may destroy the control: the caller checks.
    virtual void setVisible(bool visible) = 0;
    // Whether the control shows when `window` (one of its parents) shows.
    virtual bool showsWith(const ControlDriver& window) const = 0;

    virtual bool focusable() const = 0;
    virtual void setFocusable(bool focusable) = 0;
    virtual bool hasFocus() const = 0;
    virtual void focus(FocusReason reason) = 0;

    // Mouse capture on the system; the common code keeps which control holds it.
    virtual void grabMouse() = 0;
    virtual void releaseMouse() = 0;

    // Queues the message; the loop later hands it to ControlEvents::deliver. It
    // goes when the driver goes.
    virtual void postMessage(const Message& message) = 0;
};

}  // namespace platform
