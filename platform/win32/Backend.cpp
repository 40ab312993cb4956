// The Win32 backend's factories (platform/common/Backend.h): every driver the common
// code makes on this backend.
#include "platform/common/Backend.h"

#include "platform/Application.h"
#include "platform/win32/ApplicationDriver.h"
#include "platform/win32/Button.h"
#include "platform/win32/Edit.h"
#include "platform/win32/EventLoop.h"
#include "platform/win32/FormDriver.h"
#include "platform/win32/Label.h"
#include "platform/win32/MessageBox.h"
#include "platform/win32/PaintBox.h"
#include "platform/win32/SaveDialog.h"
#include "platform/win32/Settings.h"
#include "platform/win32/System.h"
#include "platform/win32/Timer.h"
#include "platform/win32/ToolTip.h"
#include "platform/win32/WindowDriver.h"

namespace platform::backend {

// --- The session

std::unique_ptr<ApplicationDriver> newApplicationDriver(Application&) {
    // Must come first, so that an application object made without a Toolkit still finds the
    // session started: common controls initialised, window classes requested, and the DPI and
    // owner window sources set. Later calls return at once, as the session starts only once.
    Toolkit::ensure();
    return std::make_unique<win32::Win32ApplicationDriver>();
}

// --- Message loops

std::unique_ptr<EventLoop> newEventLoop() { return std::make_unique<win32::Win32EventLoop>(); }

// --- Timers

std::unique_ptr<Timer::Native> newTimerNative(Timer& owner) {
    // The timer's native side gets a reference to its owner, while the caller gets sole ownership
    // of the native side.
    return std::make_unique<win32::Win32Timer>(owner);
}

// --- Controls

ControlDriver* newPanelDriver(Control& self) { return new win32::Win32PanelDriver(self); }

// --- Forms

FormDriver* newFormDriver(Control& self) { return new win32::Win32FormDriver(self); }

// --- Labels

LabelDriver* newLabelDriver(Control& self) { return new win32::Win32LabelDriver(self); }

// --- Edits

EditDriver* newEditDriver(Control& self, bool readOnly, std::uint8_t alignment) {
    // Like the other control drivers here, it is returned as a raw pointer; nothing in this
    // function keeps or deletes it.
    return new win32::Win32EditDriver(self, readOnly, alignment);
}

// --- Buttons

ButtonDriver* newButtonDriver(Control& self) { return new win32::Win32ButtonDriver(self); }

// --- Paint boxes

PaintBoxDriver* newPaintBoxDriver(Control& self) { return new win32::Win32PaintBoxDriver(self); }

// --- Tooltips

std::unique_ptr<ToolTipDriver> newToolTipDriver(Control& tool) {
    return std::make_unique<win32::Win32ToolTipDriver>(tool);
}

// --- Save dialogs

std::unique_ptr<SaveDialogDriver> newSaveDialogDriver(Control* owner) {
    // The owner is handed on unchecked, so a null pointer reaches the driver's constructor as it
    // is.
    return std::make_unique<win32::Win32SaveDialogDriver>(owner);
}

// --- Message boxes

std::unique_ptr<MessageBoxDriver> newMessageBoxDriver() {
    return std::make_unique<win32::Win32MessageBoxDriver>();
}

// --- Services

std::unique_ptr<SystemDriver> newSystemDriver() {
    return std::make_unique<win32::Win32SystemDriver>();
}

// Does not itself call Toolkit::ensure, unlike newApplicationDriver, so code must not count on
// this call to start the session.
std::unique_ptr<SettingsDriver> newSettingsDriver() {
    return std::make_unique<win32::Win32SettingsDriver>();
}

}  // namespace platform::backend
