// The Win32 backend's factories, in one place: a driver that the backend lacks does
// not link.
#include "platform/common/Backend.h"

#include <memory>

#include "platform/win32/Settings.h"
#include "platform/win32/System.h"

namespace platform {

// Services

std::unique_ptr<SystemDriver> backend::newSystemDriver() {
    return std::make_unique<win32::Win32SystemDriver>();
}

std::unique_ptr<SettingsDriver> backend::newSettingsDriver() {
    return std::make_unique<win32::Win32SettingsDriver>();
}

}  // namespace platform
