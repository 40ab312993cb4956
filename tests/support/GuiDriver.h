// The GUI test driver: what a user does to the program's windows, in the layer's
// own terms, so that a window test runs against every backend. Keys are virtual-key
// codes with the shift state (platform::keyShift, keyControl, keyAlt), texts are
// code page 1251, positions count from the top-left corner of the control's window
// (its client origin when it has no border), colours 0x00BBGGRR. The input goes to
// the control as the system would deliver it. GuiDriver.cpp implements these once
// over the few primitives each backend supplies (GuiBackend.h: tests/support/qt/
// with Qt's own test tools, tests/support/win32/ with the Win32 controls,
// tests/support/web/ with Chromium's DevTools protocol through a runner).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Control.h"
#include "platform/Form.h"
#include "platform/Geometry.h"
#include "platform/Input.h"
#include "tests/TestTime.h"

namespace gui {

// Virtual-key codes the tests press beyond the layer's own list.
namespace vk {
inline constexpr std::int32_t end = 0x23;
inline constexpr std::int32_t home = 0x24;
inline constexpr std::int32_t minus = 0xBD;
}  // namespace vk

// Keys. pressKey is a key-down followed by a key-up, with the character the key
// types (letters lower-case without Shift); a modifier in `shift` is held around it.
void pressKey(platform::Control& control, std::int32_t virtualKey, std::uint32_t shift = 0);
void keyDown(platform::Control& control, std::int32_t virtualKey, std::uint32_t shift = 0);
void keyUp(platform::Control& control, std::int32_t virtualKey, std::uint32_t shift = 0);
// Types each character of an ASCII text as its key.
void typeText(platform::Control& control, std::string_view text);
// Puts a text (code page 1251) into a text field where its selection is, as a
// paste from the clipboard does.
void pasteText(platform::Control& control, std::string_view text);
// Puts a text (code page 1251) on the system's clipboard, for a paste by key.
void setClipboardText(std::string_view text);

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
// These wait as pumpUntil does by default.
bool showAndActivate(platform::Form& form);
// Puts the pointer out of the way of a window about to show (showAndActivate does),
// so that the window shows with no pointer resting over it.
void movePointerAway();
bool activate(platform::Form& form);
bool waitShown(platform::Form& form);
// The user drags the form's frame to this outer size.
void resizeByUser(platform::Form& form, platform::Size outer);
// The user closes the form by its close button; answers whether it closed.
bool closeByUser(platform::Form& form);
// Another program asks the form's window to close, as the taskbar or a task manager
// does (a posted WM_CLOSE, the window system's close event); answers whether it
// closed.
bool requestClose(platform::Form& form);

// Runs the message loop until the condition holds or the time is up; answers the
// condition's last value. `timeoutMs` is what the wait needs on a loaded machine;
// it is stretched by the test time scale (tests/TestTime.h).
bool pumpUntil(const std::function<bool()>& condition, int timeoutMs = testtime::defaultWaitMs);
// Runs the messages that are waiting now.
void pumpEvents();
// Runs the action from the message loop, after what is waiting now.
void runLater(std::function<void()> action);

// What a control shows: the text of an edit, label or button, a form's caption.
std::string shownText(const platform::Control& control);
// The colour the control's window shows at a client point, as drawn now.
std::uint32_t pixel(const platform::Control& control, platform::Point at);

// What a control's window shows, as drawn now: its whole window (a form: its
// client area), in the coordinates of pixel().
struct Picture {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::vector<std::uint32_t> pixels;  // row by row, colours 0x00BBGGRR
    // A point outside fails the test and answers 0xFFFFFFFF, which is no colour.
    std::uint32_t at(std::int32_t x, std::int32_t y) const {
        if (x < 0 || y < 0 || x >= width || y >= height) {
            ADD_FAILURE() << "(" << x << ", " << y << ") is outside the " << width << " x "
                          << height << " picture";
            return 0xFFFFFFFFu;
        }
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(x)];
    }
};
Picture picture(const platform::Control& control);

// An icon the platform layer knows, for tests that hand forms an icon.
platform::IconHandle testIcon();

// True while a modal dialog or message box is open.
bool modalShowing();

// What a screen reader is told of a control through the system's accessibility:
// its name and description (UTF-8), whether it stands for a group of controls, and
// whether it is shown to be read only.
struct ScreenReaderView {
    std::string name;
    std::string description;
    bool group = false;
    bool readOnly = false;
};
ScreenReaderView screenReaderView(const platform::Control& control);

// What differs between the backends where a test meets the system's own windows,
// asked instead of an operating system's name, so that a further backend answers
// for itself.
struct BackendTraits {
    // The system's question whether to replace an existing file names the file
    // (Wine's does not).
    bool overwriteQuestionNamesTheFile = false;
    // The system's save dialog refuses a typed path in a missing folder itself,
    // in its own words, before the program sees the path.
    bool saveDialogRefusesMissingFolder = false;
    // Where the save dialog has no folders to show or choose from (a browser page),
    // the one folder every path it answers lies in, whose files go to the user once
    // written (the browser's downloads); empty where it shows the system's folders,
    // starting in the one the program gives.
    std::string saveDialogFixedFolder;
};
const BackendTraits& traits();

// The open save dialog, as a step of ModalAnswers sees it. Its texts are UTF-8:
// what a user types there and what a message box says about it may go beyond the
// code page.
class SaveDialogView {
public:
    virtual ~SaveDialogView() = default;
    virtual std::string title() const = 0;
    // The folder it shows, as a full path.
    virtual std::string folder() const = 0;
    // The text of its file name field.
    virtual std::string fileName() const = 0;
    // The file types it offers, and the one chosen (0 the first).
    virtual int filterCount() const = 0;
    virtual int selectedFilter() const = 0;
    virtual void selectFilter(int index) = 0;
    // The same dialog answers the same identity each time it shows.
    virtual const void* identity() const = 0;
    virtual bool visible() const = 0;
    // Whether it is modal to that form's window.
    virtual bool ownedBy(const platform::Control& form) const = 0;
    // The user replaces the file name field's text.
    virtual void typeFileName(std::string_view name) = 0;
    // The save button, the cancel button, the Escape key.
    virtual void confirm() = 0;
    virtual void cancel() = 0;
    virtual void pressEscape() = 0;
};

// The open message box. Its texts are UTF-8, with line breaks as "\n".
class MessageBoxView {
public:
    enum class Button { ok, yes, no, cancel };
    virtual ~MessageBoxView() = default;
    virtual std::string title() const = 0;
    virtual std::string text() const = 0;
    virtual int buttonCount() const = 0;
    virtual bool hasButton(Button button) const = 0;
    virtual bool visible() const = 0;
    // The form whose window owns it; nullptr for none.
    virtual bool ownedBy(const platform::Control* form) const = 0;
    virtual void press(Button button) = 0;
};

// Answers modal dialogs from inside their own message loop, in order: each step
// waits for its kind of dialog and acts on it. Arm the steps before the code that
// shows the dialogs runs; the destructor fails the test when a step never ran, and
// a watchdog cancels dialogs that no step answers, so a broken test fails instead
// of hanging.
class ModalAnswers {
public:
    // How long the watchdog gives the armed steps on a loaded machine (a save
    // dialog's start and folder read included), stretched by the test time scale.
    static constexpr int watchdogMs = 60000;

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

    // The general steps: the next save dialog or message box is handed to `act`,
    // which must close it or leave it for the next step.
    ModalAnswers& onSaveDialog(std::function<void(SaveDialogView&)> act);
    ModalAnswers& onMessageBox(std::function<void(MessageBoxView&)> act);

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
