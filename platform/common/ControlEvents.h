// What a backend reports about a control's window, in the layer's own terms. Each
// call runs the control's notifications and message hook; any of them may destroy
// the control, so a backend touches nothing of the control or its driver after a
// call unless the control is still alive (Control::weak).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/Control.h"
#include "platform/Geometry.h"

namespace platform {

class CanvasDriver;
class Edit;
class PaintBox;

// One key press or release on its way to the control. The backend fills it with the
// key's virtual-key code, the shift state and, for a press, the characters it types
// in code page 1251; filterKey passes key and characters through the filters.
struct KeyStroke {
    bool press = true;
    std::int32_t key = 0;
    std::uint32_t shift = 0;
    bool typesCharacters = false;  // whether `characters` holds the press's text
    std::string characters;
};

class ControlEvents {
public:
    // The key-down or key-up filter, then each character through the character
    // filter (also when the key-down was swallowed: the system translates a key into
    // characters before its key-down is handled). Answers true when the control's
    // window should now see the key (stroke.key, stroke.characters); false when the
    // key was swallowed, Tab was used for navigation, or the control is gone.
    static bool filterKey(Control& control, KeyStroke& stroke);

    // The key press went through the filters to the control's window, and the window
    // let it through (took it for nothing of its own). Enter without Ctrl and Alt
    // clicks the default button of the control's form: the first one, in creation
    // order, that is enabled and shows with the form.
    static void keyLetThrough(Control& control, const KeyStroke& stroke);

    // Runs the mouse notification; answers true when a handler set stopHandling or
    // the control is gone (the window should not see the event).
    static bool mouse(Control& control, MouseHandler Control::*handler, MouseEvent& event);

    // The window moved, or its size changed: msg::move / msg::size to the hook, and
    // after a size change onResize and the docking of the children.
    static void moved(Control& control);
    static void resized(Control& control);

    // The size negotiation: offers the message hook (msg::windowPosChanging) the
    // change of the control's outer rectangle from `current` to `asked`, where
    // `flags` (swpNoMove, swpNoSize) say what does not change. Answers the rectangle
    // agreed on: the hook's, the place and size it flags as unchanged as they are in
    // `current`, no size below 0. Nothing when the hook destroyed the control.
    static std::optional<Rect> negotiate(Control& control, const Rect& current,
                                         const Rect& asked, std::uint32_t flags);

    // The paint box's area must be drawn: the owner's paint notification with a
    // canvas on the surface, starting with the box's fill colour. The box may be gone
    // afterwards.
    static void paint(PaintBox& box, CanvasDriver& surface);

    // The field's text changed other than by the program's setText (the user typed,
    // pasted, undid): the field's change notification.
    static void textChanged(Edit& edit);

    static void focusIn(Control& control);
    static void focusOut(Control& control);
    static void shown(Control& control);
    static void hiddenBySystem(Control& control);
    static void mouseEntered(Control& control);
    static void mouseLeft(Control& control);
    // A form was activated or deactivated.
    static void activated(Form& form, bool active);
    // The user or the system asks to close a form. Answers true when the request was
    // refused because a modal dialog waits (see ModalShowing.h) or the hook handled
    // it (the form stays); otherwise the layer's default closing has run.
    static bool closeRequested(Form& form);

    // A message the loop took from the queue (postMessage) or one the backend makes.
    static std::intptr_t deliver(Control& control, Message& message);

    // True while the control is being destroyed: its window's events are no news.
    static bool destroying(const Control& control) { return control.destroying_; }
};

}  // namespace platform
