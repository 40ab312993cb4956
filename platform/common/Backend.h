// The backend's factories: each backend (platform/qt/, ...) defines these, and the
// common code makes every driver through them.
#pragma once

#include <memory>

#include "platform/Timer.h"
#include "platform/common/ControlDriver.h"
#include "platform/common/EventLoop.h"

namespace platform {

class Application;
class ApplicationDriver;
class Control;
class FormDriver;
class LabelDriver;

namespace backend {

// A plain child control that paints its background (a panel).
ControlDriver* newPanelDriver(Control& self);
FormDriver* newFormDriver(Control& self);
LabelDriver* newLabelDriver(Control& self);
std::unique_ptr<EventLoop> newEventLoop();
// The system's timer behind a Timer (platform/common/TimerNative.h).
std::unique_ptr<Timer::Native> newTimerNative(Timer& owner);
// Starts the toolkit when needed.
std::unique_ptr<ApplicationDriver> newApplicationDriver(Application& application);

}  // namespace backend
}  // namespace platform

// Services

namespace platform {

class MessageBoxDriver;
class SaveDialogDriver;
class SettingsDriver;
class SystemDriver;
class ToolTipDriver;

namespace backend {

// The screen's facts and the system colours (platform/System.h).
std::unique_ptr<SystemDriver> newSystemDriver();
// The position store (platform/Settings.h).
std::unique_ptr<SettingsDriver> newSettingsDriver();

// Tooltips and dialogs

// The popup of a tooltip for the tool (platform/common/ToolTipDriver.h).
std::unique_ptr<ToolTipDriver> newToolTipDriver(Control& tool);
// The save dialog, modal to the top-level window of `owner`; null for none.
std::unique_ptr<SaveDialogDriver> newSaveDialogDriver(Control* owner);
std::unique_ptr<MessageBoxDriver> newMessageBoxDriver();

}  // namespace backend
}  // namespace platform
