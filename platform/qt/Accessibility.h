// The window's texts for screen readers on Qt's accessibility (AT-SPI on Linux).
#pragma once

namespace platform {

class Control;
class Label;

// Makes frames that group fields report the grouping role; once per process,
// before the first window is made.
void installAccessibility();

// Names every field of the form that has no name of its own, describes it by the
// labels that follow it, and names the frames that group fields; done when the
// form is first shown, when its layout is known.
void nameForScreenReaders(Control& form);

// A label's new text reaches the descriptions of the fields it follows.
void labelTextChanged(const Label& label);

}  // namespace platform
