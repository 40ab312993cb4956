// The browser backend's factories (platform/common/Backend.h): every driver the
// common code makes on this backend.
#include "platform/common/Backend.h"

#include <cstdlib>

#include "platform/Application.h"
#include "platform/web/ApplicationDriver.h"
#include "platform/web/Controls.h"
#include "platform/web/Dialogs.h"
#include "platform/web/Dom.h"
#include "platform/web/FormDriver.h"
#include "platform/web/Services.h"

namespace platform::web {

std::string takeString(char* text) {
    if (text == nullptr) return {};
    std::string taken(text);
    std::free(text);
    return taken;
}

namespace {

// The loop of the common code on the page's event queue (Events.h).
class QueueLoop : public EventLoop {
public:
    void run() override { loop_.run(); }
    void quit() override { loop_.quit(); }

private:
    WebEventLoop loop_;
};

}  // namespace

}  // namespace platform::web

namespace platform::backend {

// --- The session

std::unique_ptr<ApplicationDriver> newApplicationDriver(Application&) {
    Toolkit::ensure();
    return std::make_unique<web::WebApplicationDriver>();
}

// --- Message loops

std::unique_ptr<EventLoop> newEventLoop() { return std::make_unique<web::QueueLoop>(); }

// --- Timers

std::unique_ptr<Timer::Native> newTimerNative(Timer& owner) {
    return std::make_unique<web::WebTimer>(owner);
}

// --- Controls

ControlDriver* newPanelDriver(Control& self) { return new web::WebPanelDriver(self); }

// --- Forms

FormDriver* newFormDriver(Control& self) { return new web::WebFormDriver(self); }

// --- Labels

LabelDriver* newLabelDriver(Control& self) { return new web::WebLabelDriver(self); }

// --- Edits

EditDriver* newEditDriver(Control& self, bool readOnly, std::uint8_t alignment) {
    return new web::WebEditDriver(self, readOnly, alignment);
}

// --- Buttons

ButtonDriver* newButtonDriver(Control& self) { return new web::WebButtonDriver(self); }

// --- Paint boxes

PaintBoxDriver* newPaintBoxDriver(Control& self) { return new web::WebPaintBoxDriver(self); }

// --- Tooltips

std::unique_ptr<ToolTipDriver> newToolTipDriver(Control&) {
    return std::make_unique<web::WebToolTipDriver>();
}

// --- Save dialogs: modal to the whole page, as every dialog of the page

std::unique_ptr<SaveDialogDriver> newSaveDialogDriver(Control* owner) {
    return std::make_unique<web::WebSaveDialogDriver>(owner);
}

// --- Message boxes

std::unique_ptr<MessageBoxDriver> newMessageBoxDriver() {
    return std::make_unique<web::WebMessageBoxDriver>();
}

// --- Services

std::unique_ptr<SystemDriver> newSystemDriver() { return std::make_unique<web::WebSystemDriver>(); }

std::unique_ptr<SettingsDriver> newSettingsDriver() {
    return std::make_unique<web::WebSettingsDriver>();
}

}  // namespace platform::backend
