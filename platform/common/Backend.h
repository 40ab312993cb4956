// The backend's factories: what a backend (platform/qt/, platform/win32/, ...) must
// provide, all defined in its Backend.cpp. The common code makes every driver
// through them; a backend that leaves one out does not link. Each driver interface
// lists the rest of what the backend implements for its kind.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/Timer.h"
#include "platform/common/ControlDriver.h"
#include "platform/common/EventLoop.h"

namespace platform {

class Application;
class ApplicationDriver;
class ButtonDriver;
class Control;
class EditDriver;
class FormDriver;
class LabelDriver;
class MessageBoxDriver;
class PaintBoxDriver;
class SaveDialogDriver;
class SettingsDriver;
class SystemDriver;
class ToolTipDriver;

namespace backend {

// --- The session: starts the toolkit when needed (ApplicationDriver.h).
std::unique_ptr<ApplicationDriver> newApplicationDriver(Application& application);

// --- Message loops: the main loop and the nested loop of a modal form (EventLoop.h).
std::unique_ptr<EventLoop> newEventLoop();

// --- Timers: the system's timer behind a Timer (TimerNative.h).
std::unique_ptr<Timer::Native> newTimerNative(Timer& owner);

// --- Controls: a plain child control that paints its background, a panel
// (ControlDriver.h).
ControlDriver* newPanelDriver(Control& self);

// --- Forms: a top-level window (FormDriver.h).
FormDriver* newFormDriver(Control& self);

// --- Labels: a static text (LabelDriver.h).
LabelDriver* newLabelDriver(Control& self);

// --- Edits: a single-line text field (EditDriver.h). Read-only and the alignment
// (0 left, 1 right, 2 centred) are given when the field is made and stay.
EditDriver* newEditDriver(Control& self, bool readOnly, std::uint8_t alignment);

// --- Buttons: a push button (ButtonDriver.h).
ButtonDriver* newButtonDriver(Control& self);

// --- Paint boxes: an owner-painted control (PaintBoxDriver.h); its paints draw
// through a CanvasDriver (CanvasDriver.h) the backend makes for each.
PaintBoxDriver* newPaintBoxDriver(Control& self);

// --- Tooltips: the popup of a tooltip for the tool (ToolTipDriver.h); the common
// tier decides when it shows and hides.
std::unique_ptr<ToolTipDriver> newToolTipDriver(Control& tool);

// --- Save dialogs: modal to the top-level window of `owner`, null for none
// (SaveDialogDriver.h).
std::unique_ptr<SaveDialogDriver> newSaveDialogDriver(Control* owner);

// --- Message boxes (MessageBoxDriver.h).
std::unique_ptr<MessageBoxDriver> newMessageBoxDriver();

// --- Services: the screen's facts and the system colours (SystemDriver.h), and
// the position store (SettingsDriver.h).
std::unique_ptr<SystemDriver> newSystemDriver();
std::unique_ptr<SettingsDriver> newSettingsDriver();

}  // namespace backend
}  // namespace platform
