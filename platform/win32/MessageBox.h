// The message box on MessageBoxW.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "platform/common/MessageBoxDriver.h"

namespace platform::win32 {

// The text with each LF as the CR LF that the system's boxes break lines at.
std::wstring boxText(std::wstring_view text);

class Win32MessageBoxDriver : public MessageBoxDriver {
public:
    bool setOwner(Control& owner) override;
    void run(std::string_view text, std::string_view caption, MessageIcon icon) override;

private:
    HWND parent_ = nullptr;
};

}  // namespace platform::win32
