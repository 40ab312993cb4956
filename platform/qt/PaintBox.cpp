// The owner-painted control on a QFrame: the frame draws the edges the extended
// window style asks for (no single-line border, Edges.h), Qt fills the background
// unless the control is transparent, and the owner paints the client area through
// a canvas clipped to it.
#include "platform/PaintBox.h"

#include <QFrame>
#include <QPainter>

#include "platform/qt/CanvasNative.h"
#include "platform/qt/Edges.h"
#include "platform/qt/WidgetDriver.h"

namespace platform {

namespace {

class PaintBoxWidget : public QFrame {
public:
    PaintBoxWidget(Control& owner, QWidget* parent) : QFrame(parent), owner_(owner) {}

protected:
    void paintEvent(QPaintEvent* event) override {
        QFrame::paintEvent(event);
        auto& box = static_cast<PaintBox&>(owner_);
        if (!box.onPaint) return;
        QPainter painter(this);
        const QRect client = contentsRect();
        painter.setClipRect(client);
        painter.translate(client.topLeft());
        Canvas::Native native(painter, box.fillColor());
        Canvas canvas(native);
        box.onPaint(&box, canvas);
    }

private:
    Control& owner_;
};

class PaintBoxDriver : public qt::WidgetDriver {
public:
    using WidgetDriver::WidgetDriver;
    void applyStyles() override { applyEdges(static_cast<QFrame*>(widget()), owner.exStyle()); }
};

ControlDriver* makePaintBoxDriver(Control& self) {
    QWidget* parentWidget = qt::parentWidgetOf(self);
    auto* frame = new PaintBoxWidget(self, parentWidget);
    frame->setFocusPolicy(Qt::NoFocus);
    return new PaintBoxDriver(self, frame);
}

}  // namespace

PaintBox::PaintBox(Control* parent) : Control(parent, &makePaintBoxDriver) {}

void PaintBox::invalidate() {
    if (QWidget* widget = qt::widgetOfDriver(*this)) widget->update();
}

}  // namespace platform
