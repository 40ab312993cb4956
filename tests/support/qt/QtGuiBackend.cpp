// The GUI test driver's primitives on Qt: QTest's key and mouse events sent to the
// control's widget, Qt's event loop for waiting, the widget's grab for pixels, and
// the active modal widget for dialogs (Qt's own file dialog and message box).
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
#include <QWindow>

#include "platform/qt/Convert.h"
#include "platform/qt/InputTables.h"
#include "platform/qt/QtAccess.h"
#include "tests/support/GuiBackend.h"

namespace gui {

namespace {

using platform::qt::widgetOf;

// Carries out the test driver's primitive requests on Qt widgets. An input call finds the
// control's widget, translates the portable key, button and shift codes into Qt's, and delivers
// the event directly, without waiting for its effects. The caller does the waiting, by pumping
// events and asking for the state again. For dialogs, frontModal() wraps the active modal widget,
// and the view made from it reads and operates Qt's file dialog or message box for as long as that
// dialog exists.
Qt::KeyboardModifiers modifiersOf(std::uint32_t shift) {
    Qt::KeyboardModifiers modifiers;
    if ((shift & platform::keyShift) != 0) modifiers |= Qt::ShiftModifier;
    if ((shift & platform::keyControl) != 0) modifiers |= Qt::ControlModifier;
    if ((shift & platform::keyAlt) != 0) modifiers |= Qt::AltModifier;
    return modifiers;
}

// Any code other than right or middle counts as the left button, so an unknown value does not fail
// here.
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

// Answers the set of buttons held during a move, not the one button that caused an event.
// moveMouse() reads the same mask again with modifiersOf() for the keyboard's part.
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

// The keypad ranges are handled here because they need the extra modifier; other codes go through
// the platform layer's own table. For example 0x65 gives Key_0 + 5, which is Key_5, with the
// keypad modifier set.
QtKey qtKeyFor(std::int32_t virtualKey, std::uint32_t shift) {
    Qt::KeyboardModifiers modifiers = modifiersOf(shift);
    int key = 0;
    if (virtualKey >= 0x60 && virtualKey <= 0x69) {
        key = Qt::Key_0 + (virtualKey - 0x60);
        modifiers |= Qt::KeypadModifier;
    } else if (virtualKey >= 0x6A && virtualKey <= 0x6F) {
        // Indexed by the distance from 0x6A: 0x6B takes entry 1, Key_Plus. The 0 at entry 2 marks
        // 0x6C as having no Qt key, which the expectation below reports.
        static constexpr int keypad[] = {Qt::Key_Asterisk, Qt::Key_Plus,   0,
                                         Qt::Key_Minus,    Qt::Key_Period, Qt::Key_Slash};
        key = keypad[virtualKey - 0x6A];
        modifiers |= Qt::KeypadModifier;
    } else if (virtualKey == platform::vk::tab && (shift & platform::keyShift) != 0) {
        key = Qt::Key_Backtab;  // what Qt reports for Shift+Tab
    } else {
        key = platform::qt::qtKeyOf(virtualKey);
    }
    // EXPECT and not ASSERT, because a fatal assertion can only stand in a function that returns
    // void.
    EXPECT_NE(key, 0) << "no Qt key for virtual key " << virtualKey;
    return QtKey{static_cast<Qt::Key>(key), modifiers};
}

// Finds the widget that input goes to. A control without one is recorded as a test failure here,
// so the callers do not each repeat the check.
QWidget* target(platform::Control& control) {
    QWidget* widget = widgetOf(control);
    EXPECT_NE(widget, nullptr);
    return widget;
}

QPoint point(platform::Point at) { return QPoint(at.x, at.y); }

}  // namespace

// ---------------------------------------------------------------------------
// Modal dialogs

namespace {

// Relies on the object name Qt gives the field in its own file dialog; a native dialog has no such
// child. The result can be null, and each caller checks for that.
QLineEdit* nameField(QFileDialog* dialog) {
    return dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
}

// Waits for the button to become enabled before clicking, since clicking a disabled button does
// nothing.
void pressButton(QFileDialog* dialog, QDialogButtonBox::StandardButton which) {
    auto* buttons = dialog->findChild<QDialogButtonBox*>();
    ASSERT_NE(buttons, nullptr);
    // Guarded, because the wait below runs the event loop, in which the dialog and its button can
    // be destroyed.
    QPointer<QPushButton> button = buttons->button(which);
    ASSERT_NE(button, nullptr);
    // The dialog enables its save button only once it has looked at the typed
    // name's folder, which its file system model reads on a thread of its own.
    QPointer<QFileDialog> shown = dialog;
    // The condition also ends the wait when the button has gone, so a dialog that closes meanwhile
    // does not use up the whole timeout. The message then prints "-" for what can no longer be
    // read.
    EXPECT_TRUE(pumpUntil([&] { return button == nullptr || button->isEnabled(); }))
        << "the dialog's button stayed disabled; it shows the folder "
        << (shown != nullptr ? shown->directory().absolutePath().toStdString() : std::string("-"))
        << ", its name field holds \""
        << (shown != nullptr && nameField(shown) != nullptr ? nameField(shown)->text().toStdString()
                                                            : std::string("-"))
        << "\"";
    // A null button means the dialog went away during the wait, and there is nothing left to
    // click.
    if (button != nullptr) button->click();
}

// Dialog texts leave the views as UTF-8, while shownText() answers in code page 1251; a comparison
// has to convert one of them.
std::string utf8(const QString& text) { return text.toUtf8().toStdString(); }

// Reads and operates one open file dialog. It keeps a plain pointer and does not own the dialog,
// so a view must not be used after its dialog is destroyed.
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
        // With "Text files" selected, the filter "Text files (*.txt)" matches because it starts
        // with "Text files (". The added " (" keeps a shorter description such as "Text" from
        // matching it too.
        const QStringList filters = dialog_->nameFilters();
        for (int i = 0; i < filters.size(); ++i)
            if (filters[i] == selected || filters[i].startsWith(selected + QLatin1String(" (")))
                return i;
        // None of the dialog's filters is the selected one.
        return -1;
    }
    void selectFilter(int index) override {
        // value() accepts an index outside the list and gives a default-constructed string, where
        // operator[] requires a valid index.
        dialog_->selectNameFilter(dialog_->nameFilters().value(index));
    }
    // The dialog's address: two views of the same dialog give the same value, so a caller can tell
    // whether it still faces the dialog it saw before.
    const void* identity() const override { return dialog_; }
    bool visible() const override { return dialog_->isVisible(); }
    bool ownedBy(const platform::Control& form) const override {
        return dialog_->window()->parentWidget() == widgetOf(form);
    }
    // Replaces the name the dialog proposes. The old text is selected and deleted with a key event
    // first, since typed characters would otherwise be added to it.
    void typeFileName(std::string_view name) override {
        QLineEdit* field = nameField(dialog_);
        ASSERT_NE(field, nullptr);
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Delete);
        const QString text = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
        // QTest types ASCII only; other characters arrive as a paste would.
        bool ascii = true;
        // The whole name is judged at once: a single character outside ASCII sends all of it
        // through insert(), so that one name is not entered in two ways.
        for (const QChar c : text) ascii = ascii && c.unicode() < 0x80;
        if (ascii)
            QTest::keyClicks(field, text);
        else
            field->insert(text);
    }
    void confirm() override { pressButton(dialog_, QDialogButtonBox::Save); }
    void cancel() override { pressButton(dialog_, QDialogButtonBox::Cancel); }
    // Sent to the dialog itself and not to its name field, so it does not depend on where the
    // focus is.
    void pressEscape() override { QTest::keyClick(dialog_, Qt::Key_Escape); }

private:
    QFileDialog* dialog_;
};

// Buttons other than yes, no and cancel map to OK.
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

// Reads and answers one open message box. Like the save dialog's view it borrows the box, and must
// not be used once the box is destroyed.
class QtMessageBoxView : public MessageBoxView {
public:
    explicit QtMessageBoxView(QMessageBox* box) : box_(box) {}
    std::string title() const override { return utf8(box_->windowTitle()); }
    std::string text() const override { return utf8(box_->text()); }
    int buttonCount() const override { return static_cast<int>(box_->buttons().size()); }
    // QMessageBox answers null for a standard button it was not given, which makes this a test of
    // presence.
    bool hasButton(Button button) const override {
        return box_->button(qtStandardButton(button)) != nullptr;
    }
    bool visible() const override { return box_->isVisible(); }
    // A null form asks the opposite question: whether the box was opened without an owner.
    bool ownedBy(const platform::Control* form) const override {
        return box_->parentWidget() == (form != nullptr ? widgetOf(*form) : nullptr);
    }
    // A button the box does not have fails the test instead of being ignored. The click can close
    // the box before it returns, so nothing here touches the box afterwards.
    void press(Button button) override {
        QAbstractButton* pressed = box_->button(qtStandardButton(button));
        ASSERT_NE(pressed, nullptr);
        pressed->click();
    }

private:
    QMessageBox* box_;
};

// The modal widget in front, watched by a guarded pointer: a step may close it.
class QtModalDialog : public ModalDialog {
public:
    explicit QtModalDialog(QWidget* modal) : modal_(modal) {}
    // Told from the Qt class of the widget. Once the widget is destroyed the guarded pointer is
    // null, both casts fail, and the answer is Kind::other.
    Kind kind() const override {
        if (qobject_cast<QFileDialog*>(modal_) != nullptr) return Kind::saveDialog;
        if (qobject_cast<QMessageBox*>(modal_) != nullptr) return Kind::messageBox;
        return Kind::other;
    }
    // True as long as the widget exists, even when it is hidden; the views' visible() tells
    // whether it is on screen.
    bool open() const override { return modal_ != nullptr; }
    // Ask kind() first: for a widget of another class the cast gives null, and the view's methods
    // need a real dialog.
    std::unique_ptr<SaveDialogView> saveDialog() override {
        return std::make_unique<QtSaveDialogView>(qobject_cast<QFileDialog*>(modal_));
    }
    std::unique_ptr<MessageBoxView> messageBox() override {
        return std::make_unique<QtMessageBoxView>(qobject_cast<QMessageBox*>(modal_));
    }
    // Ends the dialog as a refusal, which lets a blocked exec() return. A widget that has gone, or
    // that is not a QDialog, is left alone.
    void dismiss() override {
        if (auto* dialog = qobject_cast<QDialog*>(modal_)) dialog->reject();
    }

private:
    QPointer<QWidget> modal_;
};

// Repeats an action for as long as the object lives. The timer is a member, so destroying the
// ticker also ends the calls.
class QtTicker : public Ticker {
public:
    QtTicker(int intervalMs, std::function<void()> action) {
        timer_.setInterval(intervalMs);
        // The connection has no receiver object, so its life is bound to the timer alone. The
        // action needs a running or pumped event loop to be called.
        QObject::connect(&timer_, &QTimer::timeout, std::move(action));
        timer_.start();
    }

private:
    QTimer timer_;
};

// The input goes through QTest, which sends the widget its events as the window
// system's would arrive; the waits and the dialogs go through Qt's event loop.
class QtGuiBackend : public GuiBackend {
public:
    // Sends the press alone; the matching keyUp() is up to the caller, which can do other things
    // while the key counts as down.
    void keyDown(platform::Control& control, std::int32_t virtualKey,
                 std::uint32_t shift) override {
        const QtKey key = qtKeyFor(virtualKey, shift);
        QTest::keyPress(target(control), key.key, key.modifiers);
    }

    void keyUp(platform::Control& control, std::int32_t virtualKey, std::uint32_t shift) override {
        const QtKey key = qtKeyFor(virtualKey, shift);
        QTest::keyRelease(target(control), key.key, key.modifiers);
    }

    // Sends both the press and the release of one character.
    void typeCharacter(platform::Control& control, char character) override {
        QTest::keyClick(target(control), character);
    }

    // Inserts at the cursor and replaces a selection, as a paste does, but leaves the clipboard
    // alone. The text comes in code page 1251; a control that is not a line edit fails the test.
    void pasteText(platform::Control& control, std::string_view text) override {
        auto* edit = qobject_cast<QLineEdit*>(target(control));
        ASSERT_NE(edit, nullptr) << "a paste needs a text field";
        edit->insert(platform::fromCp1251(text));
    }

    void setClipboardText(std::string_view text) override {
        QGuiApplication::clipboard()->setText(platform::fromCp1251(text));
    }

    // The position is in the widget's own coordinates, as in the other mouse calls.
    void mouseDown(platform::Control& control, platform::Point at, std::uint8_t button,
                   std::uint32_t shift) override {
        QTest::mousePress(target(control), qtButton(button), modifiersOf(shift), point(at));
    }

    void mouseUp(platform::Control& control, platform::Point at, std::uint8_t button,
                 std::uint32_t shift) override {
        QTest::mouseRelease(target(control), qtButton(button), modifiersOf(shift), point(at));
    }

    // Sends only the double-click event, which Qt delivers in place of the second press. The first
    // click before it and the release after it are separate calls.
    void doubleClickPress(platform::Control& control, platform::Point at,
                          std::uint8_t button) override {
        QWidget* widget = target(control);
        const QPointF local(at.x, at.y);
        // The button is given twice: once as the cause of the event and once as the set of buttons
        // down at that moment.
        QMouseEvent press(QEvent::MouseButtonDblClick, local, widget->mapToGlobal(local),
                          qtButton(button), qtButton(button), Qt::NoModifier);
        QApplication::sendEvent(widget, &press);
    }

    void moveMouse(platform::Control& control, platform::Point at, std::uint32_t keys) override {
        QWidget* widget = target(control);
        // With nothing held, QTest's move is enough. It takes neither buttons nor modifiers, so a
        // drag or a move with Shift needs the event built below.
        if (keys == 0) {
            QTest::mouseMove(widget, point(at));
            return;
        }
        const QPointF local(at.x, at.y);
        // A move is not caused by a button, hence NoButton; the held ones go in the set that
        // follows.
        QMouseEvent move(QEvent::MouseMove, local, widget->mapToGlobal(local), Qt::NoButton,
                         heldButtons(keys), modifiersOf(keys));
        QApplication::sendEvent(widget, &move);
    }

    void turnWheel(platform::Control& control, platform::Point at, std::int32_t delta,
                   std::uint32_t shift) override {
        QWidget* widget = target(control);
        const QPointF local(at.x, at.y);
        // The turn goes in the angle delta, vertical part only, and the pixel delta stays empty as
        // with an ordinary wheel. Qt counts 120 for one notch, so 120 is a notch away from the
        // user and -120 one towards the user.
        QWheelEvent wheel(local, widget->mapToGlobal(local), QPoint(), QPoint(0, delta),
                          Qt::NoButton, modifiersOf(shift), Qt::NoScrollPhase, false);
        QApplication::sendEvent(widget, &wheel);
    }

    // The pointer is QTest's: it moves only when a test moves it.
    void movePointerAway() override {}

    // Only asks for activation, which the window system may grant later. Pump events and ask
    // isActive() for the outcome.
    void requestActivation(platform::Form& form) override { target(form)->activateWindow(); }

    // The handle belongs to the top-level window and is null until the native window has been
    // created; such a form counts as inactive.
    bool isActive(platform::Form& form) override {
        const QWindow* window = target(form)->window()->windowHandle();
        return window != nullptr && window->isActive();
    }

    // Exposed means that the window system has put the window on screen. isVisible() below is Qt's
    // own flag, which is set earlier, by the call to show.
    bool isShown(platform::Form& form) override {
        const QWindow* window = target(form)->window()->windowHandle();
        return window != nullptr && window->isExposed();
    }

    void finishShowing(platform::Form&) override {}

    // Qt's resize() takes the size without the frame, while a user drags the outer edge. An outer
    // size of 300 x 200 with a frame of 10 x 30 gives 290 x 170.
    void resizeByUser(platform::Form& form, platform::Size outer) override {
        target(form)->resize(outer.width - form.frameWidth(), outer.height - form.frameHeight());
    }

    // False when the form's close handling refuses the event and the window stays.
    bool closeByUser(platform::Form& form) override { return target(form)->close(); }

    // Delivers the close event alone. Unlike close(), it does not hide the window when the event
    // is accepted; that is left to the form's own handling.
    void sendCloseRequest(platform::Form& form) override {
        QCloseEvent request;
        QCoreApplication::sendEvent(target(form), &request);
    }

    bool isVisible(platform::Form& form) override { return target(form)->isVisible(); }

    void pumpEvents() override { QCoreApplication::processEvents(); }

    // processEvents() can leave objects given to deleteLater() waiting for the outer event loop.
    // Sending those deletions here lets a waiting test see closed dialogs disappear.
    void pumpWhileWaiting() override {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Blocks the thread without handling events, so a wait has to alternate it with pumping.
    void idle(int milliseconds) override { QTest::qSleep(milliseconds); }

    // The zero timer fires only when the event loop next runs, so the action never runs inside
    // this call. It can therefore be queued before a call that blocks in a modal dialog.
    void runLater(std::function<void()> action) override {
        QTimer::singleShot(0, std::move(action));
    }

    std::unique_ptr<Ticker> startTicker(int intervalMs, std::function<void()> action) override {
        return std::make_unique<QtTicker>(intervalMs, std::move(action));
    }

    // Text fields, labels and buttons answer with their own text, and any other widget with its
    // window title, so a form gives its caption. The text is converted to code page 1251, and a
    // missing widget gives an empty string.
    std::string shownText(const platform::Control& control) override {
        const QWidget* widget = widgetOf(control);
        if (const auto* edit = qobject_cast<const QLineEdit*>(widget))
            return platform::toCp1251(edit->text());
        if (const auto* label = qobject_cast<const QLabel*>(widget))
            return platform::toCp1251(label->text());
        if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
            return platform::toCp1251(button->text());
        return widget != nullptr ? platform::toCp1251(widget->windowTitle()) : std::string();
    }

    // Renders the whole control for a single point; a test that needs many points should take one
    // picture(). A point outside gives 0, the same value as a black pixel.
    std::uint32_t pixel(const platform::Control& control, platform::Point at) override {
        const Picture shown = picture(control);
        if (at.x < 0 || at.y < 0 || at.x >= shown.width || at.y >= shown.height) return 0;
        return shown.at(at.x, at.y);
    }

    // Renders the control into rows from top to bottom, each from left to right, so the point (x,
    // y) is at y * width + x.
    Picture picture(const platform::Control& control) override {
        QWidget* widget = widgetOf(control);
        Picture result;
        if (widget == nullptr) return result;
        const QImage image = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
        result.width = image.width();
        result.height = image.height();
        // Both factors are widened before multiplying, so the product is not computed in int.
        result.pixels.reserve(static_cast<std::size_t>(image.width()) *
                              static_cast<std::size_t>(image.height()));
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QRgb rgb = image.pixel(x, y);
                // Red goes in the lowest byte, then green, then blue, the reverse of QRgb's order:
                // pure red gives 0x0000FF and pure blue 0xFF0000.
                result.pixels.push_back(static_cast<std::uint32_t>(qRed(rgb)) |
                                        (static_cast<std::uint32_t>(qGreen(rgb)) << 8) |
                                        (static_cast<std::uint32_t>(qBlue(rgb)) << 16));
            }
        }
        return result;
    }

    // Made and registered once, then the same handle is given on each call. The first call needs a
    // running QApplication, because a QPixmap cannot be made before it.
    platform::IconHandle testIcon() override {
        static const platform::IconHandle icon = [] {
            QPixmap pixmap(16, 16);
            pixmap.fill(Qt::red);
            return platform::registerIcon(QIcon(pixmap));
        }();
        return icon;
    }

    // Asks Qt's accessibility layer what a screen reader would be told. Without a widget or an
    // interface the view is returned as constructed. The interface belongs to Qt and is not
    // deleted here.
    ScreenReaderView screenReaderView(const platform::Control& control) override {
        ScreenReaderView view;
        QWidget* widget = widgetOf(control);
        QAccessibleInterface* reader =
            widget != nullptr ? QAccessible::queryAccessibleInterface(widget) : nullptr;
        if (reader == nullptr) return view;
        view.name = reader->text(QAccessible::Name).toStdString();
        view.description = reader->text(QAccessible::Description).toStdString();
        view.group = reader->role() == QAccessible::Grouping;
        view.readOnly = reader->state().readOnly;
        return view;
    }

    // A modal widget that is not visible counts as none, so a caller does not act on a dialog
    // before it is shown or after it was hidden.
    std::unique_ptr<ModalDialog> frontModal() override {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || !modal->isVisible()) return nullptr;
        return std::make_unique<QtModalDialog>(modal);
    }

    const BackendTraits& traits() override {
        // Qt's own file dialog and message box, with the program's texts.
        static const BackendTraits qt{.overwriteQuestionNamesTheFile = true,
                                      .saveDialogRefusesMissingFolder = false,
                                      .saveDialogFixedFolder = {}};
        return qt;
    }
};

}  // namespace

// One backend serves the whole run, made on the first call. It has no data members, so tests do
// not affect one another through it.
GuiBackend& guiBackend() {
    static QtGuiBackend backend;
    return backend;
}

}  // namespace gui
