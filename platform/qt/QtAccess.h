// Reach from a control to its widget, for the layer's own subclasses and for tests
// that drive real widgets. Elements never include this.
#pragma once

#include <QWidget>

#include "platform/Control.h"
#include "platform/qt/Native.h"

namespace platform::qt {

inline QWidget* widgetOf(const Control& control) { return control.native().widget(); }
inline QWidget* widgetOf(const Control* control) {
    return control != nullptr ? control->native().widget() : nullptr;
}

}  // namespace platform::qt
