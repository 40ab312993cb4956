// Reach from a control to its widget, for the layer's own subclasses and for the
// Qt-only tests and the Qt test driver. Elements never include this.
#pragma once

#include <QWidget>

#include "platform/Control.h"
#include "platform/qt/WidgetDriver.h"

namespace platform::qt {

inline QWidget* widgetOf(const Control& control) { return widgetOfDriver(control); }
inline QWidget* widgetOf(const Control* control) {
    return control != nullptr ? widgetOfDriver(*control) : nullptr;
}

}  // namespace platform::qt
