// What a backend implements for a static text control, beyond a control's.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/common/ControlDriver.h"

namespace platform {

class LabelDriver : public virtual ControlDriver {
public:
    virtual std::string text() const = 0;  // code page 1251
    virtual void setText(std::string_view text) = 0;
    // 0 left, 1 right, 2 centred; wrapping at blanks from then on.
    virtual void setAlignment(std::uint8_t alignment) = 0;
    // The size of the text on one line in the control's font.
    virtual Point textExtent(std::string_view text) const = 0;
    virtual bool italic() const = 0;
    // A new text is in place with the size it brings: the system may tell others
    // (screen readers) about it.
    virtual void textSettled() = 0;
};

}  // namespace platform
