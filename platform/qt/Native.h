// The Qt side of a control: owns the widget, filters its events into the control's
// notifications and messages, and applies the control's settings to the widget.
// Subclasses for other kinds of control (edit, label, button, paint box) override
// the apply functions where their widget shows a setting differently.
#pragma once

#include <QColor>
#include <QEvent>
#include <QFont>
#include <QIcon>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Control.h"
#include "platform/Form.h"

namespace platform {

class Control::Native : public QObject {
public:
    // Takes ownership of the widget and installs the event filter on it.
    Native(Control& owner, QWidget* widget);
    ~Native() override;

    Control& owner;
    QWidget* widget() const { return widget_; }

    // Settings as the widget shows them. The base versions suit a plain widget.
    virtual void applyBackground();
    virtual void applyFont();
    virtual void applyStyles();
    virtual void applyTransparent();

    // Outer geometry in the parent's client area (forms: on the screen).
    virtual QRect outerGeometry() const;
    virtual void setOuterGeometry(const QRect& rect);
    virtual QSize clientSize() const;

    // The layer's own processing of a message after the hook left it unhandled.
    virtual void defaultMessage(Message& message, std::intptr_t& result);

    // Delivers a message: the hook first, then defaultMessage.
    std::intptr_t deliver(Message& message);

    bool eventFilter(QObject* watched, QEvent* event) override;

protected:
    // True while the owner is being destroyed: its events are no news any more.
    bool ownerDestroying() const { return owner.destroying_; }

    // Events of the widget itself, after the common handling; answer true to stop
    // the widget from seeing the event.
    virtual bool widgetEvent(QEvent* event);

    void customEvent(QEvent* event) override;

private:
    bool keyEvent(QKeyEvent* event);
    bool mouseEvent(QEvent* event);
    void geometryChanged(QEvent* event);

    QPointer<QWidget> widget_;
    QSize lastSize_;
    bool sizeKnown_ = false;
};

// Text at the toolkit edge: the system's text is code page 1251 bytes.
QString fromCp1251(std::string_view text);
std::string toCp1251(const QString& text);

// A colour of the system (0x00BBGGRR or a system colour) as a QColor.
QColor toQColor(std::uint32_t color);

// A control's font description on top of a base font.
QFont toQFont(const FontDesc& desc, const QFont& base);

// The event type of posted messages.
QEvent::Type postedMessageEvent();

// Icons known to the layer by handle.
IconHandle registerIcon(const QIcon& icon);
QIcon iconFromHandle(IconHandle icon);

}  // namespace platform
