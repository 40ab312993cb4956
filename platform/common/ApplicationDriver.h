// What a backend implements for the application object: the program's icon on the
// system, the toolkit's own modal dialogs, and the watch for termination requests
// (it calls Application::closeForTermination when one comes).
#pragma once

#include "platform/Form.h"

namespace platform {

class ApplicationDriver {
public:
    virtual ~ApplicationDriver() = default;
    virtual void setIcon(IconHandle icon) = 0;
    // Cancels every open modal dialog of the toolkit (save dialog, message box),
    // innermost first, as if the user had cancelled it.
    virtual void cancelToolkitDialogs() = 0;
};

}  // namespace platform
