// Shows a modal message box with one OK button when its work point is called: the
// title is Title, the text is Text followed, when the incoming value is not empty,
// by a line break and that value's text. The box belongs to the program's active
// window. The configurator uses it to tell the user that a chosen file could not be
// written.
#pragma once

#include <cstdint>
#include <string>

#include "runtime/Share.h"

class TZOMessageBox : public TObject {
public:
    std::string Title;
    std::string Text;

    // Waits until the user closes the box; the incoming record is left as it came.
    void workShow(TData& data, std::uint16_t index);
};
