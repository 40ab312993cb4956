// The Win32 backend's factories, in one place: a driver that the backend lacks does
// not link.
#include "platform/common/Backend.h"

#include <memory>

#include "platform/win32/MessageBox.h"
#include "platform/win32/SaveDialog.h"
#include "platform/win32/Settings.h"
#include "platform/win32/System.h"
#include "platform/win32/ToolTip.h"

namespace platform::backend {

// Services

std::unique_ptr<SystemDriver> newSystemDriver() {
    return std::make_unique<win32::Win32SystemDriver>();
}

std::unique_ptr<SettingsDriver> newSettingsDriver() {
    return std::make_unique<win32::Win32SettingsDriver>();
}

// Tooltips and dialogs

std::unique_ptr<ToolTipDriver> newToolTipDriver(Control& tool) {
    return std::make_unique<win32::Win32ToolTipDriver>(tool);
}

std::unique_ptr<SaveDialogDriver> newSaveDialogDriver(Control* owner) {
    return std::make_unique<win32::Win32SaveDialogDriver>(owner);
}

std::unique_ptr<MessageBoxDriver> newMessageBoxDriver() {
    return std::make_unique<win32::Win32MessageBoxDriver>();
}

}  // namespace platform::backend
