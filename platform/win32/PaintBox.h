// The Win32 driver of an owner-painted control, on a window of the layer's panel
// class.
#pragma once

#include "platform/common/PaintBoxDriver.h"
#include "platform/win32/WindowDriver.h"

namespace platform::win32 {

class Win32PaintBoxDriver : public WindowDriver, public PaintBoxDriver {
public:
    explicit Win32PaintBoxDriver(Control& control);

    void invalidate() override;

protected:
    LRESULT message(UINT kind, WPARAM wParam, LPARAM lParam) override;
    DWORD styleMask() const override { return 0; }

private:
    // The owner's drawing on the device context; the control may be gone after it.
    void paintOn(HDC dc);
};

}  // namespace platform::win32
