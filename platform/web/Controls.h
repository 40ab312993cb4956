// The drivers of the child controls on DOM elements: the panel (a <div>), the edit
// (an <input>), the label (a text element, announced when its text changes), the
// button (a <button>) and the paint box (a <canvas>, CanvasDriver.h draws on it).
#pragma once

#include <string>

#include "platform/common/ButtonDriver.h"
#include "platform/common/EditDriver.h"
#include "platform/common/LabelDriver.h"
#include "platform/common/PaintBoxDriver.h"
#include "platform/web/ElementDriver.h"

namespace platform::web {

class WebPanelDriver : public ElementDriver {
public:
    explicit WebPanelDriver(Control& control) : ElementDriver(control, ElementKind::panel) {}
};

// The text is not kept here: text() reads the input each time and converts it to code page 1251,
// so what the user typed is seen at once. The label and button drivers answer from a stored copy
// instead.
class WebEditDriver : public ElementDriver, public EditDriver {
public:
    WebEditDriver(Control& control, bool readOnly, std::uint8_t alignment);

    void applyStyles() override;
    void focus(FocusReason reason) override;
    std::string text() const override;
    void setText(std::string_view text) override;
    std::int32_t textLength() const override;
    TextSelection selection() const override;
    void setCaret(std::int32_t position) override;
    void setSelection(std::int32_t start, std::int32_t length) override;
    void setMaxLength(std::int32_t length) override;
    void setPassword(bool password) override;

    void inputEvent() override;

protected:
    // False for Enter and Escape makes ElementDriver::keyEvent queue the press as let through.
    bool takesKey(std::int32_t key) const override;
    // Bytes below 0x20 are dropped first; if nothing remains, the page is not called.
    void typeInstead(const std::string& characters) override;
};

class WebLabelDriver : public ElementDriver, public LabelDriver {
public:
    explicit WebLabelDriver(Control& control);

    std::string text() const override { return text_; }
    void setText(std::string_view text) override;
    // 0 is left, 1 right, 2 centre; a larger value falls back to left.
    void setAlignment(std::uint8_t alignment) override;
    Point textExtent(std::string_view text) const override;
    bool italic() const override;
    void textSettled() override;
    void applyStyles() override;

protected:
    Margins clientMargins() const override;
    void clicked() override;

private:
    // Holds the program's own bytes, so text() needs no conversion back from the page's UTF-8.
    std::string text_;  // code page 1251
};

class WebButtonDriver : public ElementDriver, public ButtonDriver {
public:
    explicit WebButtonDriver(Control& control);

    void applyStyles() override;
    std::string caption() const override { return caption_; }
    void setCaption(std::string_view caption) override;
    void showDefault(bool isDefault) override;
    void setMultiLine(bool multiLine) override;

protected:
    // No margins are taken off, so clientSize() equals the outer size.
    Margins clientMargins() const override { return Margins{}; }
    void clicked() override;
    bool takesKey(std::int32_t key) const override;

private:
    std::string caption_;  // code page 1251
};

class WebPaintBoxDriver : public ElementDriver, public PaintBoxDriver {
public:
    explicit WebPaintBoxDriver(Control& control);

    // The base call reports moves and resizes to handlers that may destroy the control, so the
    // repaint is requested only if it still lives.
    void setOuterGeometry(const Rect& rect) override;
    void applyBackground() override;
    void applyTransparent() override;
    void applyStyles() override;
    void setVisible(bool visible) override;
    void invalidate() override;

protected:
    Margins clientMargins() const override;

private:
    void paint();

    // Set by invalidate() and cleared as paint() begins. Three invalidations before the queued
    // task runs give one paint, while one made inside the paint handler queues another.
    bool paintWaiting_ = false;
};

}  // namespace platform::web
