// The tooltip's popup on the common controls' tooltip control (ToolTip.cpp).
#pragma once

// windows.h comes before the headers that build on it.
// clang-format off
#include <windows.h>
#include <commctrl.h>
// clang-format on

#include <string>

#include "platform/Control.h"
#include "platform/common/ToolTipDriver.h"

namespace platform::win32 {

class Win32ToolTipDriver : public ToolTipDriver {
public:
    explicit Win32ToolTipDriver(Control& tool) : tool_(tool.weak()) {}
    ~Win32ToolTipDriver() override { destroy(); }
    Win32ToolTipDriver(const Win32ToolTipDriver&) = delete;
    Win32ToolTipDriver& operator=(const Win32ToolTipDriver&) = delete;

    void setLook(const ToolTipLook& look) override;
    void show(Point point, bool underPointer) override;
    void moveTo(Point point) override;
    void hide() override;
    bool showing() const override;

private:
    // Makes or updates the control with the whole look.
    void sync();
    // The tip's top left corner at the point, `deviceBelow` device pixels lower.
    void place(Point point, int deviceBelow);
    int toolDpi() const;
    TTTOOLINFOW toolInfo(HWND toolWindow);
    void applyFont(int dpi);
    void destroy();

    WeakControl tool_;
    ToolTipLook look_;
    HWND tip_ = nullptr;
    HFONT font_ = nullptr;
    std::wstring text_;
    bool balloon_ = false;
};

}  // namespace platform::win32
