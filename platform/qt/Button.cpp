// The push button on a QPushButton. QPushButton draws its caption on one line, so
// the button draws its own caption, wrapped at blanks when it is multi-line, over
// the style's bevel, inside the three-dimensional edges of the extended window
// style. The bevel is the button's border: a single-line border is not added. Qt gives a default
// button its Enter key only inside a QDialog: here a default button watches its window for an Enter
// that the focused control let through (after every key filter has seen it) and clicks itself.
#include "platform/Button.h"

#include <qdrawutil.h>

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QStylePainter>

#include "platform/qt/WidgetDriver.h"

namespace platform {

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

// Sits on the button's window and clicks the button on an Enter that reached the
// window through its controls. An Enter that the window itself receives while it
// has the focus is left alone: its own key filters have not run yet.
class DefaultKeyFilter : public QObject {
public:
    explicit DefaultKeyFilter(QPushButton* button) : button_(button) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || button_ == nullptr) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
        if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
        if (QApplication::focusWidget() == watched) return false;
        if (!button_->isEnabled() || !button_->isVisible()) return false;
        event->accept();
        button_->click();
        return true;
    }

private:
    QPointer<QPushButton> button_;
};

class ButtonDriver : public qt::WidgetDriver {
public:
    ButtonDriver(Control& control, QPushButton* button) : WidgetDriver(control, button) {
        QObject::connect(button, &QPushButton::clicked, this, [this] {
            auto& clicked = static_cast<Button&>(owner);
            clicked.onClick(&clicked);
        });
    }
    ~ButtonDriver() override { delete defaultFilter; }

    QPushButton* button() const { return static_cast<QPushButton*>(widget()); }

    void applyBackground() override {
        QPushButton* b = button();
        if (b == nullptr) return;
        QPalette palette = b->palette();
        const QColor color = toQColor(owner.color());
        palette.setColor(QPalette::Button, color);
        palette.setColor(QPalette::Window, color);
        b->setPalette(palette);
    }

    void applyTransparent() override {}

    void applyStyles() override {
        QPushButton* b = button();
        if (b == nullptr) return;
        b->setFlat((owner.style() & ws::flat) != 0);
        b->update();
    }

    void setDefault(bool on) {
        QPushButton* b = button();
        if (b == nullptr) return;
        b->setDefault(on);
        delete defaultFilter;
        defaultFilter = nullptr;
        if (on) {
            defaultFilter = new DefaultKeyFilter(b);
            b->window()->installEventFilter(defaultFilter);
        }
    }

    DefaultKeyFilter* defaultFilter = nullptr;
};

ControlDriver* makeButtonDriver(Control& self) {
    QWidget* parentWidget = qt::parentWidgetOf(self);
    return new ButtonDriver(self, new ButtonWidget(self, parentWidget));
}

ButtonDriver& buttonDriver(const Button& button) {
    return dynamic_cast<ButtonDriver&>(button.driver());
}

}  // namespace

Button::Button(Control* parent, std::string_view caption) : Control(parent, &makeButtonDriver) {
    setCaption(caption);
}

std::string Button::caption() const { return toCp1251(buttonDriver(*this).button()->text()); }

void Button::setCaption(std::string_view caption) {
    buttonDriver(*this).button()->setText(fromCp1251(caption));
}

void Button::setDefault(bool isDefault) {
    default_ = isDefault;
    buttonDriver(*this).setDefault(isDefault);
}

void Button::setMultiLine(bool multiLine) {
    multiLine_ = multiLine;
    buttonDriver(*this).button()->update();
}

}  // namespace platform
