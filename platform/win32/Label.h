// The Win32 driver of a static text, on the system's STATIC control.
#pragma once

#include "platform/common/LabelDriver.h"
#include "platform/win32/WindowDriver.h"

namespace platform::win32 {

// Both bases are public, so the object can be held through either one. Getting from one base to
// the other takes a dynamic_cast, as ToolTip.cpp does to reach WindowDriver, because their
// addresses may differ.
class Win32LabelDriver : public WindowDriver, public LabelDriver {
public:
    // Explicit, so that a Control never turns into a driver by implicit conversion.
    explicit Win32LabelDriver(Control& control);

    std::string text() const override;
    void setText(std::string_view text) override;
    void setAlignment(std::uint8_t alignment) override;
    Point textExtent(std::string_view text) const override;
    bool italic() const override;
    void textSettled() override;

protected:
    LRESULT message(UINT kind, WPARAM wParam, LPARAM lParam) override;
    DWORD styleMask() const override { return 0; }

private:
    bool pressed_ = false;
};

}  // namespace platform::win32
