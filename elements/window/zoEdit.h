// The single-line text field. It turns its text into a value of one of three
// kinds (the text itself, an unsigned decimal number, or a signed decimal or
// hexadecimal number) and reports every change to a valid value through
// eventChange. For the number kinds a change that cannot begin a valid number is
// undone at once (the last valid text and its caret come back) and nothing is
// reported; an unfinished number ("-", "+", "$", "0x") stays as typed, unreported.
// An emptied number field shows "0", and that 0 is its value: it is reported once
// through eventChange, so that what the field shows and what it reported agree.
// Enter fires eventEnter with the value (and empties the field on request) when
// eventEnter is linked; the control never receives Enter.
#pragma once

#include <cstdint>
#include <string>

#include "elements/window/Win.h"
#include "platform/Edit.h"
#include "runtime/Share.h"

class TZOEdit : public TZOWin {
public:
    enum class TValueKind : std::uint8_t { Text, Unsigned, Integer };

    explicit TZOEdit(platform::Control* parentControl);
    ~TZOEdit() override;

    // Settings, written by the scheme before init.
    TValueKind ValueKind = TValueKind::Text;
    bool Password = false;
    bool ClearOnEnter = false;
    std::string Text;  // the initial text; shown by init, not reported
    bool ReadOnly = false;
    std::uint8_t Alignment = 0;  // 0 left, 1 right, 2 centred
    std::int32_t MaxLength = 0;  // 0: no limit of the element's own

    TPointRec dataText;
    TPointRec eventEnter;
    TPointRec eventChange;

    // Shows the text read from dataText (else the incoming value); the change is
    // reported like a typed one and the caret stays where it was.
    void workSetText(TData& data, std::uint16_t index);
    // Answers the current value, or an empty record while the text is not valid.
    void varValue(TData& data, std::uint16_t index);

    void keyDown(std::int32_t& key, std::uint32_t shift) override;
    void init() override;

private:
    enum class TConversion : std::uint8_t { invalid, valid, zeroed };

    platform::Edit* edit() const { return static_cast<platform::Edit*>(control); }
    // Runs the converter of ValueKind on the current text, writing the value into
    // the record; may put back the last valid text or write "0" into the field.
    TConversion convert(TData& data);
    void changed(platform::Control* sender);

    std::string lastValidText;
    std::int32_t lastCaret = 0;
    bool reportFlag = false;
};
