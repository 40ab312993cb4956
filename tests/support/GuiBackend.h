// What a backend's test support supplies to the GUI test driver: the few actions
// that talk to the window system (a key going down or up, a mouse button, a pointer
// move, one pass of the message loop, reading what a window shows, finding the
// modal dialog in front). Everything composed of them (clicks, typed texts, the
// waits, the modal-answer engine and its steps) is written once in GuiDriver.cpp.
// Each backend defines guiBackend() in its own folder (tests/support/qt/,
// tests/support/win32/, tests/support/web/); a primitive it forgets leaves its class
// abstract.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/Control.h"
#include "platform/Form.h"
#include "platform/Geometry.h"
#include "tests/support/GuiDriver.h"

namespace gui {

// A modal dialog the backend found in front: the one the user would answer now.
class ModalDialog {
public:
    enum class Kind { saveDialog, messageBox, other };
    virtual ~ModalDialog() = default;
    virtual Kind kind() const = 0;
    // Still there: a step may close it before the engine hands it on.
    virtual bool open() const = 0;
    // What a step sees of it; only for its own kind.
    virtual std::unique_ptr<SaveDialogView> saveDialog() = 0;
    virtual std::unique_ptr<MessageBoxView> messageBox() = 0;
    // Closes it as its cancel button does; for a test that gives up on it.
    virtual void dismiss() = 0;
};

// Calls its action at an interval from the message loop, a modal dialog's loop
// included, until it is destroyed.
class Ticker {
public:
    virtual ~Ticker() = default;
};

class GuiBackend {
public:
    virtual ~GuiBackend() = default;

    // Keys: the virtual key goes down or up with the modifiers of `shift` held.
    virtual void keyDown(platform::Control& control, std::int32_t virtualKey,
                         std::uint32_t shift) = 0;
    virtual void keyUp(platform::Control& control, std::int32_t virtualKey,
                       std::uint32_t shift) = 0;
    // The key that types an ASCII character goes down and up, with the shift state
    // the character needs.
    virtual void typeCharacter(platform::Control& control, char character) = 0;
    virtual void pasteText(platform::Control& control, std::string_view text) = 0;
    virtual void setClipboardText(std::string_view text) = 0;

    // The mouse. doubleClickPress is the press the system reports as the second
    // of a double click.
    virtual void mouseDown(platform::Control& control, platform::Point at, std::uint8_t button,
                           std::uint32_t shift) = 0;
    virtual void mouseUp(platform::Control& control, platform::Point at, std::uint8_t button,
                         std::uint32_t shift) = 0;
    virtual void doubleClickPress(platform::Control& control, platform::Point at,
                                  std::uint8_t button) = 0;
    virtual void moveMouse(platform::Control& control, platform::Point at, std::uint32_t keys) = 0;
    virtual void turnWheel(platform::Control& control, platform::Point at, std::int32_t delta,
                           std::uint32_t shift) = 0;

    // Windows. The pointer is put out of the way of a window about to show.
    virtual void movePointerAway() = 0;
    virtual void requestActivation(platform::Form& form) = 0;
    virtual bool isActive(platform::Form& form) = 0;
    virtual bool isShown(platform::Form& form) = 0;
    // What a shown window still needs before its pixels are read.
    virtual void finishShowing(platform::Form& form) = 0;
    virtual void resizeByUser(platform::Form& form, platform::Size outer) = 0;
    // The form's close button; answers whether the form closed.
    virtual bool closeByUser(platform::Form& form) = 0;
    // Another program's request to close the window, as the window system sends it.
    virtual void sendCloseRequest(platform::Form& form) = 0;
    virtual bool isVisible(platform::Form& form) = 0;

    // The message loop: what is waiting now; the same while a wait goes on (with
    // what the loop leaves for later, such as deferred deletions); idling until
    // something arrives or the time is up.
    virtual void pumpEvents() = 0;
    virtual void pumpWhileWaiting() = 0;
    virtual void idle(int milliseconds) = 0;
    virtual void runLater(std::function<void()> action) = 0;
    virtual std::unique_ptr<Ticker> startTicker(int intervalMs, std::function<void()> action) = 0;

    // What is shown.
    virtual std::string shownText(const platform::Control& control) = 0;
    virtual std::uint32_t pixel(const platform::Control& control, platform::Point at) = 0;
    virtual Picture picture(const platform::Control& control) = 0;
    virtual platform::IconHandle testIcon() = 0;
    virtual ScreenReaderView screenReaderView(const platform::Control& control) = 0;

    // The modal dialog in front; nullptr when none is open.
    virtual std::unique_ptr<ModalDialog> frontModal() = 0;

    virtual const BackendTraits& traits() = 0;
};

GuiBackend& guiBackend();

}  // namespace gui
