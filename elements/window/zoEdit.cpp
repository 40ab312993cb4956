// The text field: the converters and their checks, the change handler with the
// report flag that swallows the notification of the element's own sets, the Enter
// key, and the two points other elements use.
#include "elements/window/zoEdit.h"

#include <optional>

#include "elements/logic/EditValueCheck.h"
#include "platform/Input.h"

TZOEdit::TZOEdit(platform::Control* parentControl) : TZOWin(parentControl) {}

TZOEdit::~TZOEdit() {
    if (!controlGone && control != nullptr) edit()->onChange = {};
}

void TZOEdit::init() {
    adoptControl(new platform::Edit(ParentControl, ReadOnly, Alignment));
    TZOWin::init();
    edit()->setMaxLength(MaxLength);
    edit()->onChange = platform::bind<&TZOEdit::changed>(this);
    // The notification of this set finds the report flag false: the initial text
    // is not reported.
    edit()->setText(Text);
    lastValidText = Text;
    edit()->setPassword(Password);
}

void TZOEdit::changed(platform::Control*) {
    if (reportFlag) {
        TData value;
        if (convert(value) != TConversion::invalid) fireEvent(eventChange, value);
    }
    reportFlag = true;
}

TZOEdit::TConversion TZOEdit::convert(TData& data) {
    if (controlGone) return TConversion::invalid;
    platform::Edit& field = *edit();
    // The field's own text: not used after a set below changes it.
    const std::string& text = field.text();
    if (ValueKind == TValueKind::Text) {
        makeText(data, text);
        return TConversion::valid;
    }
    const auto check = ValueKind == TValueKind::Unsigned ? &checkUnsigned : &checkInteger;
    const std::int32_t caret = field.caret();
    const std::string folded = foldAsciiLower(text);
    if (const std::optional<std::int32_t> value = check(folded)) {
        lastValidText = text;
        lastCaret = caret;
        makeInteger(data, *value);
        return TConversion::valid;
    }
    // Would a digit more make it a number? Then it is an unfinished one.
    if (!check(folded + "0")) {
        reportFlag = false;
        field.setText(lastValidText);
        field.setCaret(lastCaret);
        return TConversion::invalid;
    }
    if (!text.empty()) return TConversion::invalid;
    // The emptied field shows "0", and 0 is its value from now on; the set's own
    // notification is swallowed, the caller reports the 0. The "0" is selected: a
    // user who cleared the field to type a new number replaces it with the first
    // key instead of typing in front of it ("5" must not become "50").
    reportFlag = false;
    field.setText("0");
    field.setSelection(0, 1);
    lastValidText.assign(1, '0');  // not = "0": GCC 12 warns falsely there
    lastCaret = field.caret();
    makeInteger(data, 0);
    return TConversion::zeroed;
}

void TZOEdit::workSetText(TData& data, std::uint16_t) {
    if (controlGone) return;
    const std::int32_t caret = edit()->caret();
    const TText text = readText(data, dataText, {});
    edit()->setText(text);
    if (!controlGone) edit()->setCaret(caret);
}

void TZOEdit::varValue(TData& data, std::uint16_t) {
    if (convert(data) == TConversion::invalid) makeEmpty(data);
}

void TZOEdit::keyDown(std::int32_t& key, std::uint32_t shift) {
    if (key != platform::vk::enter) {
        TZOWin::keyDown(key, shift);
        return;
    }
    if (!isAssigned(eventEnter)) {
        TZOWin::keyDown(key, shift);
    } else {
        // An emptied field has nothing to enter: it only turns into "0".
        TData value;
        if (convert(value) == TConversion::valid) fireEvent(eventEnter, value);
        if (ClearOnEnter && !controlGone) {
            reportFlag = false;
            edit()->setText({});
        }
    }
    key = 0;
}
