// The Qt driver of a form, on a top-level QWidget.
#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

#include "platform/common/FormDriver.h"
#include "platform/qt/WidgetDriver.h"

namespace platform::qt {

// Turns a form's geometry, styles and limits into calls on its widget. Qt's events come back
// through eventFilter(), which corrects for frame changes and negotiates foreign resizes. Both
// paths start from agreedClient_ and update it.
class QtFormDriver : public WidgetDriver, public FormDriver {
public:
    explicit QtFormDriver(Control& control);

    Rect outerGeometry() const override;
    void setOuterGeometry(const Rect& rect) override;
    Size clientSize() const override;
    void applyBackground() override;
    void applyTransparent() override {}
    void applyStyles() override;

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

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Form& form() const { return static_cast<Form&>(owner); }
    // Without ws::thickFrame the widget is pinned with setFixedSize(), so a new size must replace
    // those limits first.
    bool resizable() const { return (owner.style() & ws::thickFrame) != 0; }
    QMargins frameMargins() const;
    void adjustToFrame();
    bool negotiateOwnResize();

    QSize agreedClient_;
    // Margins agreedClient_ was computed with; if they grow from 0 to 8 per side, a 400-wide
    // client becomes 384.
    QMargins frameUsed_;
    QRect negotiatedFrom_;
    // Keeps the driver's own resizes from being negotiated as user drags.
    bool applying_ = false;
    bool negotiating_ = false;
};

}  // namespace platform::qt
