// A push button. Its caption may wrap onto several lines; it reports clicks; it
// can be the default button of its window, drawn as such, which Enter clicks when
// the control that has the focus lets the key through.
#pragma once

#include <string>
#include <string_view>

#include "platform/Control.h"

namespace platform {

class ButtonDriver;

class Button : public Control {
public:
    Button(Control* parent, std::string_view caption);

    std::string caption() const;  // code page 1251; "&" marks the next letter
    void setCaption(std::string_view caption);

    bool isDefault() const { return default_; }
    void setDefault(bool isDefault);

    // When on, a caption that does not fit on one line wraps at blanks.
    bool multiLine() const { return multiLine_; }
    void setMultiLine(bool multiLine);

    NotifyHandler onClick;

private:
    bool default_ = false;
    bool multiLine_ = false;
    ButtonDriver& driver_;
};

}  // namespace platform
