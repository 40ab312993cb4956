// The push button on a QPushButton. QPushButton draws its caption on one line, so
// the button draws its own caption, wrapped at blanks when it is multi-line, over
// the style's bevel, inside the three-dimensional edges of the extended window
// style. The bevel is the button's border: a single-line border is not added. The
// default button is QPushButton's, for its look; Enter's click is the rule of
// ControlEvents::keyLetThrough, and a focused default QPushButton takes Enter for
// its own click, so the key is no longer let through.
#include "platform/qt/Button.h"

#include <qdrawutil.h>

#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>

#include "platform/Button.h"

namespace platform::qt {

namespace {

class ButtonWidget : public QPushButton {
public:
    ButtonWidget(Control& owner, QWidget* parent) : QPushButton(parent), owner_(owner) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QStylePainter painter(this);
        QStyleOptionButton option;
        initStyleOption(&option);
        const QString caption = option.text;
        option.text.clear();
        option.rect = framed(painter, rect());
        painter.drawControl(QStyle::CE_PushButton, option);

        QRect area = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
        if (isDown() || isChecked()) {
            area.translate(style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &option, this),
                           style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &option, this));
        }
        int flags = Qt::AlignCenter | Qt::TextShowMnemonic;
        if (static_cast<Button&>(owner_).multiLine()) flags |= Qt::TextWordWrap;
        painter.drawItemText(area, flags, option.palette, isEnabled(), caption,
                             QPalette::ButtonText);
    }

private:
    // Draws the edges the extended window style asks for; answers what is left.
    QRect framed(QPainter& painter, QRect area) const {
        const std::uint32_t ex = owner_.exStyle();
        if ((ex & wsEx::dlgModalFrame) != 0) {
            qDrawShadePanel(&painter, area, palette(), false, 2);
            area.adjust(2, 2, -2, -2);
        }
        if ((ex & wsEx::clientEdge) != 0) {
            qDrawShadePanel(&painter, area, palette(), true, 2);
            area.adjust(2, 2, -2, -2);
        } else if ((ex & wsEx::staticEdge) != 0) {
            qDrawShadePanel(&painter, area, palette(), true, 1);
            area.adjust(1, 1, -1, -1);
        }
        return area;
    }

    Control& owner_;
};

}  // namespace

QtButtonDriver::QtButtonDriver(Control& control)
    : WidgetDriver(control, new ButtonWidget(control, parentWidgetOf(control))) {
    QObject::connect(button(), &QPushButton::clicked, this, [this] {
        auto& clicked = static_cast<Button&>(owner);
        clicked.onClick(&clicked);
    });
}

void QtButtonDriver::applyBackground() { showColorAs(QPalette::Button); }

void QtButtonDriver::applyStyles() {
    QPushButton* b = button();
    if (b == nullptr) return;
    b->setFlat((owner.style() & ws::flat) != 0);
    b->update();
}

std::string QtButtonDriver::caption() const { return toCp1251(button()->text()); }

void QtButtonDriver::setCaption(std::string_view caption) {
    button()->setText(fromCp1251(caption));
}

void QtButtonDriver::showDefault(bool isDefault) {
    if (QPushButton* b = button()) b->setDefault(isDefault);
}

// The caption is drawn by the widget, which reads the setting when it paints.
void QtButtonDriver::setMultiLine(bool) { button()->update(); }

}  // namespace platform::qt
