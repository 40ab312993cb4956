// The form's rules that are the same on every system: the size query before size
// changes, closing (the main form's close ends the program), the modal showing with
// its nested loop, and Tab navigation between the tab stops.
#include "platform/Form.h"

#include <algorithm>

#include "platform/Application.h"
#include "platform/System.h"
#include "platform/common/Backend.h"
#include "platform/common/FormDriver.h"
#include "platform/common/ModalShowing.h"

namespace platform {

std::uint32_t shownExStyle(const Form& form) {
    const Application* application = Application::instance();
    const bool noTaskbarEntry = application != nullptr && application->mainForm() == &form &&
                                (application->exStyle() & wsEx::toolWindow) != 0;
    return form.exStyle() | (noTaskbarEntry ? wsEx::toolWindow : 0);
}

Form::Form(Control* parent, std::string_view caption)
    : Control(parent, DriverFollows{}), driver_(attachDriver(backend::newFormDriver(*this))) {
    setStyle(ws::caption | ws::sysMenu | ws::thickFrame | ws::minimizeBox | ws::maximizeBox);
    setCaption(caption);
    if (parent == nullptr) {
        if (Application* application = Application::instance()) application->addForm(this);
    }
    createNative();
}

// A form may be deleted while its showModal still waits: the quit makes that loop return, and
// showModal then finds its weak reference empty. Clearing both links leaves no parent or child
// pointing here.
Form::~Form() {
    if (Application* application = Application::instance()) application->removeForm(this);
    if (modalLoop_ != nullptr) modalLoop_->quit();
    if (modalParent_ != nullptr && modalParent_->modalChild_ == this)
        modalParent_->modalChild_ = nullptr;
    if (modalChild_ != nullptr) modalChild_->modalParent_ = nullptr;
}

std::string Form::caption() const { return formDriver().caption(); }

void Form::setCaption(std::string_view caption) { formDriver().setCaption(caption); }

void Form::setIcon(IconHandle icon) {
    icon_ = icon;
    formDriver().setIcon(icon);
}

// The frame is added on both sides: with 8 pixels left and 8 right, a client width of 300 asks for
// 316.
void Form::setClientSize(std::int32_t width, std::int32_t height) {
    setSize(width + frameWidth(), height + frameHeight());
}

std::int32_t Form::frameWidth() const {
    const Margins m = formDriver().frame();
    return m.left + m.right;
}

std::int32_t Form::frameHeight() const {
    const Margins m = formDriver().frame();
    return m.top + m.bottom;
}

std::uint8_t Form::windowState() const { return formDriver().windowState(); }

void Form::setWindowState(std::uint8_t state) { formDriver().setWindowState(state); }

void Form::setAlphaBlend(std::uint8_t alpha) {
    alpha_ = alpha;
    formDriver().setOpacity(alpha);
}

// The limits start as defaults, and a receiver of the message may change them in place through the
// payload. Handling it may also delete the form, so the driver is used only while the weak
// reference holds.
void Form::updateSizeLimits() {
    MinMaxInfo info;
    info.maxSize = {screenWidth(), screenHeight()};
    info.minTrackSize = {0, 0};
    info.maxTrackSize = {noSizeLimit, noSizeLimit};
    Message message;
    message.kind = msg::getMinMaxInfo;
    message.payload = &info;
    const WeakControl alive = weak();
    sendMessage(message);
    if (alive) formDriver().applyLimits(info);
}

void Form::close(std::intptr_t lParam) { sendMessage(msg::close, 0, lParam); }

// Closing hides the form and does not delete it; for the main form terminate is called first.
void Form::defaultMessage(Message& message, std::intptr_t&) {
    if (message.kind == msg::close) {
        Application* application = Application::instance();
        if (application != nullptr && application->mainForm() == this) application->terminate();
        formDriver().setVisible(false);
    } else if (message.kind == msg::sysCommand && message.wParam == scDragMove) {
        formDriver().startSystemMove();
    }
}

// Returns what endModal was given, or 0 when the loop ended without it or the form was deleted
// meanwhile.
std::int32_t Form::showModal() {
    Form* parentForm = parent() != nullptr ? parent()->form() : nullptr;
    if (parentForm != nullptr) {
        parentForm->modalChild_ = this;
        modalParent_ = parentForm;
    }
    formDriver().setModality(parentForm != nullptr ? Modality::toParent : Modality::toApplication);
    setVisible(true);
    const std::unique_ptr<EventLoop> loop = backend::newEventLoop();
    modalLoop_ = loop.get();
    modalResult_ = 0;
    const WeakControl alive = weak();
    {
        // The showing ends with this block, so the parent form no longer counts as waiting when
        // the dialog is hidden below.
        const ModalShowing showing(parentForm != nullptr ? parentForm->handle() : 0, this);
        loop->run();
    }
    if (!alive) return 0;
    modalLoop_ = nullptr;
    // The parent's destructor may have cleared the link, and the parent may have another modal
    // child by now; only an entry still naming this form is emptied.
    if (modalParent_ != nullptr && modalParent_->modalChild_ == this)
        modalParent_->modalChild_ = nullptr;
    modalParent_ = nullptr;
    setVisible(false);
    formDriver().setModality(Modality::none);
    return modalResult_;
}

// Stores the result and stops the loop; showModal does the hiding after run returns. With no loop
// running the result is lost, as the next showModal resets it to 0.
void Form::endModal(std::int32_t result) {
    modalResult_ = result;
    if (modalLoop_ != nullptr) modalLoop_->quit();
}

void Form::focusNextTabStop(Control* from, bool forward) {
    const auto& list = tabList_;
    if (list.empty()) return;
    const auto count = static_cast<std::ptrdiff_t>(list.size());
    const auto found = std::find(list.begin(), list.end(), from);
    // A control not in the list starts just outside it, so forward tries entry 0 first and
    // backward the last.
    std::ptrdiff_t index = found != list.end() ? found - list.begin() : (forward ? -1 : count);
    // One round at most: a listed start control is tried last, and if no entry qualifies the focus
    // stays where it is.
    for (std::ptrdiff_t step = 0; step < count; ++step) {
        // Wraps at both ends: with 3 entries, forward from 2 gives 0 and backward from 0 gives (0
        // - 1 + 3) % 3 = 2. Adding count keeps the remainder from going negative.
        index = forward ? (index + 1) % count : (index - 1 + count) % count;
        Control* candidate = list[static_cast<std::size_t>(index)];
        const ControlDriver& driver = candidate->driver();
        if (candidate->tabStop() && candidate->focusable() && driver.enabledWithParents() &&
            driver.showsWith(formDriver())) {
            candidate->driver().focus(forward ? FocusReason::tab : FocusReason::backtab);
            return;
        }
    }
}

}  // namespace platform
