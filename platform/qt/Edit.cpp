// The single-line text field on a QLineEdit. QLineEdit reports a program's
// setText only when the text differs, and reports it together with the user's
// changes; a set here blocks Qt's signals, sets the text, puts the caret at the
// start and then notifies once itself. QLineEdit's own length limit would also cut
// the texts the program sets, so the user's limit is a validator instead: it cuts
// what the user inserts to the room that is left, as Windows edits do, and lets a
// longer text that the program set be shortened but not lengthened. QLineEdit
// would take a pasted line break into the text; the validator keeps the paste's
// first line.
#include "platform/Edit.h"

#include <QLineEdit>
#include <QPalette>
#include <QSignalBlocker>
#include <QValidator>
#include <algorithm>
#include <string_view>

#include "platform/common/PastedText.h"
#include "platform/qt/WidgetDriver.h"

namespace platform {

namespace {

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

class EditNative : public qt::WidgetDriver {
public:
    EditNative(Control& control, QLineEdit* edit)
        : WidgetDriver(control, edit), validator(new LimitValidator(edit)) {
        edit->setValidator(validator);
        validator->previous = edit->text();
        QObject::connect(edit, &QLineEdit::textChanged, this, [this](const QString& text) {
            validator->previous = text;
            auto& changed = static_cast<Edit&>(owner);
            changed.onChange(&changed);
        });
    }

    QLineEdit* lineEdit() const { return static_cast<QLineEdit*>(widget()); }

    void applyBackground() override {
        QLineEdit* edit = lineEdit();
        if (edit == nullptr) return;
        QPalette palette = edit->palette();
        const QColor color = toQColor(owner.color());
        palette.setColor(QPalette::Base, color);
        palette.setColor(QPalette::Window, color);
        edit->setPalette(palette);
    }

    void applyTransparent() override {}

    void applyStyles() override {
        QLineEdit* edit = lineEdit();
        if (edit == nullptr) return;
        const bool edged =
            (owner.exStyle() & (wsEx::clientEdge | wsEx::staticEdge | wsEx::dlgModalFrame)) != 0 ||
            (owner.style() & ws::border) != 0;
        edit->setFrame(edged);
    }

    LimitValidator* validator;
};

ControlDriver* makeEditNative(Control& self) {
    QWidget* parentWidget = qt::parentWidgetOf(self);
    auto* edit = new QLineEdit(parentWidget);
    return new EditNative(self, edit);
}

EditNative& editNative(const Edit& edit) { return dynamic_cast<EditNative&>(edit.driver()); }

}  // namespace

Edit::Edit(Control* parent, bool readOnly, std::uint8_t alignment)
    : Control(parent, &makeEditNative), alignment_(knownAlignment(alignment)) {
    QLineEdit* edit = editNative(*this).lineEdit();
    edit->setReadOnly(readOnly);
    Qt::Alignment horizontal = Qt::AlignLeft;
    if (alignment_ == 1) horizontal = Qt::AlignRight;
    if (alignment_ == 2) horizontal = Qt::AlignHCenter;
    edit->setAlignment(horizontal | Qt::AlignVCenter);
    // A Windows edit box comes with a sunken edge.
    setExStyle(exStyle() | wsEx::clientEdge);
}

bool Edit::readOnly() const { return editNative(*this).lineEdit()->isReadOnly(); }

std::string Edit::text() const { return toCp1251(editNative(*this).lineEdit()->text()); }

void Edit::setText(std::string_view text) {
    EditNative& native = editNative(*this);
    QLineEdit* edit = native.lineEdit();
    {
        const QSignalBlocker blocker(edit);
        native.validator->programSet = true;
        edit->setText(fromCp1251(text));
        edit->setCursorPosition(0);
        native.validator->programSet = false;
        native.validator->previous = edit->text();
    }
    onChange(this);
}

std::int32_t Edit::caret() const {
    const QLineEdit* edit = editNative(*this).lineEdit();
    return edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
}

void Edit::setCaret(std::int32_t position) {
    QLineEdit* edit = editNative(*this).lineEdit();
    const auto length = static_cast<std::int32_t>(edit->text().size());
    edit->setCursorPosition(std::clamp(position, 0, length));
}

void Edit::setSelection(std::int32_t start, std::int32_t length) {
    QLineEdit* edit = editNative(*this).lineEdit();
    const auto textLength = static_cast<std::int32_t>(edit->text().size());
    const std::int32_t from = std::clamp(start, 0, textLength);
    edit->setSelection(from, std::clamp(length, 0, textLength - from));
}

std::int32_t Edit::selectionLength() const {
    return static_cast<std::int32_t>(editNative(*this).lineEdit()->selectedText().size());
}

void Edit::setMaxLength(std::int32_t length) {
    maxLength_ = std::max(length, 0);
    editNative(*this).validator->limit = maxLength_;
}

bool Edit::password() const {
    return editNative(*this).lineEdit()->echoMode() == QLineEdit::Password;
}

void Edit::setPassword(bool password) {
    editNative(*this).lineEdit()->setEchoMode(password ? QLineEdit::Password : QLineEdit::Normal);
}

}  // namespace platform
