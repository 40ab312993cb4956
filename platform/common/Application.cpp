// The application object's rules that are the same on every system: its forms and
// main form, the owner window, the end-of-session question, the shut-down on a
// termination request, and the message loop. The backend's driver gives the icon to
// the system, cancels the toolkit's own dialogs and watches for termination requests.
#include "platform/Application.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/common/ApplicationDriver.h"
#include "platform/common/Backend.h"

namespace platform {

namespace {
Application* applicationObject = nullptr;
}  // namespace

Application* Application::instance() { return applicationObject; }

Application* Application::create() {
    if (applicationObject == nullptr) {
        Toolkit::ensure();
        applicationObject = new Application();
        applicationObject->driver_ = backend::newApplicationDriver(*applicationObject);
    }
    return applicationObject;
}

void Application::destroy() {
    Application* application = applicationObject;
    if (application == nullptr) return;
    application->driver_.reset();
    // Forms go in reverse order of creation, each with its controls.
    while (!application->forms_.empty()) delete application->forms_.back();
    applicationObject = nullptr;
    delete application;
}

Application::~Application() = default;

void Application::setIcon(IconHandle icon) {
    icon_ = icon;
    if (driver_) driver_->setIcon(icon);
}

void Application::setPosition(std::int32_t left, std::int32_t top) {
    left_ = left;
    top_ = top;
}

void Application::setExStyle(std::uint32_t exStyle) {
    exStyle_ = exStyle;
    if (mainForm_ != nullptr) mainForm_->driver().applyStyles();
}

void Application::setMainForm(Form* form) {
    mainForm_ = form;
    if (form != nullptr && (exStyle_ & wsEx::toolWindow) != 0) form->driver().applyStyles();
}

TWindowHandle Application::ownerWindow() const {
    if (lastFocused_ != nullptr) return lastFocused_->handle();
    return forms_.empty() ? 0 : forms_.front()->handle();
}

bool Application::queryEndSession() { return !onEndSessionQuery || onEndSessionQuery(); }

void Application::closeForTermination() {
    if (driver_) driver_->cancelToolkitDialogs();
    // Forms shown modally, innermost first, answer 0, as one that goes away does
    // (for a form that is not shown modally this changes nothing).
    for (Form* form : std::vector<Form*>(forms_)) {
        std::vector<Form*> chain;
        for (Form* modal = form; modal != nullptr; modal = modal->modalChild())
            chain.push_back(modal);
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->endModal(0);
    }
    if (Form* form = mainForm())
        form->close();
    else
        terminate();
}

void Application::run() {
    if (!terminated_) {
        const std::unique_ptr<EventLoop> loop = backend::newEventLoop();
        loop_ = loop.get();
        loop->run();
        loop_ = nullptr;
    }
    // The loop has ended: the windows go, and the object with them.
    destroy();
}

void Application::terminate() {
    terminated_ = true;
    if (loop_ != nullptr) loop_->quit();
}

void Application::addForm(Form* form) { forms_.push_back(form); }

void Application::removeForm(Form* form) {
    forms_.erase(std::remove(forms_.begin(), forms_.end(), form), forms_.end());
    if (mainForm_ == form) mainForm_ = nullptr;
    if (lastFocused_ == form) lastFocused_ = nullptr;
}

void Application::formFocused(Form* form) {
    // Every form tells its destructor's removeForm, so the pointer never dangles.
    if (form != nullptr) lastFocused_ = form;
}

}  // namespace platform
