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

#include "platform/qt/Accessibility.h"
#include "platform/qt/Edges.h"
#include "platform/qt/Native.h"

namespace platform {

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

class LabelNative : public Control::Native {
public:
    using Native::Native;
    void applyStyles() override { applyEdges(static_cast<QFrame*>(widget()), owner.exStyle()); }
};

Control::Native* makeLabelNative(Control& self) {
    QWidget* parentWidget = self.parent() != nullptr ? self.parent()->native().widget() : nullptr;
    auto* label = new LabelWidget(self, parentWidget);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(false);
    label->setIndent(0);
    label->setMargin(0);
    label->setFocusPolicy(Qt::NoFocus);
    return new LabelNative(self, label);
}

QLabel* labelOf(const Control& control) { return static_cast<QLabel*>(control.native().widget()); }

}  // namespace

Label::Label(Control* parent) : Control(parent, &makeLabelNative) {}

std::string Label::text() const { return toCp1251(labelOf(*this)->text()); }

void Label::setText(std::string_view text) {
    labelOf(*this)->setText(fromCp1251(text));
    if (autoSize_) fitToText();
    labelTextChanged(*this);
}

void Label::setAlignment(std::uint8_t alignment) {
    alignment_ = alignment <= 2 ? alignment : 0;
    Qt::Alignment horizontal = Qt::AlignLeft;
    if (alignment_ == 1) horizontal = Qt::AlignRight;
    if (alignment_ == 2) horizontal = Qt::AlignHCenter;
    QLabel* label = labelOf(*this);
    label->setAlignment(horizontal | Qt::AlignTop);
    label->setWordWrap(true);
}

void Label::setAutoSize(bool autoSize) {
    autoSize_ = autoSize;
    if (autoSize_) fitToText();
}

Point Label::textExtent(std::string_view text) const {
    const QFontMetrics metrics(labelOf(*this)->font());
    return Point{metrics.horizontalAdvance(fromCp1251(text)), metrics.height()};
}

void Label::fitToText() {
    const QLabel* label = labelOf(*this);
    Point extent = textExtent(text());
    // An italic text leans out of its advance width; Windows gives it one blank more.
    if (label->font().italic())
        extent.x += QFontMetrics(label->font()).horizontalAdvance(QChar(' '));
    setSize(extent.x + 1, extent.y + 1);
}

}  // namespace platform
