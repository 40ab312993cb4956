// A form as a window on the page: a frame with a caption (icon, title, close
// button) around the client area, placed on the page at its screen position (the
// page is the screen), raised when it is activated.
#pragma once

#include <string>

#include "platform/Form.h"
#include "platform/common/FormDriver.h"
#include "platform/web/ElementDriver.h"

namespace platform::web {

class WebFormDriver : public ElementDriver, public FormDriver {
public:
    explicit WebFormDriver(Control& control);

    bool isWindow() const override { return true; }
    void setOuterGeometry(const Rect& rect) override;
    void applyBackground() override;
    void applyTransparent() override;
    void applyStyles() override;
    void setVisible(bool visible) override;
    void focus(FocusReason reason) override;
    bool hasFocus() const override;

    std::string caption() const override { return caption_; }
    void setCaption(std::string_view caption) override;
    void setIcon(IconHandle icon) override;
    Margins frame() const override;
    std::uint8_t windowState() const override { return state_; }
    void setWindowState(std::uint8_t state) override;
    void setOpacity(std::uint8_t alpha) override;
    void applyLimits(const MinMaxInfo& info) override;
    void setModality(Modality modality) override;
    void startSystemMove() override;
    void raiseModalDialog() override;

    void pageEvent(const PageEvent& event) override;

protected:
    Margins clientMargins() const override { return frame(); }

private:
    Form& form() const { return static_cast<Form&>(owner); }
    bool resizable() const { return (owner.style() & ws::thickFrame) != 0; }
    bool hasCaption() const { return (owner.style() & ws::caption) == ws::caption; }
    void userResize(std::int32_t width, std::int32_t height);
    void userMove(std::int32_t x, std::int32_t y);
    void showCaptionOnPage();

    std::string caption_;  // code page 1251
    std::uint8_t state_ = 0;
    Rect normal_;  // the place and size before maximising
    Point minSize_{0, 0};
    Point maxSize_{noSizeLimit, noSizeLimit};
};

// The page's address of an icon (Application.cpp keeps them); empty for none.
std::string iconUrl(IconHandle icon);

}  // namespace platform::web
