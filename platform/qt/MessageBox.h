// The message box on a QMessageBox.
#pragma once

#include <QPointer>

#include "platform/common/MessageBoxDriver.h"

class QWidget;

namespace platform::qt {

class QtMessageBoxDriver : public MessageBoxDriver {
public:
    bool setOwner(Control& owner) override;
    void run(std::string_view text, std::string_view caption, MessageIcon icon) override;

private:
    QPointer<QWidget> parent_;
};

}  // namespace platform::qt
