// Accessible names from the layout: geometry only, no toolkit (the rules are in the
// header).
#include "platform/AccessibleTexts.h"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/Control.h"
#include "platform/Edit.h"
#include "platform/Label.h"

namespace platform {

namespace {

// A control's bounds within its parent's client area.
struct Box {
    int left = 0, top = 0, right = 0, bottom = 0;
};

Box boxOf(const Control& control) {
    return {control.left(), control.top(), control.left() + control.width(),
            control.top() + control.height()};
}

// The ranges are half-open, so edges that only touch do not overlap: 0..10 against 10..20 fails on
// 10 < 10.
bool overlaps(int from1, int to1, int from2, int to2) { return from1 < to2 && from2 < to1; }

bool sameRow(const Box& a, const Box& b) { return overlaps(a.top, a.bottom, b.top, b.bottom); }

bool sameColumn(const Box& a, const Box& b) { return overlaps(a.left, a.right, b.left, b.right); }

// Strips blanks at both ends only; those between words stay. The result is a copy, so it does not
// depend on the storage behind the view.
std::string trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return std::string(text);
}

// The visible labels among the siblings of `control` (its parent's children).
std::vector<const Label*> siblingLabels(const Control& control) {
    std::vector<const Label*> labels;
    const Control* parent = control.parent();
    if (parent == nullptr) return labels;
    for (std::size_t i = 0; i < parent->childCount(); ++i) {
        const auto* label = dynamic_cast<const Label*>(parent->child(i));
        // Hidden labels are left out here, so they can neither name a field, nor describe it, nor
        // caption a group.
        if (label != nullptr && label->visible()) labels.push_back(label);
    }
    return labels;
}

// Two passes: the nearest label to the left on the field's row, then, only if none qualifies, the
// nearest one above in its column. Both limits scale with the field's height.
std::string nameFromLabels(const Box& field, const std::vector<const Label*>& labels) {
    const int height = field.bottom - field.top;
    const Label* left = nullptr;
    int leftEdge = 0;
    for (const Label* label : labels) {
        const Box box = boxOf(*label);
        if (!sameRow(box, field) || box.right > field.left) continue;
        // The gap may be at most twice the field's height. For a field 20 high starting at 100, a
        // label ending at 60 still counts (gap 40), one ending at 59 does not.
        if (field.left - box.right > 2 * height) continue;
        // The rightmost right edge is the closest to the field; on a tie the earlier child stays.
        if (left == nullptr || box.right > leftEdge) {
            left = label;
            leftEdge = box.right;
        }
    }
    if (left != nullptr) return trimmed(left->text());
    const Label* above = nullptr;
    int lowestBottom = 0;
    for (const Label* label : labels) {
        const Box box = boxOf(*label);
        if (!sameColumn(box, field) || box.bottom > field.top) continue;
        // Above the field the limit is tighter, one field height, so that a label further up is
        // not taken for this field's name.
        if (field.top - box.bottom > height) continue;
        if (above == nullptr || box.bottom > lowestBottom) {
            above = label;
            lowestBottom = box.bottom;
        }
    }
    return above != nullptr ? trimmed(above->text()) : std::string();
}

// The labels that follow the field on its row, up to the next control that is not
// a label.
std::string followingLabels(const Control& field, const Box& box) {
    // Dereferenced without a test: the caller must have made sure that the field has a parent.
    const Control& parent = *field.parent();
    // A position beyond any real layout, meaning that no edit follows and the row is open to its
    // end.
    int stop = 1 << 30;
    for (std::size_t i = 0; i < parent.childCount(); ++i) {
        const Control* other = parent.child(i);
        if (other == &field || !other->visible() || dynamic_cast<const Label*>(other) != nullptr)
            continue;
        if (dynamic_cast<const Edit*>(other) == nullptr) continue;  // frames lie behind rows
        const Box b = boxOf(*other);
        // Keeps the nearest edit to the right. With the field ending at 100 and edits starting at
        // 180 and 300, stop becomes 180, and a label at 200 is left to the edit at 180.
        if (sameRow(b, box) && b.left >= box.right && b.left < stop) stop = b.left;
    }
    std::vector<std::pair<int, std::string>> found;
    for (const Label* label : siblingLabels(field)) {
        const Box b = boxOf(*label);
        if (!sameRow(b, box) || b.left < box.right || b.left >= stop) continue;
        std::string text = trimmed(label->text());
        if (!text.empty()) found.emplace_back(b.left, std::move(text));
    }
    // Child order need not match the layout, so the texts are put in order from left to right;
    // equal positions fall back to comparing the texts.
    std::sort(found.begin(), found.end());
    std::string description;
    for (const auto& [position, text] : found) {
        if (!description.empty()) description += ' ';
        description += text;
    }
    return description;
}

// "не более 3 знаков", in code page 1251 (the words are Cyrillic).
std::string limitText(std::int32_t limit) {
    static const std::string noMoreThan = "\xED\xE5 \xE1\xEE\xEB\xE5\xE5 ";  // "не более "
    static const std::string sign = "\xE7\xED\xE0\xEA";                      // "знак"
    // The noun's ending follows the number: 1 and 21 take the singular, 3 and 11 the plural. 11
    // and 111 end in 1 but leave 11 modulo 100, hence the second test.
    const bool one = limit % 10 == 1 && limit % 100 != 11;
    return noMoreThan + std::to_string(limit) + ' ' + sign + (one ? "\xE0" : "\xEE\xE2");
}

}  // namespace

AccessibleText fieldText(const Control& field) {
    AccessibleText text;
    // Without a parent there are no siblings to search; both texts stay empty, and followingLabels
    // is never reached with a null parent.
    if (field.parent() == nullptr) return text;
    const Box box = boxOf(field);
    text.name = nameFromLabels(box, siblingLabels(field));
    text.description = followingLabels(field, box);
    const auto* edit = dynamic_cast<const Edit*>(&field);
    // The limit is told only where the user can type and a positive limit is set. It follows the
    // labels' text after a comma, or stands alone when there is none.
    if (edit != nullptr && edit->maxLength() > 0 && !edit->readOnly()) {
        if (!text.description.empty()) text.description += ", ";
        text.description += limitText(edit->maxLength());
    }
    return text;
}

// The frame and its contents are siblings, so membership is judged by bounds and not by parentage.
// A frame around no edit gets no caption.
std::string groupCaption(const Control& frame) {
    const Control* parent = frame.parent();
    if (parent == nullptr) return {};
    const Box outer = boxOf(frame);
    const auto inside = [&outer](const Box& b) {
        // Shared edges count as inside, so a control flush with the frame still belongs to it.
        return b.left >= outer.left && b.right <= outer.right && b.top >= outer.top &&
               b.bottom <= outer.bottom;
    };
    bool holdsField = false;
    for (std::size_t i = 0; i < parent->childCount(); ++i) {
        const Control* other = parent->child(i);
        if (dynamic_cast<const Edit*>(other) != nullptr && inside(boxOf(*other))) holdsField = true;
    }
    if (!holdsField) return {};
    const Label* caption = nullptr;
    for (const Label* label : siblingLabels(frame)) {
        const Box b = boxOf(*label);
        if (!inside(b) || trimmed(label->text()).empty()) continue;
        // The topmost label with text wins; at equal height the earlier child stays.
        if (caption == nullptr || b.top < caption->top()) caption = label;
    }
    return caption != nullptr ? trimmed(caption->text()) : std::string();
}

}  // namespace platform
