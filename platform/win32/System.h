// The system's facts as Win32 gives them: the screen in the program's logical pixels
// and the system colours (GetSysColor, looked up each time they are used).
#pragma once

#include "platform/common/SystemDriver.h"

namespace platform::win32 {

class Win32SystemDriver final : public SystemDriver {
public:
    std::int32_t screenWidth() const override;
    std::int32_t screenHeight() const override;
    std::int32_t screenDpi() const override;
    std::uint32_t systemColor(std::uint32_t index) const override;
};

}  // namespace platform::win32
