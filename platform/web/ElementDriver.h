// The browser driver of a control: one DOM element (dom.js makes it, "ct-<handle>"),
// placed at the control's logical pixels as CSS pixels inside its parent's client
// area. The driver keeps the geometry, visibility and enabled state itself, as the
// system would, so that no answer waits for the page's layout; what the page reports
// comes back through pageEvent, keyEvent and inputEvent (Events.h). The drivers of
// the other kinds (form, edit, label, button, paint box) derive from it.
#pragma once

#include "platform/Control.h"
#include "platform/common/ControlDriver.h"
#include "platform/common/ControlEvents.h"
#include "platform/web/Dom.h"
#include "platform/web/Events.h"

namespace platform::web {

class ElementDriver : public virtual ControlDriver, public EventTarget {
public:
    ElementDriver(Control& owner, ElementKind kind, bool readOnly = false,
                  std::uint8_t alignment = 0);
    ~ElementDriver() override;
    ElementDriver(const ElementDriver&) = delete;
    ElementDriver& operator=(const ElementDriver&) = delete;

    Control& owner;
    const int handle;

    bool isWindow() const override { return false; }
    Rect outerGeometry() const override { return rect_; }
    void setOuterGeometry(const Rect& rect) override;
    Size clientSize() const override;
    Point clientToScreen(Point point) const override;
    void applyBackground() override;
    void applyTransparent() override;
    void applyFont() override;
    void applyStyles() override;
    void applyCursor() override;
    bool enabled() const override { return enabled_; }
    bool enabledWithParents() const override;
    void setEnabled(bool enabled) override;
    bool hidden() const override { return hidden_; }
    void setVisible(bool visible) override;
    bool showsWith(const ControlDriver& window) const override;
    bool focusable() const override { return focusable_; }
    void setFocusable(bool focusable) override;
    bool hasFocus() const override;
    void focus(FocusReason reason) override;
    void grabMouse() override;
    void releaseMouse() override;
    void postMessage(const Message& message) override;

    void pageEvent(const PageEvent& event) override;
    int keyEvent(bool press, std::int32_t key, std::uint32_t shift, char32_t character) override;

protected:
    bool ownerDestroying() const { return ControlEvents::destroying(owner); }
    // The client area's offset inside the outer rectangle.
    virtual Margins clientMargins() const;
    // A click of the element (buttons, labels).
    virtual void clicked() {}
    // The element takes the key for something of its own (a button its Enter), so it
    // is not let through.
    virtual bool takesKey(std::int32_t key) const;
    // The filters changed what the key types: the element types it instead.
    virtual void typeInstead(const std::string& characters);
    // Sets a CSS property of the element (part 0) or its client area (part 1).
    void css(const char* name, const std::string& value, int part = 0) const;

    Rect rect_;
    bool hidden_ = true;

private:
    void mouseEvent(const PageEvent& event);

    bool enabled_ = true;
    bool focusable_ = false;
};

// The driver of a control (every driver of this backend is an ElementDriver).
ElementDriver& elementOf(const Control& control);

}  // namespace platform::web
