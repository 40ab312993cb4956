/*
 * Puts the derived names and descriptions on the page's elements. When a form is shown, its tree
 * of controls is walked: edits are named as fields, and other controls, except labels and forms,
 * as groups if they have a caption. The handles of named edits are remembered, and a later change
 * of a label renews only those, so the walk has to come first.
 */
#include "platform/web/Accessibility.h"

#include <string>
#include <unordered_set>

#include "platform/AccessibleTexts.h"
#include "platform/Edit.h"
#include "platform/Label.h"
#include "platform/web/Css.h"
#include "platform/web/Dom.h"

namespace platform {

namespace {

// The fields named so far (handles are never used again).
std::unordered_set<TWindowHandle>& namedFields() {
    static std::unordered_set<TWindowHandle> named;
    return named;
}

// Both must have the same parent, as the positions are compared directly. Touching edges count as
// inside: a frame at 10 with width 100 holds a control at 60 with width 50, but not 51.
bool contains(const Control& frame, const Control& control) {
    return control.left() >= frame.left() && control.top() >= frame.top() &&
           control.left() + control.width() <= frame.left() + frame.width() &&
           control.top() + control.height() <= frame.top() + frame.height();
}

void nameField(const Control& field) {
    const AccessibleText text = fieldText(field);
    const int handle = static_cast<int>(field.handle());
    const std::string name = web::pageText(text.name);
    ct_set_attr(handle, "aria-label", name.empty() ? nullptr : name.c_str());
    ct_set_description(handle, web::pageText(text.description).c_str());
    namedFields().insert(field.handle());
}

void nameFrame(const Control& frame) {
    const std::string caption = groupCaption(frame);
    if (caption.empty()) return;
    const int handle = static_cast<int>(frame.handle());
    ct_set_attr(handle, "role", "group");
    ct_set_attr(handle, "aria-label", web::pageText(caption).c_str());
    // The frame is drawn below its controls, not around them in the page: it owns
    // the controls that lie inside it.
    std::string owned;
    if (const Control* parent = frame.parent()) {
        for (std::size_t i = 0; i < parent->childCount(); ++i) {
            const Control& child = *parent->child(i);
            if (&child == &frame || !contains(frame, child)) continue;
            // Only edits and labels are owned; a frame within the frame is left out.
            if (dynamic_cast<const Edit*>(&child) == nullptr &&
                dynamic_cast<const Label*>(&child) == nullptr)
                continue;
            if (!owned.empty()) owned += ' ';
            // The ids are separated by spaces: handles 7 and 9 give "ct-7 ct-9".
            owned += "ct-" + std::to_string(child.handle());
        }
    }
    ct_set_attr(handle, "aria-owns", owned.empty() ? nullptr : owned.c_str());
}

void nameChildren(const Control& parent) {
    for (std::size_t i = 0; i < parent.childCount(); ++i) {
        const Control& child = *parent.child(i);
        if (dynamic_cast<const Edit*>(&child) != nullptr)
            nameField(child);
        else if (dynamic_cast<const Label*>(&child) == nullptr && !child.isForm())
            nameFrame(child);
        // Goes down for every child, so the controls inside a label, a nested form or a frame
        // without caption are reached too.
        nameChildren(child);
    }
}

}  // namespace

void nameForScreenReaders(Control& form) { nameChildren(form); }

void labelTextChanged(const Label& label) {
    const Control* parent = label.parent();
    if (parent == nullptr) return;
    // Does not work out which field the label describes: each named edit beside it gets its texts
    // derived anew.
    for (std::size_t i = 0; i < parent->childCount(); ++i) {
        const Control& child = *parent->child(i);
        // Only fields named already follow; the others are named at the first show.
        if (dynamic_cast<const Edit*>(&child) != nullptr && namedFields().count(child.handle()) != 0)
            nameField(child);
    }
}

}  // namespace platform
