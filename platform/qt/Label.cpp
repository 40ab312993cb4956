// The static text control on a QLabel. QLabel would centre its text vertically,
// indent it inside a frame and read "<b>" as rich text; a Windows static control
// shows plain text from its top-left corner, so the label is set up that way. It
// draws the three-dimensional edges but no single-line border (Edges.h). A
// click is a left-button press and release over the label, reported after the
// mouse notifications of the release.
#include "platform/Label.h"

#include <QFontMetrics>
#include <QLabel>
#include <QMouseEvent>

#include "platform/common/Backend.h"
#include "platform/common/LabelDriver.h"
#include "platform/qt/Accessibility.h"
#include "platform/qt/Edges.h"
#include "platform/qt/WidgetDriver.h"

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

class QtLabelDriver : public WidgetDriver, public LabelDriver {
public:
    QtLabelDriver(Control& control, QLabel* label) : WidgetDriver(control, label) {}

    QLabel* label() const { return static_cast<QLabel*>(widget()); }

    void applyStyles() override { applyEdges(label(), owner.exStyle()); }

    std::string text() const override { return toCp1251(label()->text()); }
    void setText(std::string_view text) override { label()->setText(fromCp1251(text)); }

    void setAlignment(std::uint8_t alignment) override {
        Qt::Alignment horizontal = Qt::AlignLeft;
        if (alignment == 1) horizontal = Qt::AlignRight;
        if (alignment == 2) horizontal = Qt::AlignHCenter;
        label()->setAlignment(horizontal | Qt::AlignTop);
        label()->setWordWrap(true);
    }

    Point textExtent(std::string_view text) const override {
        const QFontMetrics metrics(label()->font());
        return Point{metrics.horizontalAdvance(fromCp1251(text)), metrics.height()};
    }

    bool italic() const override { return label()->font().italic(); }

    void textSettled() override { labelTextChanged(static_cast<const Label&>(owner)); }
};

}  // namespace

}  // namespace platform::qt

namespace platform::backend {

LabelDriver* newLabelDriver(Control& self) {
    auto* label = new qt::LabelWidget(self, qt::parentWidgetOf(self));
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(false);
    label->setIndent(0);
    label->setMargin(0);
    label->setFocusPolicy(Qt::NoFocus);
    return new qt::QtLabelDriver(self, label);
}

}  // namespace platform::backend
