// The owner-painted control on a QFrame: the frame draws the edges the extended
// window style asks for (no single-line border, Edges.h), Qt fills the background
// unless the control is transparent, and the owner paints the client area through
// a canvas clipped to it.
#include "platform/qt/PaintBox.h"

#include <QFrame>
#include <QPainter>

#include "platform/PaintBox.h"
#include "platform/common/ControlEvents.h"
#include "platform/qt/Canvas.h"
#include "platform/qt/Edges.h"

namespace platform::qt {

namespace {

class PaintBoxWidget : public QFrame {
public:
    PaintBoxWidget(Control& owner, QWidget* parent) : QFrame(parent), owner_(owner) {
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        QFrame::paintEvent(event);
        auto& box = static_cast<PaintBox&>(owner_);
        if (!box.onPaint) return;
        QPainter painter(this);
        const QRect client = contentsRect();
        painter.setClipRect(client);
        painter.translate(client.topLeft());
        QtCanvasDriver surface(painter);
        ControlEvents::paint(box, surface);
    }

private:
    Control& owner_;
};

}  // namespace

QtPaintBoxDriver::QtPaintBoxDriver(Control& control)
    : WidgetDriver(control, new PaintBoxWidget(control, parentWidgetOf(control))) {}

void QtPaintBoxDriver::applyStyles() { applyEdges(static_cast<QFrame*>(widget()), owner.exStyle()); }

void QtPaintBoxDriver::invalidate() {
    if (QWidget* w = widget()) w->update();
}

}  // namespace platform::qt
