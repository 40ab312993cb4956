// The GUI test driver: what a user does to the program's windows, in the layer's
// own terms, so that a window test runs against every backend. Keys are virtual-key
// codes with the shift state (platform::keyShift, keyControl, keyAlt), texts are
// code page 1251, positions count from the top-left corner of the control's window
// (its client origin when it has no border), colours 0x00BBGGRR. Each backend's test support
// implements these (tests/support/qt/ on Qt, through QTest); the input goes to the control as the
// system would deliver it.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/Control.h"
#include "platform/Form.h"
#include "platform/Geometry.h"
#include "platform/Input.h"

namespace gui {

// Keys. pressKey is a key-down followed by a key-up, with the character the key
// types (letters lower-case without Shift); a modifier in `shift` is held around it.
void pressKey(platform::Control& control, std::int32_t virtualKey, std::uint32_t shift = 0);
void keyDown(platform::Control& control, std::int32_t virtualKey, std::uint32_t shift = 0);
void keyUp(platform::Control& control, std::int32_t virtualKey, std::uint32_t shift = 0);
// Types each character of an ASCII text as its key.
void typeText(platform::Control& control, std::string_view text);

// The mouse. Buttons are platform::buttonLeft, buttonRight, buttonMiddle.
void mouseDown(platform::Control& control, platform::Point at,
               std::uint8_t button = platform::buttonLeft, std::uint32_t shift = 0);
void mouseUp(platform::Control& control, platform::Point at,
             std::uint8_t button = platform::buttonLeft, std::uint32_t shift = 0);
void click(platform::Control& control, platform::Point at,
           std::uint8_t button = platform::buttonLeft, std::uint32_t shift = 0);
void doubleClick(platform::Control& control, platform::Point at,
                 std::uint8_t button = platform::buttonLeft);
// A pointer move over the control with the buttons of `keys` held (key word bits).
void moveMouse(platform::Control& control, platform::Point at, std::uint32_t keys = 0);
// The wheel: `delta` 120 per notch, positive away from the user.
void turnWheel(platform::Control& control, platform::Point at, std::int32_t delta,
               std::uint32_t shift = 0);

// Windows. showAndActivate shows the form and waits until it is the active window
// (keys go to the focused control of the active window); false when it never is.
bool showAndActivate(platform::Form& form);
bool activate(platform::Form& form);
bool waitShown(platform::Form& form);
// The user drags the form's frame to this outer size.
void resizeByUser(platform::Form& form, platform::Size outer);
// The user closes the form by its close button; answers whether it closed.
bool closeByUser(platform::Form& form);

// Runs the message loop until the condition holds or the time is up; answers the
// condition's last value.
bool pumpUntil(const std::function<bool()>& condition, int timeoutMs = 5000);
// Runs the messages that are waiting now.
void pumpEvents();
// Runs the action from the message loop, after what is waiting now.
void runLater(std::function<void()> action);

// What a control shows: the text of an edit, label or button, a form's caption.
std::string shownText(const platform::Control& control);
// The colour the control's window shows at a client point, as drawn now.
std::uint32_t pixel(const platform::Control& control, platform::Point at);

// Answers modal dialogs from inside their own message loop, in order: each step
// waits for its kind of dialog and acts on it. Arm the steps before the code that
// shows the dialogs runs; the destructor fails the test when a step never ran, and
// a watchdog cancels dialogs that no step answers, so a broken test fails instead
// of hanging.
class ModalAnswers {
public:
    ModalAnswers();
    ~ModalAnswers();
    ModalAnswers(const ModalAnswers&) = delete;
    ModalAnswers& operator=(const ModalAnswers&) = delete;

    // The save dialog: types the file name (code page 1251) and confirms it.
    ModalAnswers& saveAs(std::string fileName);
    // The save dialog: checks what it shows, then cancels it.
    ModalAnswers& cancelSave(std::function<void(std::string_view title)> check = {});
    // A message box: hands its title and text to `check`, then presses its button
    // (for the overwrite question: yes or no).
    ModalAnswers& answerMessageBox(
        std::function<void(std::string_view title, std::string_view text)> check = {},
        bool yes = true);

    bool done() const;

    class Engine;

private:
    std::unique_ptr<Engine> engine_;
};

}  // namespace gui

// Waiting on a condition in a test.
#define WAIT_UNTIL(condition) \
    EXPECT_TRUE(gui::pumpUntil([&] { return static_cast<bool>(condition); })) << #condition
#define ASSERT_WAIT_UNTIL(condition) \
    ASSERT_TRUE(gui::pumpUntil([&] { return static_cast<bool>(condition); })) << #condition
