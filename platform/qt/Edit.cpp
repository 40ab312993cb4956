// The single-line text field on a QLineEdit. QLineEdit reports a program's
// setText only when the text differs, and reports it together with the user's
// changes; a set here blocks Qt's signals, sets the text and puts the caret at
// the start, and the common body notifies once. QLineEdit's own length limit would also cut
// the texts the program sets, so the user's limit is a validator instead: it cuts
// what the user inserts to the room that is left, as Windows edits do, and lets a
// longer text that the program set be shortened but not lengthened. QLineEdit
// would take a pasted line break into the text; the validator keeps the paste's
// first line.
#include "platform/qt/Edit.h"

#include <QSignalBlocker>
#include <QValidator>
#include <algorithm>
#include <string_view>

#include "platform/Edit.h"
#include "platform/common/ControlEvents.h"
#include "platform/common/PastedText.h"

namespace platform::qt {

// Sees every change of the text before the field takes it: a typed key, a paste by
// key, menu or mouse, a drop. What was inserted is the part between what stayed in
// front of it and what stayed behind the caret.
class LimitValidator : public QValidator {
public:
    explicit LimitValidator(QObject* parent) : QValidator(parent) {}

    int limit = 0;            // 0: no limit of the field's own
    bool programSet = false;  // the program's texts are never cut
    QString previous;         // the text before the change being validated

    State validate(QString& input, int& pos) const override {
        if (programSet) return Acceptable;
        // The inserted part ends at the caret; the text after the caret is what
        // was after the change before it too.
        const qsizetype caret = std::clamp<qsizetype>(pos, 0, input.size());
        qsizetype suffix = input.size() - caret;
        if (suffix > previous.size() || input.right(suffix) != previous.right(suffix)) suffix = 0;
        qsizetype prefix = 0;
        const qsizetype prefixLimit = std::min(caret, previous.size() - suffix);
        while (prefix < prefixLimit && input[prefix] == previous[prefix]) ++prefix;
        const qsizetype inserted = input.size() - suffix - prefix;
        const qsizetype removed = previous.size() - suffix - prefix;
        // A pasted text with a line break: its first line.
        const QStringView insertion = QStringView(input).mid(prefix, inserted);
        qsizetype kept = singleLinePaste(std::u16string_view(insertion.utf16(),
                                                             static_cast<std::size_t>(inserted)))
                             .size();
        // The user's limit cuts what is inserted to the room that is left; a longer
        // text the program set may be shortened but not lengthened.
        const qsizetype length = prefix + kept + suffix;
        if (limit > 0 && length > limit && length > previous.size())
            kept = std::min(kept, std::max<qsizetype>(limit - (prefix + suffix), 0));
        if (kept == inserted) return Acceptable;
        if (kept == 0 && removed == 0) return Invalid;
        input = input.left(prefix + kept) + input.right(suffix);
        pos = static_cast<int>(prefix + kept);
        return Acceptable;
    }
};

QtEditDriver::QtEditDriver(Control& control, bool readOnly, std::uint8_t alignment)
    : WidgetDriver(control, new QLineEdit(parentWidgetOf(control))),
      validator_(new LimitValidator(widget())) {
    QLineEdit* edit = lineEdit();
    edit->setValidator(validator_);
    validator_->previous = edit->text();
    edit->setReadOnly(readOnly);
    Qt::Alignment horizontal = Qt::AlignLeft;
    if (alignment == 1) horizontal = Qt::AlignRight;
    if (alignment == 2) horizontal = Qt::AlignHCenter;
    edit->setAlignment(horizontal | Qt::AlignVCenter);
    QObject::connect(edit, &QLineEdit::textChanged, this, [this](const QString& text) {
        validator_->previous = text;
        ControlEvents::textChanged(static_cast<Edit&>(owner));
    });
}

void QtEditDriver::applyBackground() { showColorAs(QPalette::Base); }

void QtEditDriver::applyStyles() {
    QLineEdit* edit = lineEdit();
    if (edit == nullptr) return;
    const bool edged =
        (owner.exStyle() & (wsEx::clientEdge | wsEx::staticEdge | wsEx::dlgModalFrame)) != 0 ||
        (owner.style() & ws::border) != 0;
    edit->setFrame(edged);
}

std::string QtEditDriver::text() const { return toCp1251(lineEdit()->text()); }

void QtEditDriver::setText(std::string_view text) {
    QLineEdit* edit = lineEdit();
    const QSignalBlocker blocker(edit);
    validator_->programSet = true;
    edit->setText(fromCp1251(text));
    edit->setCursorPosition(0);
    validator_->programSet = false;
    validator_->previous = edit->text();
}

// Every byte of the code page comes back from its character (the unassigned 0x98 too,
// through U+0098); QLineEdit cuts only beyond its own length limit, which stays Qt's
// default: the user's limit is the validator's.
bool QtEditDriver::holdsTextAsSet(std::string_view text) const {
    return text.size() <= static_cast<std::size_t>(lineEdit()->maxLength());
}

std::int32_t QtEditDriver::textLength() const {
    return static_cast<std::int32_t>(lineEdit()->text().size());
}

TextSelection QtEditDriver::selection() const {
    const QLineEdit* edit = lineEdit();
    if (!edit->hasSelectedText()) return TextSelection{edit->cursorPosition(), 0};
    return TextSelection{edit->selectionStart(), edit->selectionLength()};
}

void QtEditDriver::setCaret(std::int32_t position) { lineEdit()->setCursorPosition(position); }

void QtEditDriver::setSelection(std::int32_t start, std::int32_t length) {
    lineEdit()->setSelection(start, length);
}

void QtEditDriver::setMaxLength(std::int32_t length) { validator_->limit = length; }

void QtEditDriver::setPassword(bool password) {
    lineEdit()->setEchoMode(password ? QLineEdit::Password : QLineEdit::Normal);
}

}  // namespace platform::qt
