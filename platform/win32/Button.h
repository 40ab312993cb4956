// The Win32 driver of a push button, on the system's BUTTON control.
#pragma once

#include "platform/common/ButtonDriver.h"
#include "platform/win32/WindowDriver.h"

namespace platform::win32 {

class Win32ButtonDriver : public WindowDriver, public ButtonDriver {
public:
    explicit Win32ButtonDriver(Control& control);

    void command(WORD code) override;

    std::string caption() const override;
    void setCaption(std::string_view caption) override;
    void showDefault(bool isDefault) override;
    void setMultiLine(bool multiLine) override;

protected:
    DWORD styleMask() const override { return BS_FLAT; }

private:
    void setTypeBits(DWORD bits, DWORD mask);
};

}  // namespace platform::win32
