// The Qt backend's factories.
#include "platform/common/Backend.h"

#include "platform/qt/MessageBox.h"
#include "platform/qt/SaveDialog.h"
#include "platform/qt/ToolTip.h"

namespace platform::backend {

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
