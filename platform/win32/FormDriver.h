// The Win32 driver of a form, on a top-level window of the layer's form class.
#pragma once

#include <vector>

#include "platform/common/FormDriver.h"
#include "platform/win32/WindowDriver.h"

namespace platform::win32 {

// Drives a top-level window: the program's calls act on it directly, while messages from Windows
// arrive in message() and become calls on the form or the application. A state set while the
// window is hidden waits until it is shown.
class Win32FormDriver : public WindowDriver, public FormDriver {
public:
    explicit Win32FormDriver(Control& control);
    ~Win32FormDriver() override;

    bool isWindow() const override { return true; }
    void applyStyles() override;
    void setVisible(bool visible) override;

    std::string caption() const override;
    void setCaption(std::string_view caption) override;
    void setIcon(IconHandle icon) override;
    Margins frame() const override;
    std::uint8_t windowState() const override;
    void setWindowState(std::uint8_t state) override;
    void setOpacity(std::uint8_t alpha) override;
    void applyLimits(const MinMaxInfo& info) override;
    void setModality(Modality modality) override;
    void startSystemMove() override;
    void raiseModalDialog() override;

protected:
    LRESULT message(UINT kind, WPARAM wParam, LPARAM lParam) override;
    DWORD styleMask() const override;
    DWORD exStyleMask() const override;

private:
    // Lies outside the states 0 to 2, since 0 (normal) can itself be pending.
    static constexpr std::uint8_t noPendingState = 0xFF;

    Form& form() const { return static_cast<Form&>(owner); }
    bool resizable() const { return (owner.style() & ws::thickFrame) != 0; }
    // Clears the field before ShowWindow runs, so setVisible can spot a state set during the show.
    std::uint8_t takePendingState();
    int showCommand(std::uint8_t state) const;
    void moveToDpi(int dpi, const RECT& suggested);
    void answerSizeQuery(MINMAXINFO& system);
    void enableOthers();

    // Holds only windows setModality itself disabled, so enableOthers leaves those disabled
    // earlier as they were.
    std::vector<HWND> disabled_;
    // The control may be gone by reactivation, hence the IsWindow and IsChild checks.
    HWND lastFocus_ = nullptr;
    std::uint8_t pendingState_ = noPendingState;
};

}  // namespace platform::win32
