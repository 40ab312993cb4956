// The derived accessible texts (platform/AccessibleTexts.h) on the page: a field's
// name as aria-label and its description through aria-describedby, a frame around
// fields as role="group" named by its caption and owning the controls inside it.
// Labels are polite live regions: a screen reader announces their new texts.
#pragma once

namespace platform {

class Control;
class Label;

// Names the fields and frames of a form that is being shown.
void nameForScreenReaders(Control& form);
// A label's text changed: the fields it describes follow.
void labelTextChanged(const Label& label);

}  // namespace platform
