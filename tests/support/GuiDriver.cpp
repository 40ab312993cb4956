// The GUI test driver's common part: what is composed of the backend's primitives
// (GuiBackend.h) is written once here, so that both backends press, click, wait
// and answer dialogs alike.
#include "tests/support/GuiDriver.h"

#include <algorithm>
#include <chrono>
#include <deque>
#include <utility>

#include "runtime/CodePage1251.h"
#include "tests/support/GuiBackend.h"

namespace gui {

// ---------------------------------------------------------------------------
// Keys and the mouse

void keyDown(platform::Control& control, std::int32_t virtualKey, std::uint32_t shift) {
    guiBackend().keyDown(control, virtualKey, shift);
}

void keyUp(platform::Control& control, std::int32_t virtualKey, std::uint32_t shift) {
    guiBackend().keyUp(control, virtualKey, shift);
}

void pressKey(platform::Control& control, std::int32_t virtualKey, std::uint32_t shift) {
    keyDown(control, virtualKey, shift);
    keyUp(control, virtualKey, shift);
}

void typeText(platform::Control& control, std::string_view text) {
    for (const char character : text) guiBackend().typeCharacter(control, character);
}

void pasteText(platform::Control& control, std::string_view text) {
    guiBackend().pasteText(control, text);
}

void setClipboardText(std::string_view text) { guiBackend().setClipboardText(text); }

void mouseDown(platform::Control& control, platform::Point at, std::uint8_t button,
               std::uint32_t shift) {
    guiBackend().mouseDown(control, at, button, shift);
}

void mouseUp(platform::Control& control, platform::Point at, std::uint8_t button,
             std::uint32_t shift) {
    guiBackend().mouseUp(control, at, button, shift);
}

void click(platform::Control& control, platform::Point at, std::uint8_t button,
           std::uint32_t shift) {
    mouseDown(control, at, button, shift);
    mouseUp(control, at, button, shift);
}

// As the system reports it: a click, then a second press reported as the double
// click, then its release.
void doubleClick(platform::Control& control, platform::Point at, std::uint8_t button) {
    click(control, at, button);
    guiBackend().doubleClickPress(control, at, button);
    mouseUp(control, at, button);
}

void moveMouse(platform::Control& control, platform::Point at, std::uint32_t keys) {
    guiBackend().moveMouse(control, at, keys);
}

void turnWheel(platform::Control& control, platform::Point at, std::int32_t delta,
               std::uint32_t shift) {
    guiBackend().turnWheel(control, at, delta, shift);
}

// ---------------------------------------------------------------------------
// Windows and waiting

bool showAndActivate(platform::Form& form) {
    // The pointer rests out of the way, so the system sends the new window no
    // pointer moves of its own.
    guiBackend().movePointerAway();
    form.setVisible(true);
    return activate(form);
}

void movePointerAway() { guiBackend().movePointerAway(); }

bool activate(platform::Form& form) {
    guiBackend().requestActivation(form);
    return pumpUntil([&form] { return guiBackend().isActive(form); });
}

bool waitShown(platform::Form& form) {
    const bool shown = pumpUntil([&form] { return guiBackend().isShown(form); });
    guiBackend().finishShowing(form);
    return shown;
}

void resizeByUser(platform::Form& form, platform::Size outer) {
    guiBackend().resizeByUser(form, outer);
}

bool closeByUser(platform::Form& form) { return guiBackend().closeByUser(form); }

bool requestClose(platform::Form& form) {
    guiBackend().sendCloseRequest(form);
    pumpEvents();
    return !guiBackend().isVisible(form);
}

// The condition is asked before the loop runs: running it could undo what the
// condition waits for.
bool pumpUntil(const std::function<bool()>& condition, int timeoutMs) {
    if (condition()) return true;
    using Clock = std::chrono::steady_clock;
    const Clock::time_point end =
        Clock::now() + std::chrono::milliseconds(std::max(testtime::scaledMs(timeoutMs), 0));
    for (;;) {
        guiBackend().pumpWhileWaiting();
        if (condition()) return true;
        const Clock::time_point now = Clock::now();
        if (now >= end) return condition();
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - now).count();
        guiBackend().idle(static_cast<int>(std::clamp<long long>(left, 1, 10)));
    }
}

void pumpEvents() { guiBackend().pumpEvents(); }

void runLater(std::function<void()> action) { guiBackend().runLater(std::move(action)); }

// ---------------------------------------------------------------------------
// What is shown

std::string shownText(const platform::Control& control) { return guiBackend().shownText(control); }

std::uint32_t pixel(const platform::Control& control, platform::Point at) {
    return guiBackend().pixel(control, at);
}

Picture picture(const platform::Control& control) { return guiBackend().picture(control); }

platform::IconHandle testIcon() { return guiBackend().testIcon(); }

bool modalShowing() { return guiBackend().frontModal() != nullptr; }

ScreenReaderView screenReaderView(const platform::Control& control) {
    return guiBackend().screenReaderView(control);
}

const BackendTraits& traits() { return guiBackend().traits(); }

// ---------------------------------------------------------------------------
// Modal dialogs

// Watches the dialog in front from a ticker, which runs inside the dialogs' own
// loops, and hands each step its dialog from a call of its own, so that a step that
// opens a further modal box does not keep the engine from reaching that box. The
// watch lasts until the last step's dialog has closed: a step that did not close
// it fails the test instead of leaving it open for ever.
class ModalAnswers::Engine {
public:
    void add(ModalDialog::Kind kind, std::function<void(ModalDialog&)> act) {
        steps_.push_back(Step{kind, std::move(act)});
        deadline_ = Clock::now() + std::chrono::milliseconds(testtime::scaledMs(watchdogMs));
        watching_ = true;
        if (ticker_ == nullptr) ticker_ = guiBackend().startTicker(pollMs, [this] { check(); });
    }

    bool done() const { return steps_.empty() && !running_; }

private:
    using Clock = std::chrono::steady_clock;
    static constexpr int pollMs = 10;

    struct Step {
        ModalDialog::Kind kind;
        std::function<void(ModalDialog&)> act;
    };

    void check() {
        if (!watching_ || running_) return;
        if (Clock::now() >= deadline_) {
            giveUp();
            return;
        }
        std::unique_ptr<ModalDialog> front = guiBackend().frontModal();
        if (steps_.empty()) {
            if (front == nullptr) watching_ = false;
            return;
        }
        if (front == nullptr || front->kind() != steps_.front().kind) return;
        std::shared_ptr<ModalDialog> dialog = std::move(front);
        Step step = std::move(steps_.front());
        steps_.pop_front();
        running_ = true;
        runLater([this, step = std::move(step), dialog] {
            running_ = false;
            if (dialog->open()) step.act(*dialog);
        });
    }

    void giveUp() {
        ADD_FAILURE() << (steps_.empty() ? "a dialog stayed open after the last step"
                                         : "a modal step never came");
        steps_.clear();
        watching_ = false;
        for (int i = 0; i < 10; ++i) {
            std::unique_ptr<ModalDialog> front = guiBackend().frontModal();
            if (front == nullptr) break;
            front->dismiss();
        }
    }

    std::deque<Step> steps_;
    std::unique_ptr<Ticker> ticker_;
    Clock::time_point deadline_;
    bool watching_ = false;
    bool running_ = false;
};

ModalAnswers::ModalAnswers() : engine_(std::make_unique<Engine>()) {}

ModalAnswers::~ModalAnswers() { EXPECT_TRUE(done()) << "not every modal step ran"; }

bool ModalAnswers::done() const { return engine_->done(); }

ModalAnswers& ModalAnswers::onSaveDialog(std::function<void(SaveDialogView&)> act) {
    engine_->add(ModalDialog::Kind::saveDialog, [act](ModalDialog& dialog) {
        const std::unique_ptr<SaveDialogView> view = dialog.saveDialog();
        act(*view);
    });
    return *this;
}

ModalAnswers& ModalAnswers::onMessageBox(std::function<void(MessageBoxView&)> act) {
    engine_->add(ModalDialog::Kind::messageBox, [act](ModalDialog& dialog) {
        const std::unique_ptr<MessageBoxView> view = dialog.messageBox();
        act(*view);
    });
    return *this;
}

ModalAnswers& ModalAnswers::saveAs(std::string fileName) {
    return onSaveDialog([fileName](SaveDialogView& dialog) {
        dialog.typeFileName(utf8FromCp1251(fileName));
        dialog.confirm();
    });
}

ModalAnswers& ModalAnswers::cancelSave(std::function<void(std::string_view)> check) {
    return onSaveDialog([check](SaveDialogView& dialog) {
        if (check) check(cp1251FromUtf8(dialog.title()));
        dialog.cancel();
    });
}

ModalAnswers& ModalAnswers::answerMessageBox(
    std::function<void(std::string_view, std::string_view)> check, bool yes) {
    return onMessageBox([check, yes](MessageBoxView& box) {
        if (check) check(cp1251FromUtf8(box.title()), cp1251FromUtf8(box.text()));
        using Button = MessageBoxView::Button;
        Button button = yes ? Button::yes : Button::no;
        if (!box.hasButton(button)) button = Button::ok;
        ASSERT_TRUE(box.hasButton(button)) << "the box has no button to answer it with";
        box.press(button);
    });
}

}  // namespace gui
