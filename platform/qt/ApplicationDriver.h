// The Qt driver of the application object: the program's icon, the toolkit's modal
// dialogs and the watch for termination signals.
#pragma once

#include <QSocketNotifier>
#include <memory>

#include "os/TerminationSignals.h"
#include "platform/Application.h"
#include "platform/common/ApplicationDriver.h"

namespace platform::qt {

class QtApplicationDriver : public ApplicationDriver {
public:
    explicit QtApplicationDriver(Application& application);

    void setIcon(IconHandle icon) override;
    void cancelToolkitDialogs() override;

private:
    os::TerminationSignals signals_;
    std::unique_ptr<QSocketNotifier> notifier_;  // goes before the signals' descriptor
};

}  // namespace platform::qt
