// The system's facts as Qt knows them: the primary screen, and the system colours
// looked up in the application palette each time they are used, so they follow a
// change of style or palette.
#pragma once

#include "platform/common/SystemDriver.h"

namespace platform::qt {

class QtSystemDriver final : public SystemDriver {
public:
    std::int32_t screenWidth() const override;
    std::int32_t screenHeight() const override;
    std::int32_t screenDpi() const override;
    std::uint32_t systemColor(std::uint32_t index) const override;
};

}  // namespace platform::qt
