// The Qt driver of a static text, on a QLabel set up as a Windows static control.
#pragma once

#include <QLabel>

#include "platform/common/LabelDriver.h"
#include "platform/qt/WidgetDriver.h"

namespace platform::qt {

class QtLabelDriver : public WidgetDriver, public LabelDriver {
public:
    explicit QtLabelDriver(Control& control);

    void applyStyles() override;

    std::string text() const override;
    void setText(std::string_view text) override;
    void setAlignment(std::uint8_t alignment) override;
    Point textExtent(std::string_view text) const override;
    bool italic() const override;
    void textSettled() override;

private:
    QLabel* label() const { return static_cast<QLabel*>(widget()); }
};

}  // namespace platform::qt
