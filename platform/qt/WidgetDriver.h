// The Qt driver of a control: owns the widget, shows the control's settings on it,
// and filters the widget's events into ControlEvents. The drivers of the other
// kinds (form, edit, label, button, paint box) derive from it and override what
// their widget shows differently.
#pragma once

#include <QEvent>
#include <QObject>
#include <QPalette>
#include <QPointer>
#include <QWidget>
#include <optional>

#include "platform/Control.h"
#include "platform/common/ControlDriver.h"
#include "platform/qt/Convert.h"

namespace platform::qt {

class WidgetDriver : public QObject, public virtual ControlDriver {
public:
    // Takes ownership of the widget and installs the event filter on it.
    WidgetDriver(Control& owner, QWidget* widget);
    ~WidgetDriver() override;

    Control& owner;
    QWidget* widget() const { return widget_; }

    bool isWindow() const override;
    void createWindow() override;
    Rect outerGeometry() const override;
    void setOuterGeometry(const Rect& rect) override;
    Size clientSize() const override;
    Point clientToScreen(Point point) const override;
    void applyBackground() override;
    void applyTransparent() override;
    void applyFont() override;
    void applyStyles() override;
    void applyCursor() override;
    bool enabled() const override;
    bool enabledWithParents() const override;
    void setEnabled(bool enabled) override;
    bool hidden() const override;
    void setVisible(bool visible) override;
    bool showsWith(const ControlDriver& window) const override;
    bool focusable() const override;
    void setFocusable(bool focusable) override;
    bool hasFocus() const override;
    void focus(FocusReason reason) override;
    void grabMouse() override;
    void releaseMouse() override;
    void postMessage(const Message& message) override;

    bool eventFilter(QObject* watched, QEvent* event) override;

protected:
    // True while the owner is being destroyed: its events are no news any more.
    bool ownerDestroying() const;
    // The control's colour as the widget's window colour and as the colour of `role`
    // (the field of an edit, the face of a button).
    void showColorAs(QPalette::ColorRole role);

    // Events of the widget itself, after the common handling; answer true to stop
    // the widget from seeing the event.
    virtual bool widgetEvent(QEvent* event);

    void customEvent(QEvent* event) override;

private:
    bool mouseEvent(QEvent* event);

    QPointer<QWidget> widget_;
    // The colours last put on the widget's palette: an element sets the colours its
    // control was made with once more, and a palette set on a widget costs every
    // child's palette too. Forgotten when the application's palette changes.
    std::optional<QColor> colorShown_;
    std::optional<QColor> textColorShown_;
};

// The widget of a control (every driver of this backend is a WidgetDriver).
QWidget* widgetOfDriver(const Control& control);
// The widget of a control's parent, the parent widget of a new control's widget.
QWidget* parentWidgetOf(const Control& self);

}  // namespace platform::qt
