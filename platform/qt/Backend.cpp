// The Qt backend's factories, in one place: a driver that the backend lacks does
// not link.
#include "platform/common/Backend.h"

#include <memory>

#include "platform/qt/Settings.h"
#include "platform/qt/System.h"

namespace platform {

// Services

std::unique_ptr<SystemDriver> backend::newSystemDriver() {
    return std::make_unique<qt::QtSystemDriver>();
}

std::unique_ptr<SettingsDriver> backend::newSettingsDriver() {
    return std::make_unique<qt::QtSettingsDriver>();
}

}  // namespace platform
