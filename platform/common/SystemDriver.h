// What a backend implements for the facts of the system that its toolkit knows: the
// primary screen and the system colours. The program's path, its arguments and its
// command line come from the operating-system seam (os/), the same for every backend.
#pragma once

#include <cstdint>

namespace platform {

class SystemDriver {
public:
    virtual ~SystemDriver() = default;
    // The primary screen's full size in the program's pixels; 0 while there is none.
    virtual std::int32_t screenWidth() const = 0;
    virtual std::int32_t screenHeight() const = 0;
    // The vertical logical resolution in dots per inch; 0 while it is not known.
    virtual std::int32_t screenDpi() const = 0;
    // The system colour of index `index` (0 .. 255, as in 0xFF0000nn) as 0x00BBGGRR,
    // from the current palette; an unknown index gives the window background.
    virtual std::uint32_t systemColor(std::uint32_t index) const = 0;
};

}  // namespace platform
