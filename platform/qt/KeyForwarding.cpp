#include "platform/qt/KeyForwarding.h"

#include <QCoreApplication>
#include <QInputDevice>
#include <string>

#include "platform/common/ControlEvents.h"
#include "platform/qt/Convert.h"
#include "platform/qt/InputTables.h"

namespace platform::qt {

namespace {

// The copy of a key event that a filter is handing to its widget just now: filters
// of parent controls that see it while Qt propagates it let it pass, because the
// key was offered to the filters already.
const QEvent* forwardingEvent = nullptr;

// The copy of a key press that the filters left as it was (same key, same text).
// Qt asks the widget for a shortcut override before it delivers a key press that
// the program sends, but the original press had that question answered already,
// for the same key, before it reached the filter: the copy's question is answered
// here at once instead of running the widget's shortcut checks a second time.
struct UnchangedCopy {
    const QObject* widget = nullptr;  // null: no question to answer
    int key = 0;
    Qt::KeyboardModifiers modifiers;
} unchangedCopy;

bool isControlLetter(std::int32_t virtualKey, std::uint32_t shift) {
    return virtualKey >= 'A' && virtualKey <= 'Z' && (shift & keyControl) != 0 &&
           (shift & keyAlt) == 0;
}

// The text is ASCII and these are its characters, so converting them back would give
// the text itself (ASCII is the same in the code page).
bool sameAscii(const QString& text, const std::string& characters) {
    if (static_cast<std::size_t>(text.size()) != characters.size()) return false;
    for (std::size_t i = 0; i < characters.size(); ++i) {
        const char16_t unit = text[static_cast<qsizetype>(i)].unicode();
        if (unit >= 0x80 || unit != static_cast<unsigned char>(characters[i])) return false;
    }
    return true;
}

}  // namespace

bool answerCopysShortcutOverride(const QObject* watched, QEvent* event) {
    if (event->type() != QEvent::ShortcutOverride || unchangedCopy.widget != watched) return false;
    const auto* asked = static_cast<const QKeyEvent*>(event);
    if (asked->key() != unchangedCopy.key || asked->modifiers() != unchangedCopy.modifiers)
        return false;
    unchangedCopy.widget = nullptr;  // only the copy's own question
    event->accept();
    return true;
}

bool filterKeyEvent(Control& owner, QWidget* widget, QKeyEvent* event) {
    if (event == forwardingEvent) return false;
    const WeakControl alive = owner.weak();
    KeyStroke stroke;
    stroke.press = event->type() == QEvent::KeyPress;
    const std::int32_t original =
        virtualKeyOf(event->key(), event->modifiers(), event->nativeScanCode());
    stroke.key = original;
    stroke.shift = shiftStateOf(event->modifiers());
    QString text = event->text();
    // Ctrl with a letter types the letter's control character (Ctrl+A is 1), as on
    // Windows; Qt's text for it is the letter itself on some platforms, or nothing.
    if (stroke.press && isControlLetter(original, stroke.shift))
        text = QChar(static_cast<char16_t>(original - 'A' + 1));
    const QString offered = text;
    stroke.typesCharacters = stroke.press && !text.isEmpty() && text != QStringLiteral("\x7f");
    if (stroke.typesCharacters) stroke.characters = toCp1251(text);

    const bool forward = ControlEvents::filterKey(owner, stroke);
    if (!alive) return true;
    event->accept();
    if (!forward) return true;
    // Most keys leave the filters as they came: a typed digit or letter keeps its text.
    if (stroke.typesCharacters && !sameAscii(text, stroke.characters))
        text = fromCp1251(stroke.characters);

    const int qtKey = stroke.key == original ? event->key() : qtKeyOf(stroke.key);
    if (qtKey == 0) return true;
    // From the same keyboard as the original (without a device, the copy would look
    // up the primary keyboard, by name, at every key).
    const QInputDevice* device = event->device();
    QKeyEvent copy(event->type(), qtKey, event->modifiers(), event->nativeScanCode(),
                   event->nativeVirtualKey(), event->nativeModifiers(), text, event->isAutoRepeat(),
                   static_cast<quint16>(event->count()),
                   device != nullptr ? device : QInputDevice::primaryKeyboard());
    const QEvent* previous = forwardingEvent;
    forwardingEvent = &copy;
    // Qt asks before it delivers the copy; whatever comes later is not the copy's.
    if (stroke.press && stroke.key == original && text == offered)
        unchangedCopy = {widget, qtKey, event->modifiers()};
    QCoreApplication::sendEvent(widget, &copy);
    unchangedCopy.widget = nullptr;
    forwardingEvent = previous;
    // Neither the widget nor its parents took the key for themselves.
    if (alive && !copy.isAccepted()) ControlEvents::keyLetThrough(owner, stroke);
    // The copy went up the parents already; the original goes no further.
    return true;
}

}  // namespace platform::qt
