// A single-line text field. It scrolls sideways when the text is longer than the
// field, can be read-only, aligns its text, masks it on request and limits what
// the user types. A paste takes the clipboard's text up to its first line break,
// as Windows' single-line edit does: a number copied from a spreadsheet cell or a
// terminal comes with one.
//
// The change notification arrives once for every change of the text, before the
// call that made the change returns: once for each change the user makes, and once
// for every setText, also when the new text equals the old one. A set puts the
// caret at the start. The text is code page 1251, and positions count characters.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Control.h"

namespace platform {

class EditDriver;

class Edit : public Control {
public:
    // `alignment`: 0 left, 1 right, 2 centred; other values align left. It is given
    // when the field is made and stays: the system's edit control takes its
    // alignment only when it is created.
    Edit(Control* parent, bool readOnly, std::uint8_t alignment = 0);

    bool readOnly() const { return readOnly_; }

    // Valid until the text next changes.
    const std::string& text() const;
    void setText(std::string_view text);

    // The start of the selection (the caret when nothing is selected).
    std::int32_t caret() const;
    // Places the caret there with nothing selected; beyond the end goes to the end.
    void setCaret(std::int32_t position);
    // Selects `length` characters from `start` (both clamped to the text), so the
    // next typed character replaces them; the caret goes to the selection's end.
    void setSelection(std::int32_t start, std::int32_t length);
    // How many characters are selected; 0 when only the caret is there.
    std::int32_t selectionLength() const;

    // 0 left, 1 right, 2 centred.
    std::uint8_t alignment() const { return alignment_; }

    // The most characters the user can type; 0 or less: no limit of the field's
    // own. A text the program sets is never cut; while it is longer than the limit
    // the user can still delete but not add.
    std::int32_t maxLength() const { return maxLength_; }
    void setMaxLength(std::int32_t length);

    // Shows every character as the toolkit's mask character.
    bool password() const { return password_; }
    void setPassword(bool password);

    NotifyHandler onChange;

private:
    friend class ControlEvents;

    // The alignment a value stands for: any other than 0, 1 and 2 is left.
    static constexpr std::uint8_t knownAlignment(std::uint8_t alignment) {
        return alignment <= 2 ? alignment : 0;
    }

    std::int32_t maxLength_ = 0;
    std::uint8_t alignment_ = 0;
    bool readOnly_ = false;
    bool password_ = false;
    EditDriver& driver_;
    // The text as the field last gave it, or as the program set it where the field
    // holds it unchanged, while textRead_: the elements read a field several times
    // between two changes, and each read from the system converts the whole text to
    // code page 1251. Forgotten at every change of the user's.
    mutable std::string text_;
    mutable bool textRead_ = false;
};

}  // namespace platform
