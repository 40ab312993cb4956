// A static text control. It shows its text as it is ("&" is an ordinary
// character), aligned left, right or centred, and reports clicks. Until an
// alignment is set it shows the text on one line; from then on a text wider than
// the control wraps at blanks, and a single word that is still too wide is cut at
// the edge. With auto size on, the control takes the size of its text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Control.h"
#include "platform/Message.h"

namespace platform {

class LabelDriver;

class Label : public Control {
public:
    explicit Label(Control* parent);

    std::string text() const;  // code page 1251
    void setText(std::string_view text);

    // 0 left, 1 right, 2 centred; other values align left. The first call turns
    // wrapping at blanks on.
    std::uint8_t alignment() const { return alignment_; }
    void setAlignment(std::uint8_t alignment);

    // When on, the size follows the text: at once and after every text change,
    // the width and height of the text on one line in the current font, plus one
    // pixel each; an italic font adds the width of one blank. Sizes go through the
    // message hook's negotiation like every size change.
    bool autoSize() const { return autoSize_; }
    void setAutoSize(bool autoSize);

    // The size of the text on one line in the control's current font.
    Point textExtent(std::string_view text) const;

    // A left-button click: released over the control after it was pressed there.
    NotifyHandler onClick;

private:
    void fitToText();

    std::uint8_t alignment_ = 0;
    bool autoSize_ = false;
    LabelDriver& driver_;
};

}  // namespace platform
