// What a backend implements for the message box: the system's modal box with one
// OK button. Which window owns it, the line breaks and the modal bookkeeping are
// the common code's (platform/common/MessageBox.cpp).
#pragma once

#include <string_view>

#include "platform/Control.h"
#include "platform/MessageBox.h"

namespace platform {

class MessageBoxDriver {
public:
    virtual ~MessageBoxDriver() = default;

    // Makes the box modal to the top-level window of `owner`. False when that
    // control has no window on the system: the box then belongs to no window.
    virtual bool setOwner(Control& owner) = 0;
    // Shows the box and waits until it is closed. Texts are code page 1251; each
    // LF in `text` breaks the line, and nothing else does.
    virtual void run(std::string_view text, std::string_view caption, MessageIcon icon) = 0;
};

}  // namespace platform
