// What a screen reader says for the controls of a window. The elements carry no
// link between a field and the label that describes it, so the texts are derived
// from the layout, the way a sighted user reads the window:
//
// - A field (edit) is named by the nearest label that ends to its left on the same
//   row, else by the nearest label above it in its column. "Near" is at most two
//   field heights to the left or one field height above; a field with no label
//   that near stays unnamed.
// - Its description is what the labels right after it on the same row say (a unit,
//   a converted value), followed by the most characters it takes when it has a
//   limit: "0 секунд в сутки, не более 3 знаков".
// - A frame (a drawn box that is neither a label nor a field) around fields is a
//   group named by the topmost label inside it.
//
// Texts are code page 1251, trimmed of blanks. Each backend hands them to the
// system's accessibility; nothing here knows a toolkit.
#pragma once

#include <string>

namespace platform {

class Control;

struct AccessibleText {
    std::string name;
    std::string description;
};

// The name and description of a field from the labels around it in its parent.
AccessibleText fieldText(const Control& field);

// The caption of the group a frame stands for; empty when the frame surrounds no
// field or holds no label.
std::string groupCaption(const Control& frame);

}  // namespace platform
