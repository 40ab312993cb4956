// How a key event of Qt reaches a control. The filter stops Qt's event, offers the
// key and its characters to the control's filters (ControlEvents::filterKey) and
// then sends the widget a copy with what the filters left. The copy must reach the
// widget unfiltered, and Qt asks the widget a shortcut-override question before it
// delivers a key press the program sends: both are answered here.
#pragma once

#include <QKeyEvent>
#include <QWidget>

#include "platform/Control.h"

namespace platform::qt {

// Handles a key press or release that reached the filter of the control's widget.
// Answers true when Qt should stop the event.
bool filterKeyEvent(Control& owner, QWidget* widget, QKeyEvent* event);

// Answers the shortcut-override question for a copy this protocol is sending, so
// the widget's shortcut checks do not run a second time for the same key. True
// when the question was the copy's and is answered.
bool answerCopysShortcutOverride(const QObject* watched, QEvent* event);

}  // namespace platform::qt
