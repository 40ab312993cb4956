// What a backend implements for a single-line text field, beyond a control's. The
// common body (platform/common/Edit.cpp) clamps every position to the text, keeps
// the settings and sends the change notification of the program's sets; the driver
// only talks to the system's field. Positions count the toolkit's characters.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/common/ControlDriver.h"

namespace platform {

// The selection of a field: its start (the caret when nothing is selected) and how
// many characters it holds.
struct TextSelection {
    std::int32_t start = 0;
    std::int32_t length = 0;
};

class EditDriver : public virtual ControlDriver {
public:
    virtual std::string text() const = 0;  // code page 1251
    // Puts the program's text in place, never cut by the user's limit, with the caret
    // at its start. The field reports no change for it: the common body does.
    virtual void setText(std::string_view text) = 0;
    // True when the field, just given `text` by setText, reads it back exactly (no
    // conversion or cut changed it), so that the common body keeps it instead of
    // asking the field at the next read. A driver that cannot tell answers false.
    virtual bool holdsTextAsSet(std::string_view) const { return false; }
    virtual std::int32_t textLength() const = 0;
    virtual TextSelection selection() const = 0;
    // The position lies within the text; nothing is selected afterwards.
    virtual void setCaret(std::int32_t position) = 0;
    // Start and length lie within the text; the caret goes to the selection's end.
    virtual void setSelection(std::int32_t start, std::int32_t length) = 0;
    // The most characters the user can type; 0: no limit.
    virtual void setMaxLength(std::int32_t length) = 0;
    virtual void setPassword(bool password) = 0;
};

}  // namespace platform
