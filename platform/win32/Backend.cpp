// The Win32 backend's factories.
#include "platform/common/Backend.h"

#include "platform/win32/MessageBox.h"
#include "platform/win32/SaveDialog.h"
#include "platform/win32/ToolTip.h"

namespace platform::backend {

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
