// The tooltip's popup on Qt: a QLabel window of the tooltip kind (ToolTip.cpp says
// why it is not QToolTip).
#pragma once

#include <QPointer>

#include "platform/common/ToolTipDriver.h"

class QLabel;

namespace platform::qt {

class QtToolTipDriver : public ToolTipDriver {
public:
    QtToolTipDriver() = default;
    ~QtToolTipDriver() override;
    QtToolTipDriver(const QtToolTipDriver&) = delete;
    QtToolTipDriver& operator=(const QtToolTipDriver&) = delete;

    void setLook(const ToolTipLook& look) override;
    void show(Point point, bool underPointer) override;
    void moveTo(Point point) override;
    void hide() override;
    bool showing() const override;

private:
    // Gives the label the look and the size it needs.
    void layOut();

    ToolTipLook look_;
    QPointer<QLabel> popup_;
};

}  // namespace platform::qt
