// What the system reports about a control, turned into its notifications and
// messages the same way on every backend.
#include "platform/common/ControlEvents.h"

#include <algorithm>

#include "platform/Application.h"
#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/Edit.h"
#include "platform/Form.h"
#include "platform/PaintBox.h"
#include "platform/common/ControlDriver.h"
#include "platform/common/FormDriver.h"
#include "platform/common/ModalShowing.h"
#include "platform/common/ToolTipEvents.h"

namespace platform {

namespace {

// The first default button among the control's children and theirs (forms aside)
// that is enabled and shows with the window.
Button* defaultButtonIn(Control& control, const ControlDriver& window) {
    for (std::size_t i = 0; i < control.childCount(); ++i) {
        Control* child = control.child(i);
        // A nested form is skipped with everything in it, so its default button does not answer
        // for this form.
        if (child->isForm()) continue;
        if (auto* button = dynamic_cast<Button*>(child)) {
            if (button->isDefault() && child->driver().enabledWithParents() &&
                child->driver().showsWith(window))
                return button;
        }
        // A control's descendants are searched before its next sibling. A button that does not
        // qualify is searched like any other control.
        if (Button* found = defaultButtonIn(*child, window)) return found;
    }
    return nullptr;
}

}  // namespace

bool ControlEvents::filterKey(Control& control, KeyStroke& stroke) {
    // The key and character handlers may each destroy the control, so this is checked after each
    // one before the control is touched again.
    const WeakControl alive = control.weak();
    if (stroke.press) ToolTipEvents::dismissed(control);
    if (stroke.press)
        control.onKeyDown(&control, stroke.key, stroke.shift);
    else
        control.onKeyUp(&control, stroke.key, stroke.shift);
    if (!alive) return false;

    if (stroke.press && stroke.typesCharacters) {
        std::string kept;
        for (char character : stroke.characters) {
            control.onChar(&control, character, stroke.shift);
            if (!alive) return false;
            // A handler swallows a character by setting it to 0. If "ab" is typed and the handler
            // clears the "a", the window gets "b".
            if (character != 0) kept.push_back(character);
        }
        stroke.characters = std::move(kept);
    }

    // A swallowed key-down also keeps its characters from the control; swallowed
    // characters alone leave the key to the control without its text.
    if (stroke.key == 0) return false;

    // Plain Tab and Shift+Tab stop here on press and on release, so the window does not see a
    // release without its press. With Ctrl or Alt the key goes on to the window.
    if (stroke.key == vk::tab && (stroke.shift & (keyControl | keyAlt)) == 0) {
        // Tab moves the focus only when the form navigates; otherwise it stops here.
        if (stroke.press) {
            Form* form = control.form();
            if (form != nullptr && form->tabulate())
                form->focusNextTabStop(&control, (stroke.shift & keyShift) == 0);
        }
        return false;
    }
    return true;
}

void ControlEvents::keyLetThrough(Control& control, const KeyStroke& stroke) {
    if (!stroke.press || stroke.key != vk::enter || (stroke.shift & (keyControl | keyAlt)) != 0)
        return;
    Form* form = control.form();
    if (form == nullptr) return;
    // The button is looked up at the moment of the key press, so enabling or hiding buttons takes
    // effect at once. Its handler may destroy the form, so nothing is touched after the click.
    if (Button* button = defaultButtonIn(*form, form->driver())) button->onClick(button);
}

bool ControlEvents::mouse(Control& control, MouseHandler Control::*handler, MouseEvent& event) {
    ToolTipEvents::mouse(control, handler, event);
    const MouseHandler& notify = control.*handler;
    // Without a handler the event goes on to the window, though the tool tip has already been told
    // of it.
    if (!notify) return false;
    const WeakControl alive = control.weak();
    notify(&control, event);
    // alive is tested first; the event belongs to the caller and can still be read when the
    // control has gone.
    return !alive || event.stopHandling != 0;
}

void ControlEvents::moved(Control& control) {
    const Rect rect = control.driver().outerGeometry();
    control.sendMessage(msg::move, 0, makeLParam(rect.x, rect.y));
}

void ControlEvents::resized(Control& control) {
    // The hook and onResize may each destroy the control, hence a check after both. Docking comes
    // last, so it works with whatever they changed.
    const WeakControl alive = control.weak();
    const Size client = control.driver().clientSize();
    control.sendMessage(msg::size, 0, makeLParam(client.width, client.height));
    if (!alive) return;
    control.onResize(&control);
    if (!alive) return;
    control.realign();
}

std::optional<Rect> ControlEvents::negotiate(Control& control, const Rect& current,
                                             const Rect& asked, std::uint32_t flags) {
    WindowPos pos;
    pos.x = asked.x;
    pos.y = asked.y;
    pos.cx = asked.width;
    pos.cy = asked.height;
    pos.flags = flags;
    Message message;
    message.kind = msg::windowPosChanging;
    // The hook edits pos in place through this pointer. It is a local of this call, so the hook
    // must not keep the pointer.
    message.payload = &pos;
    const WeakControl alive = control.weak();
    control.sendMessage(message);
    if (!alive) return std::nullopt;
    // Starts from the current rectangle, so a part still flagged as unchanged keeps its old values
    // whatever the hook wrote there. To change the size during a pure move, the hook must also
    // clear swpNoSize.
    Rect agreed = current;
    if ((pos.flags & swpNoMove) == 0) {
        agreed.x = pos.x;
        agreed.y = pos.y;
    }
    if ((pos.flags & swpNoSize) == 0) {
        // A width of -5 from the caller or the hook becomes 0.
        agreed.width = std::max(pos.cx, 0);
        agreed.height = std::max(pos.cy, 0);
    }
    return agreed;
}

// The canvas lives only for this call, so a handler must draw before it returns and not keep a
// reference to it.
void ControlEvents::paint(PaintBox& box, CanvasDriver& surface) {
    Canvas canvas(surface, box.fillColor());
    box.onPaint(&box, canvas);
}

void ControlEvents::focusIn(Control& control) {
    // The application learns of the focus before the hook runs, since the hook may destroy the
    // control. The form passed is null when the control has none.
    if (Application* application = Application::instance())
        application->formFocused(control.form());
    control.sendMessage(msg::setFocus, 0, 0);
}

void ControlEvents::focusOut(Control& control) { control.sendMessage(msg::killFocus, 0, 0); }

void ControlEvents::shown(Control& control) { control.onShow(&control); }

void ControlEvents::textChanged(Edit& edit) {
    // Cleared before the notification, so a handler that calls text() reads the new text from the
    // driver and not the kept copy.
    edit.textRead_ = false;
    edit.onChange(&edit);
}

void ControlEvents::hiddenBySystem(Control& control) {
    // releaseCapture drops any holder, so the check keeps another control's capture in place.
    // onHide runs last because its handler may destroy the control.
    if (control.hasCapture()) Control::releaseCapture();
    ToolTipEvents::dismissed(control);
    control.onHide(&control);
}

void ControlEvents::mouseEntered(Control& control) {
    ToolTipEvents::entered(control);
    control.onMouseEnter(&control);
}

void ControlEvents::mouseLeft(Control& control) {
    ToolTipEvents::dismissed(control);
    control.onMouseLeave(&control);
}

void ControlEvents::activated(Form& form, bool active) {
    // Only activation is reported to the application; the hook gets both, as 1 and 0.
    if (active) {
        if (Application* application = Application::instance()) application->formFocused(&form);
    }
    form.sendMessage(msg::activate, active ? 1 : 0, 0);
}

bool ControlEvents::closeRequested(Form& form) {
    // The waiting dialog is brought forward instead, and the form's hook is not asked.
    if (ModalShowing::waitedOn(form)) {
        form.formDriver().raiseModalDialog();
        return true;
    }
    const WeakControl alive = form.weak();
    Message message;
    message.kind = msg::close;
    std::intptr_t result = 0;
    // The hook is called directly and not through sendMessage, whose result does not tell whether
    // the hook handled the message. A hook that destroys the form and answers 0 skips the default
    // closing, and the answer is still false.
    if (callHook(form.messageHook(), message, result) != 0) return true;
    if (alive) static_cast<Control&>(form).defaultMessage(message, result);
    return false;
}

// Takes the same path as sendMessage, so a queued message meets the hook first and then the
// default handling.
std::intptr_t ControlEvents::deliver(Control& control, Message& message) {
    return control.sendMessage(message);
}

}  // namespace platform
