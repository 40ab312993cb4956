// The Qt backend's factories (platform/common/Backend.h): every driver the common
// code makes on this backend.
#include "platform/common/Backend.h"

#include <QFrame>

#include "platform/Application.h"
#include "platform/qt/ApplicationDriver.h"
#include "platform/qt/Button.h"
#include "platform/qt/Edit.h"
#include "platform/qt/EventLoop.h"
#include "platform/qt/FormDriver.h"
#include "platform/qt/Label.h"
#include "platform/qt/MessageBox.h"
#include "platform/qt/PaintBox.h"
#include "platform/qt/SaveDialog.h"
#include "platform/qt/Settings.h"
#include "platform/qt/System.h"
#include "platform/qt/Timer.h"
#include "platform/qt/ToolTip.h"
#include "platform/qt/WidgetDriver.h"

namespace platform::backend {

// --- The session

std::unique_ptr<ApplicationDriver> newApplicationDriver(Application& application) {
    // The driver's constructor may make a QSocketNotifier, which needs the QApplication's event
    // dispatcher, so the session has to exist first.
    Toolkit::ensure();
    // The driver's signal handler keeps a reference to the application object, which must
    // therefore outlive the driver.
    return std::make_unique<qt::QtApplicationDriver>(application);
}

// --- Message loops

std::unique_ptr<EventLoop> newEventLoop() { return std::make_unique<qt::QtEventLoop>(); }

// --- Timers

std::unique_ptr<Timer::Native> newTimerNative(Timer& owner) {
    // Timer's constructor calls this before native_ is set, so enabling the owner from here would
    // go through an empty pointer.
    return std::make_unique<qt::QtTimer>(owner);
}

// --- Controls

ControlDriver* newPanelDriver(Control& self) {
    // A QFrame rather than a bare QWidget, because the accessibility code names only QFrames as
    // groups of fields.
    auto* frame = new QFrame(qt::parentWidgetOf(self));
    // Keeps Tab and clicks from focusing the panel itself; setFocus from code still can.
    frame->setFocusPolicy(Qt::NoFocus);
    return new qt::WidgetDriver(self, frame);
}

// --- Forms

FormDriver* newFormDriver(Control& self) { return new qt::QtFormDriver(self); }

// --- Labels

LabelDriver* newLabelDriver(Control& self) { return new qt::QtLabelDriver(self); }

// --- Edits

EditDriver* newEditDriver(Control& self, bool readOnly, std::uint8_t alignment) {
    return new qt::QtEditDriver(self, readOnly, alignment);
}

// --- Buttons

ButtonDriver* newButtonDriver(Control& self) { return new qt::QtButtonDriver(self); }

// --- Paint boxes

PaintBoxDriver* newPaintBoxDriver(Control& self) { return new qt::QtPaintBoxDriver(self); }

// --- Tooltips

std::unique_ptr<ToolTipDriver> newToolTipDriver(Control&) {
    // The tool is not needed: ToolTip::showDue turns the pointer's place into screen coordinates
    // before it calls show.
    return std::make_unique<qt::QtToolTipDriver>();
}

// --- Save dialogs

std::unique_ptr<SaveDialogDriver> newSaveDialogDriver(Control* owner) {
    // The owner is passed on unchecked, so a null one reaches the driver's constructor.
    return std::make_unique<qt::QtSaveDialogDriver>(owner);
}

// --- Message boxes

std::unique_ptr<MessageBoxDriver> newMessageBoxDriver() {
    return std::make_unique<qt::QtMessageBoxDriver>();
}

// --- Services

std::unique_ptr<SystemDriver> newSystemDriver() {
    return std::make_unique<qt::QtSystemDriver>();
}

std::unique_ptr<SettingsDriver> newSettingsDriver() {
    // Nothing is cached here: a second call makes a second, separate driver.
    return std::make_unique<qt::QtSettingsDriver>();
}

}  // namespace platform::backend
