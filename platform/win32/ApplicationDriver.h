// The Win32 driver of the application object: the program's icon on the forms that
// have none, and the cancelling of the system's modal dialogs.
#pragma once

#include "platform/common/ApplicationDriver.h"

namespace platform::win32 {

class Win32ApplicationDriver : public ApplicationDriver {
public:
    void setIcon(IconHandle icon) override;
    void cancelToolkitDialogs() override;
};

}  // namespace platform::win32
