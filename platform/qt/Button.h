// The Qt driver of a push button, on a QPushButton that draws its own caption.
#pragma once

#include <QPushButton>

#include "platform/common/ButtonDriver.h"
#include "platform/qt/WidgetDriver.h"

namespace platform::qt {

class QtButtonDriver : public WidgetDriver, public ButtonDriver {
public:
    explicit QtButtonDriver(Control& control);

    void applyBackground() override;
    void applyTransparent() override {}
    void applyStyles() override;

    std::string caption() const override;
    void setCaption(std::string_view caption) override;
    void showDefault(bool isDefault) override;
    void setMultiLine(bool multiLine) override;

private:
    QPushButton* button() const { return static_cast<QPushButton*>(widget()); }
};

}  // namespace platform::qt
