// The GUI test driver on Qt: QTest's key and mouse events sent to the control's
// widget, Qt's event loop for waiting, the widget's grab for pixels, and the
// active modal widget for dialogs (Qt's own file dialog and message box).
#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFrame>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPixmap>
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

// Drives the program's forms on Qt: free functions send input to a control's widget, wait with
// QTest and read back texts and pixels, while ModalAnswers replies to dialogs. The replies must be
// queued before the call that opens a dialog, because that call blocks in an event loop of its
// own. A timer running in that loop compares the active modal widget with the first queued step
// and lets the step act through a view of the dialog. A watchdog fails the test and closes what is
// open when a dialog does not come or does not go.
Qt::KeyboardModifiers modifiersOf(std::uint32_t shift) {
    Qt::KeyboardModifiers modifiers;
    if ((shift & platform::keyShift) != 0) modifiers |= Qt::ShiftModifier;
    if ((shift & platform::keyControl) != 0) modifiers |= Qt::ControlModifier;
    if ((shift & platform::keyAlt) != 0) modifiers |= Qt::AltModifier;
    return modifiers;
}

// The left button is also the answer for codes the switch does not name.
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

// Several bits can be set at once, so the result is a set: left and right held together give both.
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

// Codes 0x60 to 0x6F are the numeric keypad and get the keypad modifier, so that a widget can tell
// them from the main keys: 0x63 gives Key_3 with that modifier. The rest go through the platform
// layer's table.
QtKey qtKeyFor(std::int32_t virtualKey, std::uint32_t shift) {
    Qt::KeyboardModifiers modifiers = modifiersOf(shift);
    int key = 0;
    if (virtualKey >= 0x60 && virtualKey <= 0x69) {
        key = Qt::Key_0 + (virtualKey - 0x60);
        modifiers |= Qt::KeypadModifier;
    } else if (virtualKey >= 0x6A && virtualKey <= 0x6F) {
        // Entry 0 stands for 0x6A and the last, entry 5, for 0x6F. Entry 2 is 0: Qt has no key for
        // 0x6C, and the expectation below fails for it.
        static constexpr int keypad[] = {Qt::Key_Asterisk, Qt::Key_Plus,   0,
                                         Qt::Key_Minus,    Qt::Key_Period, Qt::Key_Slash};
        key = keypad[virtualKey - 0x6A];
        modifiers |= Qt::KeypadModifier;
    } else if (virtualKey == platform::vk::tab && (shift & platform::keyShift) != 0) {
        // Shift stays among the modifiers next to the changed key.
        key = Qt::Key_Backtab;  // what Qt reports for Shift+Tab
    } else {
        key = platform::qt::qtKeyOf(virtualKey);
    }
    // Records the failure and goes on, as a function with a return value cannot use ASSERT.
    EXPECT_NE(key, 0) << "no Qt key for virtual key " << virtualKey;
    return QtKey{static_cast<Qt::Key>(key), modifiers};
}

// The common way from a control to the widget that receives its events; a control that has no
// widget yet fails the test here.
QWidget* target(platform::Control& control) {
    QWidget* widget = widgetOf(control);
    EXPECT_NE(widget, nullptr);
    return widget;
}

QPoint point(platform::Point at) { return QPoint(at.x, at.y); }

}  // namespace

// Press and release in one call. keyDown() and keyUp() below send the halves separately, for tests
// that look at the state in between.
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

// Each byte is read as Latin-1 and sent as key events one by one. Cyrillic text in code page 1251
// belongs in pasteText(), since the byte 0xC0 would be read here as a Latin letter with an accent.
void typeText(platform::Control& control, std::string_view text) {
    QTest::keyClicks(target(control),
                     QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())));
}

// Puts the text in at the cursor, over any selection, without key events and without the
// clipboard.
void pasteText(platform::Control& control, std::string_view text) {
    auto* edit = qobject_cast<QLineEdit*>(target(control));
    ASSERT_NE(edit, nullptr) << "a paste needs a text field";
    edit->insert(platform::fromCp1251(text));
}

void setClipboardText(std::string_view text) {
    QGuiApplication::clipboard()->setText(platform::fromCp1251(text));
}

void mouseDown(platform::Control& control, platform::Point at, std::uint8_t button,
               std::uint32_t shift) {
    QTest::mousePress(target(control), qtButton(button), modifiersOf(shift), point(at));
}

void mouseUp(platform::Control& control, platform::Point at, std::uint8_t button,
             std::uint32_t shift) {
    QTest::mouseRelease(target(control), qtButton(button), modifiersOf(shift), point(at));
}

// Press and release at one point, in the widget's coordinates; use mouseDown() and mouseUp() when
// something has to happen in between.
void click(platform::Control& control, platform::Point at, std::uint8_t button,
           std::uint32_t shift) {
    QTest::mouseClick(target(control), qtButton(button), modifiersOf(shift), point(at));
}

void doubleClick(platform::Control& control, platform::Point at, std::uint8_t button) {
    QTest::mouseDClick(target(control), qtButton(button), {}, point(at));
}

// The mask holds both the buttons and the modifier keys that are down, and decides which of two
// ways the move is sent.
void moveMouse(platform::Control& control, platform::Point at, std::uint32_t keys) {
    QWidget* widget = target(control);
    if (keys == 0) {
        QTest::mouseMove(widget, point(at));
        return;
    }
    const QPointF local(at.x, at.y);
    // Built by hand because QTest's move cannot carry held buttons, without which a widget would
    // see a hover and not a drag.
    QMouseEvent move(QEvent::MouseMove, local, widget->mapToGlobal(local), Qt::NoButton,
                     heldButtons(keys), modifiersOf(keys));
    QApplication::sendEvent(widget, &move);
}

void turnWheel(platform::Control& control, platform::Point at, std::int32_t delta,
               std::uint32_t shift) {
    QWidget* widget = target(control);
    const QPointF local(at.x, at.y);
    // Only the vertical angle delta is filled in. In Qt's units a notch is 120, so a delta of -240
    // is two notches towards the user.
    QWheelEvent wheel(local, widget->mapToGlobal(local), QPoint(), QPoint(0, delta), Qt::NoButton,
                      modifiersOf(shift), Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &wheel);
}

bool showAndActivate(platform::Form& form) {
    form.setVisible(true);
    return activate(form);
}

// Asks for activation and then handles events until the window is active, or answers false when
// the scaled time limit has passed.
bool activate(platform::Form& form) {
    QWidget* window = target(form);
    window->activateWindow();
    return QTest::qWaitForWindowActive(window, testtime::scaledMs(testtime::defaultWaitMs));
}

// Waits until the window system has exposed the window, which does not require it to be active.
bool waitShown(platform::Form& form) {
    return QTest::qWaitForWindowExposed(target(form), testtime::scaledMs(testtime::defaultWaitMs));
}

// The form's frame is taken off because Qt sizes the inner area: 400 x 300 outside with a frame of
// 8 x 28 leaves 392 x 272.
void resizeByUser(platform::Form& form, platform::Size outer) {
    target(form)->resize(outer.width - form.frameWidth(), outer.height - form.frameHeight());
}

bool closeByUser(platform::Form& form) { return target(form)->close(); }

// Sends the event without the hiding that close() would add, so the result tells what the form's
// own handling did. It is true when the form is no longer visible after one round of events,
// whatever the event's accept flag says.
bool requestClose(platform::Form& form) {
    QCloseEvent request;
    QCoreApplication::sendEvent(target(form), &request);
    pumpEvents();
    return !target(form)->isVisible();
}

// Handles events until the condition holds; false means the time ran out. The limit is scaled
// here, so callers pass it unscaled.
bool pumpUntil(const std::function<bool()>& condition, int timeoutMs) {
    return QTest::qWaitFor(condition, testtime::scaledMs(timeoutMs));
}

void pumpEvents() { QCoreApplication::processEvents(); }

// Runs the action from the event loop and not from this call, which lets a test queue work before
// it enters a blocking modal call.
void runLater(std::function<void()> action) { QTimer::singleShot(0, std::move(action)); }

// The widget's class decides which text counts as shown; a form or another plain widget falls
// through to its window title. The answer is in code page 1251.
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

// Takes a fresh picture for each call, so the answer is current but costs a full rendering. Points
// outside the picture give 0.
std::uint32_t pixel(const platform::Control& control, platform::Point at) {
    const Picture shown = picture(control);
    if (at.x < 0 || at.y < 0 || at.x >= shown.width || at.y >= shown.height) return 0;
    return shown.at(at.x, at.y);
}

// Draws the widget into an image of its own, so other windows covering it do not matter. The rows
// follow one another from the top without padding.
Picture picture(const platform::Control& control) {
    QWidget* widget = widgetOf(control);
    Picture result;
    if (widget == nullptr) return result;
    const QImage image = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
    result.width = image.width();
    result.height = image.height();
    result.pixels.reserve(static_cast<std::size_t>(image.width()) *
                          static_cast<std::size_t>(image.height()));
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb rgb = image.pixel(x, y);
            // The layout is 0x00BBGGRR: the colour red 1, green 2, blue 3 gives 0x030201.
            result.pixels.push_back(static_cast<std::uint32_t>(qRed(rgb)) |
                                    (static_cast<std::uint32_t>(qGreen(rgb)) << 8) |
                                    (static_cast<std::uint32_t>(qBlue(rgb)) << 16));
        }
    }
    return result;
}

// Registration happens on the first call only, so repeated calls do not add icons. A QApplication
// must exist by then for the pixmap.
platform::IconHandle testIcon() {
    static const platform::IconHandle icon = [] {
        QPixmap pixmap(16, 16);
        pixmap.fill(Qt::red);
        return platform::registerIcon(QIcon(pixmap));
    }();
    return icon;
}

bool modalShowing() { return QApplication::activeModalWidget() != nullptr; }

// ---------------------------------------------------------------------------
// Modal dialogs

class ModalAnswers::Engine {
public:
    // Prepares both timers without starting them; add() does that. Their handlers use this, and as
    // members the timers cannot outlive the engine.
    Engine() {
        poll_.setInterval(5);
        QObject::connect(&poll_, &QTimer::timeout, [this] { check(); });
        watchdog_.setSingleShot(true);
        watchdog_.setInterval(testtime::scaledMs(watchdogMs));
        QObject::connect(&watchdog_, &QTimer::timeout, [this] { giveUp(); });
    }

    // Queues a step for one kind of dialog. The template wraps both functions to take a plain
    // QWidget, so steps for different dialog classes fit in one queue.
    template <class Widget>
    void add(std::function<void(Widget*)> act) {
        steps_.push_back({[](QWidget* w) { return qobject_cast<Widget*>(w) != nullptr; },
                          [act](QWidget* w) { act(qobject_cast<Widget*>(w)); }});
        poll_.start();
        // Starting a running timer restarts it, so the limit counts from the step added last.
        // Steps that run do not extend it: the whole script shares one span.
        watchdog_.start();
    }

    // A step leaves the queue before it runs, so running_ has to cover the gap between the two.
    // The flag is cleared just before the action, so this is already true while the last step
    // acts.
    bool done() const { return steps_.empty() && !running_; }

private:
    struct Step {
        // Tells whether a modal widget is of the class the step waits for.
        std::function<bool(QWidget*)> matches;
        // Called only with a widget that matches accepted, so the cast inside succeeds.
        std::function<void(QWidget*)> act;
    };

    // Each step runs from a single-shot call of its own, so a step that opens a
    // further modal box does not keep the engine from reaching that box.
    void check() {
        // The poll can fire again before the scheduled step has run; without this check it would
        // take the next step for the same dialog.
        if (running_) return;
        if (steps_.empty()) {
            // The watch lasts until the last step's dialog has closed: a step that
            // did not close it fails the test instead of leaving it open for ever.
            if (QApplication::activeModalWidget() == nullptr) {
                // No steps and no dialog are left, so both timers rest until another add().
                poll_.stop();
                watchdog_.stop();
            }
            return;
        }
        QWidget* modal = QApplication::activeModalWidget();
        // Only the first step is compared, so dialogs must come in the order the steps were added.
        // One of another kind stays open and is left to the watchdog.
        if (modal == nullptr || !modal->isVisible() || !steps_.front().matches(modal)) return;
        // Copied before pop_front(), which would destroy the step behind a reference.
        Step step = steps_.front();
        steps_.pop_front();
        running_ = true;
        // The dialog can be destroyed between this moment and the call below; the guarded pointer
        // then turns null.
        QPointer<QWidget> targetWidget = modal;
        QTimer::singleShot(0, [this, step, targetWidget] {
            // Cleared before the action and not after it: a step may block in a further dialog's
            // event loop, and check() must be free to serve that dialog.
            running_ = false;
            if (targetWidget != nullptr) step.act(targetWidget);
        });
    }

    void giveUp() {
        // The message depends on whether steps remain, so it is built before the queue is cleared.
        ADD_FAILURE() << (steps_.empty() ? "a dialog stayed open after the last step"
                                         : "a modal step never came");
        // An empty queue also keeps the destructor of ModalAnswers from reporting the same failure
        // again.
        steps_.clear();
        poll_.stop();
        // Closing one dialog can bring up another beneath it, so this repeats. The bound of ten
        // keeps a dialog that refuses to close from holding the loop for ever.
        for (int i = 0; i < 10; ++i) {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr) break;
            // Ends the dialog's blocking call as a refusal, so the test goes on to its end and
            // does not hang.
            dialog->reject();
        }
    }

    // Steps not yet matched, in the order their dialogs are expected.
    std::deque<Step> steps_;
    QTimer poll_;
    QTimer watchdog_;
    // A step has been taken from the queue and its single-shot call has not started yet.
    bool running_ = false;
};

namespace {

// The field is found by the object name it has inside Qt's own dialog, and null is possible when
// there is none.
QLineEdit* nameField(QFileDialog* dialog) {
    return dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
}

// Used for both Save and Cancel; an enabled button passes the wait at once.
void pressButton(QFileDialog* dialog, QDialogButtonBox::StandardButton which) {
    auto* buttons = dialog->findChild<QDialogButtonBox*>();
    ASSERT_NE(buttons, nullptr);
    // A guarded pointer, since events handled during the wait can destroy the dialog together with
    // its button.
    QPointer<QPushButton> button = buttons->button(which);
    ASSERT_NE(button, nullptr);
    // The dialog enables its save button only once it has looked at the typed
    // name's folder, which its file system model reads on a thread of its own.
    QPointer<QFileDialog> shown = dialog;
    // A timeout is recorded with the folder and name shown, which tell what the dialog was still
    // looking at. A dialog that has vanished ends the wait as well.
    EXPECT_TRUE(pumpUntil([&] { return button == nullptr || button->isEnabled(); }))
        << "the dialog's button stayed disabled; it shows the folder "
        << (shown != nullptr ? shown->directory().absolutePath().toStdString() : std::string("-"))
        << ", its name field holds \""
        << (shown != nullptr && nameField(shown) != nullptr ? nameField(shown)->text().toStdString()
                                                            : std::string("-"))
        << "\"";
    if (button != nullptr) button->click();
}

std::string utf8(const QString& text) { return text.toUtf8().toStdString(); }

// A short-lived view of a file dialog that it does not own. onSaveDialog() makes one for each
// step, and it is valid only during that step.
class QtSaveDialogView : public SaveDialogView {
public:
    explicit QtSaveDialogView(QFileDialog* dialog) : dialog_(dialog) {}
    std::string title() const override { return utf8(dialog_->windowTitle()); }
    std::string folder() const override { return utf8(dialog_->directory().absolutePath()); }
    std::string fileName() const override {
        const QLineEdit* field = nameField(dialog_);
        return field != nullptr ? utf8(field->text()) : std::string();
    }
    int filterCount() const override { return static_cast<int>(dialog_->nameFilters().size()); }
    int selectedFilter() const override {
        // The dialog answers the description alone; match it against the full filters.
        const QString selected = dialog_->selectedNameFilter();
        // The selected "Images" finds "Images (*.png)" by the prefix "Images (", so "Images and
        // icons (*.ico)" is not taken for it.
        const QStringList filters = dialog_->nameFilters();
        for (int i = 0; i < filters.size(); ++i)
            if (filters[i] == selected || filters[i].startsWith(selected + QLatin1String(" (")))
                return i;
        return -1;
    }
    void selectFilter(int index) override {
        // An index past the end gives a default-constructed string and not an invalid access.
        dialog_->selectNameFilter(dialog_->nameFilters().value(index));
    }
    const void* identity() const override { return dialog_; }
    bool visible() const override { return dialog_->isVisible(); }
    // The dialog is a window itself, so the parent of its window is the form it was opened for.
    bool ownedBy(const platform::Control& form) const override {
        return dialog_->window()->parentWidget() == widgetOf(form);
    }
    void typeFileName(std::string_view name) override {
        QLineEdit* field = nameField(dialog_);
        ASSERT_NE(field, nullptr);
        // Selecting and deleting first makes the typed name replace the proposed one.
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Delete);
        const QString text = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
        // QTest types ASCII only; other characters arrive as a paste would.
        bool ascii = true;
        // One character from 0x80 upwards is enough to have the whole name inserted instead of
        // typed.
        for (const QChar c : text) ascii = ascii && c.unicode() < 0x80;
        if (ascii)
            QTest::keyClicks(field, text);
        else
            field->insert(text);
    }
    void confirm() override { pressButton(dialog_, QDialogButtonBox::Save); }
    void cancel() override { pressButton(dialog_, QDialogButtonBox::Cancel); }
    void pressEscape() override { QTest::keyClick(dialog_, Qt::Key_Escape); }

private:
    QFileDialog* dialog_;
};

// Yes, no and cancel have their own cases; what remains becomes OK.
QMessageBox::StandardButton qtStandardButton(MessageBoxView::Button button) {
    switch (button) {
        case MessageBoxView::Button::yes:
            return QMessageBox::Yes;
        case MessageBoxView::Button::no:
            return QMessageBox::No;
        case MessageBoxView::Button::cancel:
            return QMessageBox::Cancel;
        default:
            return QMessageBox::Ok;
    }
}

// The counterpart for message boxes, equally borrowed and equally limited to the step it was made
// for.
class QtMessageBoxView : public MessageBoxView {
public:
    explicit QtMessageBoxView(QMessageBox* box) : box_(box) {}
    std::string title() const override { return utf8(box_->windowTitle()); }
    std::string text() const override { return utf8(box_->text()); }
    int buttonCount() const override { return static_cast<int>(box_->buttons().size()); }
    bool hasButton(Button button) const override {
        return box_->button(qtStandardButton(button)) != nullptr;
    }
    bool visible() const override { return box_->isVisible(); }
    // Passing null checks that the box has no parent at all.
    bool ownedBy(const platform::Control* form) const override {
        return box_->parentWidget() == (form != nullptr ? widgetOf(*form) : nullptr);
    }
    // Pressing a button that the box lacks is a test failure. The lookup comes first because the
    // click may close the box.
    void press(Button button) override {
        QAbstractButton* pressed = box_->button(qtStandardButton(button));
        ASSERT_NE(pressed, nullptr);
        pressed->click();
    }

private:
    QMessageBox* box_;
};

}  // namespace

// The view lives on the stack of the step, so the action must not keep a reference to it.
// Returning the object lets calls be chained in the order the dialogs will come.
ModalAnswers& ModalAnswers::onSaveDialog(std::function<void(SaveDialogView&)> act) {
    engine_->add<QFileDialog>([act](QFileDialog* dialog) {
        QtSaveDialogView view(dialog);
        act(view);
    });
    return *this;
}

// Works as onSaveDialog() does, but matches message boxes; both kinds share one queue and so one
// order.
ModalAnswers& ModalAnswers::onMessageBox(std::function<void(MessageBoxView&)> act) {
    engine_->add<QMessageBox>([act](QMessageBox* box) {
        QtMessageBoxView view(box);
        act(view);
    });
    return *this;
}

// Defined after Engine, because creating and destroying the engine needs its complete type, which
// the header does not have to show.
ModalAnswers::ModalAnswers() : engine_(std::make_unique<Engine>()) {}

// Fails the test when steps are still waiting, so an expected dialog that did not appear is
// noticed even if the test checks nothing else.
ModalAnswers::~ModalAnswers() { EXPECT_TRUE(done()) << "not every modal step ran"; }

bool ModalAnswers::done() const { return engine_->done(); }

// The name arrives in code page 1251, but the view takes UTF-8: the byte 0xC0 becomes D0 90 on the
// way. The click then waits until the dialog has enabled its button.
ModalAnswers& ModalAnswers::saveAs(std::string fileName) {
    return onSaveDialog([fileName](SaveDialogView& dialog) {
        dialog.typeFileName(utf8(platform::fromCp1251(fileName)));
        dialog.confirm();
    });
}

ModalAnswers& ModalAnswers::cancelSave(std::function<void(std::string_view)> check) {
    return onSaveDialog([check](SaveDialogView& dialog) {
        // The check is optional and runs before the cancel, while the dialog is still there to be
        // read. It gets the title in code page 1251.
        if (check) check(platform::toCp1251(QString::fromStdString(dialog.title())));
        dialog.cancel();
    });
}

// Lets the check see title and text first, then presses a button, so an expectation that fails in
// it still leaves the box answered.
ModalAnswers& ModalAnswers::answerMessageBox(
    std::function<void(std::string_view, std::string_view)> check, bool yes) {
    return onMessageBox([check, yes](MessageBoxView& box) {
        if (check)
            check(platform::toCp1251(QString::fromStdString(box.title())),
                  platform::toCp1251(QString::fromStdString(box.text())));
        using Button = MessageBoxView::Button;
        const Button wanted = yes ? Button::yes : Button::no;
        // A box that offers no such choice, for example one with OK alone, is answered with OK
        // whatever the value of yes.
        box.press(box.hasButton(wanted) ? wanted : Button::ok);
    });
}

// Reads the name, description and role that Qt would give a screen reader. A control without a
// widget or an interface returns the view as constructed.
ScreenReaderView screenReaderView(const platform::Control& control) {
    ScreenReaderView view;
    QWidget* widget = widgetOf(control);
    QAccessibleInterface* reader =
        widget != nullptr ? QAccessible::queryAccessibleInterface(widget) : nullptr;
    if (reader == nullptr) return view;
    view.name = reader->text(QAccessible::Name).toStdString();
    view.description = reader->text(QAccessible::Description).toStdString();
    view.group = reader->role() == QAccessible::Grouping;
    return view;
}

}  // namespace gui
