// The Qt backend's factories, in one place: a driver that the backend lacks does
// not link.
#include "platform/common/Backend.h"

#include <memory>

#include "platform/qt/MessageBox.h"
#include "platform/qt/SaveDialog.h"
#include "platform/qt/Settings.h"
#include "platform/qt/System.h"
#include "platform/qt/ToolTip.h"

namespace platform::backend {

// Services

std::unique_ptr<SystemDriver> newSystemDriver() {
    return std::make_unique<qt::QtSystemDriver>();
}

std::unique_ptr<SettingsDriver> newSettingsDriver() {
    return std::make_unique<qt::QtSettingsDriver>();
}

// Tooltips and dialogs

std::unique_ptr<ToolTipDriver> newToolTipDriver(Control&) {
    return std::make_unique<qt::QtToolTipDriver>();
}

std::unique_ptr<SaveDialogDriver> newSaveDialogDriver(Control* owner) {
    return std::make_unique<qt::QtSaveDialogDriver>(owner);
}

std::unique_ptr<MessageBoxDriver> newMessageBoxDriver() {
    return std::make_unique<qt::QtMessageBoxDriver>();
}

}  // namespace platform::backend
