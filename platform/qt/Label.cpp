// The static text control on a QLabel. QLabel would centre its text vertically,
// indent it inside a frame and read "<b>" as rich text; a Windows static control
// shows plain text from its top-left corner, so the label is set up that way. It
// draws the three-dimensional edges but no single-line border (Edges.h). A
// click is a left-button press and release over the label, reported after the
// mouse notifications of the release.
#include "platform/qt/Label.h"

#include <QFontMetrics>
#include <QMouseEvent>

#include "platform/Label.h"
#include "platform/qt/Accessibility.h"
#include "platform/qt/Edges.h"

namespace platform::qt {

namespace {

class LabelWidget : public QLabel {
public:
    LabelWidget(Control& owner, QWidget* parent) : QLabel(parent), owner_(owner) {}

protected:
    void mousePressEvent(QMouseEvent* event) override { press(event); }
    void mouseDoubleClickEvent(QMouseEvent* event) override { press(event); }

    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() != Qt::LeftButton) {
            QLabel::mouseReleaseEvent(event);
            return;
        }
        event->accept();
        if (!pressed_) return;
        pressed_ = false;
        if (!rect().contains(event->position().toPoint())) return;
        auto& label = static_cast<Label&>(owner_);
        label.onClick(&label);
    }

private:
    void press(QMouseEvent* event) {
        if (event->button() != Qt::LeftButton) {
            QLabel::mousePressEvent(event);
            return;
        }
        pressed_ = true;
        event->accept();
    }

    Control& owner_;
    bool pressed_ = false;
};

// A QLabel shows its text the way a Windows static control does.
QLabel* staticLabel(Control& owner) {
    auto* label = new LabelWidget(owner, parentWidgetOf(owner));
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(false);
    label->setIndent(0);
    label->setMargin(0);
    label->setFocusPolicy(Qt::NoFocus);
    return label;
}

}  // namespace

QtLabelDriver::QtLabelDriver(Control& control) : WidgetDriver(control, staticLabel(control)) {}

void QtLabelDriver::applyStyles() { applyEdges(label(), owner.exStyle()); }

std::string QtLabelDriver::text() const { return toCp1251(label()->text()); }

void QtLabelDriver::setText(std::string_view text) { label()->setText(fromCp1251(text)); }

void QtLabelDriver::setAlignment(std::uint8_t alignment) {
    Qt::Alignment horizontal = Qt::AlignLeft;
    if (alignment == 1) horizontal = Qt::AlignRight;
    if (alignment == 2) horizontal = Qt::AlignHCenter;
    label()->setAlignment(horizontal | Qt::AlignTop);
    label()->setWordWrap(true);
}

Point QtLabelDriver::textExtent(std::string_view text) const {
    const QFontMetrics metrics(label()->font());
    return Point{metrics.horizontalAdvance(fromCp1251(text)), metrics.height()};
}

bool QtLabelDriver::italic() const { return label()->font().italic(); }

void QtLabelDriver::textSettled() { labelTextChanged(static_cast<const Label&>(owner)); }

}  // namespace platform::qt
