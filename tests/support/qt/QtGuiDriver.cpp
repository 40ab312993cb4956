// The GUI test driver on Qt: QTest's key and mouse events sent to the control's
// widget, Qt's event loop for waiting, the widget's grab for pixels, and the
// active modal widget for dialogs (Qt's own file dialog and message box).
#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <deque>

#include "platform/qt/Convert.h"
#include "platform/qt/InputTables.h"
#include "platform/qt/QtAccess.h"
#include "tests/support/GuiDriver.h"

namespace gui {

namespace {

using platform::qt::widgetOf;

Qt::KeyboardModifiers modifiersOf(std::uint32_t shift) {
    Qt::KeyboardModifiers modifiers;
    if ((shift & platform::keyShift) != 0) modifiers |= Qt::ShiftModifier;
    if ((shift & platform::keyControl) != 0) modifiers |= Qt::ControlModifier;
    if ((shift & platform::keyAlt) != 0) modifiers |= Qt::AltModifier;
    return modifiers;
}

Qt::MouseButton qtButton(std::uint8_t button) {
    switch (button) {
        case platform::buttonRight:
            return Qt::RightButton;
        case platform::buttonMiddle:
            return Qt::MiddleButton;
        default:
            return Qt::LeftButton;
    }
}

Qt::MouseButtons heldButtons(std::uint32_t keys) {
    Qt::MouseButtons buttons;
    if ((keys & platform::keyLeftButton) != 0) buttons |= Qt::LeftButton;
    if ((keys & platform::keyRightButton) != 0) buttons |= Qt::RightButton;
    if ((keys & platform::keyMiddleButton) != 0) buttons |= Qt::MiddleButton;
    return buttons;
}

// The Qt key and modifiers of a virtual-key code; the numeric keypad's keys carry
// Qt's keypad modifier.
struct QtKey {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};

QtKey qtKeyFor(std::int32_t virtualKey, std::uint32_t shift) {
    Qt::KeyboardModifiers modifiers = modifiersOf(shift);
    int key = 0;
    if (virtualKey >= 0x60 && virtualKey <= 0x69) {
        key = Qt::Key_0 + (virtualKey - 0x60);
        modifiers |= Qt::KeypadModifier;
    } else if (virtualKey >= 0x6A && virtualKey <= 0x6F) {
        static constexpr int keypad[] = {Qt::Key_Asterisk, Qt::Key_Plus,   0,
                                         Qt::Key_Minus,    Qt::Key_Period, Qt::Key_Slash};
        key = keypad[virtualKey - 0x6A];
        modifiers |= Qt::KeypadModifier;
    } else if (virtualKey == platform::vk::tab && (shift & platform::keyShift) != 0) {
        key = Qt::Key_Backtab;  // what Qt reports for Shift+Tab
    } else {
        key = platform::qt::qtKeyOf(virtualKey);
    }
    EXPECT_NE(key, 0) << "no Qt key for virtual key " << virtualKey;
    return QtKey{static_cast<Qt::Key>(key), modifiers};
}

QWidget* target(platform::Control& control) {
    QWidget* widget = widgetOf(control);
    EXPECT_NE(widget, nullptr);
    return widget;
}

QPoint point(platform::Point at) { return QPoint(at.x, at.y); }

}  // namespace

void pressKey(platform::Control& control, std::int32_t virtualKey, std::uint32_t shift) {
    const QtKey key = qtKeyFor(virtualKey, shift);
    QTest::keyClick(target(control), key.key, key.modifiers);
}

void keyDown(platform::Control& control, std::int32_t virtualKey, std::uint32_t shift) {
    const QtKey key = qtKeyFor(virtualKey, shift);
    QTest::keyPress(target(control), key.key, key.modifiers);
}

void keyUp(platform::Control& control, std::int32_t virtualKey, std::uint32_t shift) {
    const QtKey key = qtKeyFor(virtualKey, shift);
    QTest::keyRelease(target(control), key.key, key.modifiers);
}

void typeText(platform::Control& control, std::string_view text) {
    QTest::keyClicks(target(control),
                     QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())));
}

void mouseDown(platform::Control& control, platform::Point at, std::uint8_t button,
               std::uint32_t shift) {
    QTest::mousePress(target(control), qtButton(button), modifiersOf(shift), point(at));
}

void mouseUp(platform::Control& control, platform::Point at, std::uint8_t button,
             std::uint32_t shift) {
    QTest::mouseRelease(target(control), qtButton(button), modifiersOf(shift), point(at));
}

void click(platform::Control& control, platform::Point at, std::uint8_t button,
           std::uint32_t shift) {
    QTest::mouseClick(target(control), qtButton(button), modifiersOf(shift), point(at));
}

void doubleClick(platform::Control& control, platform::Point at, std::uint8_t button) {
    QTest::mouseDClick(target(control), qtButton(button), {}, point(at));
}

void moveMouse(platform::Control& control, platform::Point at, std::uint32_t keys) {
    QWidget* widget = target(control);
    if (keys == 0) {
        QTest::mouseMove(widget, point(at));
        return;
    }
    const QPointF local(at.x, at.y);
    QMouseEvent move(QEvent::MouseMove, local, widget->mapToGlobal(local), Qt::NoButton,
                     heldButtons(keys), modifiersOf(keys));
    QApplication::sendEvent(widget, &move);
}

void turnWheel(platform::Control& control, platform::Point at, std::int32_t delta,
               std::uint32_t shift) {
    QWidget* widget = target(control);
    const QPointF local(at.x, at.y);
    QWheelEvent wheel(local, widget->mapToGlobal(local), QPoint(), QPoint(0, delta), Qt::NoButton,
                      modifiersOf(shift), Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &wheel);
}

bool showAndActivate(platform::Form& form) {
    form.setVisible(true);
    return activate(form);
}

bool activate(platform::Form& form) {
    QWidget* window = target(form);
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
}

bool waitShown(platform::Form& form) { return QTest::qWaitForWindowExposed(target(form)); }

void resizeByUser(platform::Form& form, platform::Size outer) {
    target(form)->resize(outer.width - form.frameWidth(), outer.height - form.frameHeight());
}

bool closeByUser(platform::Form& form) { return target(form)->close(); }

bool pumpUntil(const std::function<bool()>& condition, int timeoutMs) {
    return QTest::qWaitFor(condition, timeoutMs);
}

void pumpEvents() { QCoreApplication::processEvents(); }

void runLater(std::function<void()> action) { QTimer::singleShot(0, std::move(action)); }

std::string shownText(const platform::Control& control) {
    const QWidget* widget = widgetOf(control);
    if (const auto* edit = qobject_cast<const QLineEdit*>(widget))
        return platform::toCp1251(edit->text());
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        return platform::toCp1251(label->text());
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        return platform::toCp1251(button->text());
    return widget != nullptr ? platform::toCp1251(widget->windowTitle()) : std::string();
}

std::uint32_t pixel(const platform::Control& control, platform::Point at) {
    QWidget* widget = widgetOf(control);
    if (widget == nullptr) return 0;
    const QColor color = widget->grab().toImage().pixelColor(at.x, at.y);
    return static_cast<std::uint32_t>(color.red()) |
           (static_cast<std::uint32_t>(color.green()) << 8) |
           (static_cast<std::uint32_t>(color.blue()) << 16);
}

// ---------------------------------------------------------------------------
// Modal dialogs

class ModalAnswers::Engine {
public:
    Engine() {
        poll_.setInterval(5);
        QObject::connect(&poll_, &QTimer::timeout, [this] { check(); });
        watchdog_.setSingleShot(true);
        watchdog_.setInterval(30000);
        QObject::connect(&watchdog_, &QTimer::timeout, [this] { giveUp(); });
    }

    template <class Widget>
    void add(std::function<void(Widget*)> act) {
        steps_.push_back({[](QWidget* w) { return qobject_cast<Widget*>(w) != nullptr; },
                          [act](QWidget* w) { act(qobject_cast<Widget*>(w)); }});
        poll_.start();
        watchdog_.start();
    }

    bool done() const { return steps_.empty() && !running_; }

private:
    struct Step {
        std::function<bool(QWidget*)> matches;
        std::function<void(QWidget*)> act;
    };

    // Each step runs from a single-shot call of its own, so a step that opens a
    // further modal box does not keep the engine from reaching that box.
    void check() {
        if (running_ || steps_.empty()) return;
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || !modal->isVisible() || !steps_.front().matches(modal)) return;
        Step step = steps_.front();
        steps_.pop_front();
        running_ = true;
        QPointer<QWidget> targetWidget = modal;
        QTimer::singleShot(0, [this, step, targetWidget] {
            running_ = false;
            if (targetWidget != nullptr) step.act(targetWidget);
            if (steps_.empty()) {
                poll_.stop();
                watchdog_.stop();
            }
        });
    }

    void giveUp() {
        ADD_FAILURE() << "a modal step never came";
        steps_.clear();
        poll_.stop();
        for (int i = 0; i < 10; ++i) {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr) break;
            dialog->reject();
        }
    }

    std::deque<Step> steps_;
    QTimer poll_;
    QTimer watchdog_;
    bool running_ = false;
};

ModalAnswers::ModalAnswers() : engine_(std::make_unique<Engine>()) {}

ModalAnswers::~ModalAnswers() { EXPECT_TRUE(done()) << "not every modal step ran"; }

bool ModalAnswers::done() const { return engine_->done(); }

ModalAnswers& ModalAnswers::saveAs(std::string fileName) {
    engine_->add<QFileDialog>([fileName](QFileDialog* dialog) {
        auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(field, nullptr);
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Delete);
        const QString name = platform::fromCp1251(fileName);
        // QTest types ASCII only; other characters arrive as a paste would.
        bool ascii = true;
        for (const QChar c : name) ascii = ascii && c.unicode() < 0x80;
        if (ascii)
            QTest::keyClicks(field, name);
        else
            field->insert(name);
        auto* buttons = dialog->findChild<QDialogButtonBox*>();
        ASSERT_NE(buttons, nullptr);
        ASSERT_NE(buttons->button(QDialogButtonBox::Save), nullptr);
        buttons->button(QDialogButtonBox::Save)->click();
    });
    return *this;
}

ModalAnswers& ModalAnswers::cancelSave(std::function<void(std::string_view)> check) {
    engine_->add<QFileDialog>([check](QFileDialog* dialog) {
        if (check) check(platform::toCp1251(dialog->windowTitle()));
        dialog->reject();
    });
    return *this;
}

ModalAnswers& ModalAnswers::answerMessageBox(
    std::function<void(std::string_view, std::string_view)> check, bool yes) {
    engine_->add<QMessageBox>([check, yes](QMessageBox* box) {
        if (check) check(platform::toCp1251(box->windowTitle()), platform::toCp1251(box->text()));
        QAbstractButton* button = box->button(yes ? QMessageBox::Yes : QMessageBox::No);
        if (button == nullptr) button = box->button(QMessageBox::Ok);
        ASSERT_NE(button, nullptr);
        button->click();
    });
    return *this;
}

}  // namespace gui
