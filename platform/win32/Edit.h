// The Win32 driver of a single-line text field, on the system's EDIT control.
#pragma once

#include <string>

#include "platform/common/EditDriver.h"
#include "platform/win32/WindowDriver.h"

namespace platform::win32 {

class Win32EditDriver : public WindowDriver, public EditDriver {
public:
    Win32EditDriver(Control& control, bool readOnly, std::uint8_t alignment);

    void command(WORD code) override;
    void focus(FocusReason reason) override;

    std::string text() const override;
    void setText(std::string_view text) override;
    std::int32_t textLength() const override;
    TextSelection selection() const override;
    void setCaret(std::int32_t position) override;
    void setSelection(std::int32_t start, std::int32_t length) override;
    void setMaxLength(std::int32_t length) override;
    void setPassword(bool password) override;

protected:
    LRESULT message(UINT kind, WPARAM wParam, LPARAM lParam) override;
    DWORD styleMask() const override { return WS_BORDER; }
    // Made with WS_BORDER and no client edge, the control takes the border off its
    // frame and draws one of its own inside.
    DWORD lateStyleBits() const override { return WS_BORDER; }
    void keyDelivered(const std::int32_t& key, std::uint32_t shift) override;
    // Ctrl+A's character is no text to type.
    bool takesCharacter(char character) const override { return character != 1; }

private:
    void paste();

    int depth_ = 0;
    bool settingText_ = false;
    bool limitReached_ = false;
    std::wstring textAtLimit_;
};

}  // namespace platform::win32
