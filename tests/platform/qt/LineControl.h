// A control whose widget is a line edit, made the way the layer's own subclasses
// make theirs: tests see in it what reached the widget after the filters.
#pragma once

#include <QLineEdit>

#include "platform/Control.h"
#include "platform/qt/QtAccess.h"
#include "platform/qt/WidgetDriver.h"

class LineControl : public platform::Control {
public:
    explicit LineControl(platform::Control* parent) : Control(parent, &make) {}
    QLineEdit* edit() const { return static_cast<QLineEdit*>(platform::qt::widgetOf(this)); }

private:
    static platform::ControlDriver* make(Control& self) {
        auto* edit = new QLineEdit(platform::qt::widgetOf(self.parent()));
        return new platform::qt::WidgetDriver(self, edit);
    }
};
