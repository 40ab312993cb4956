#include "Text.h"

#include <cstring>
#include <utility>

void TText::initLong(std::string_view text) {
    size_ = text.size();
    capacity_ = text.size();
    heap_ = new char[capacity_ + 1];
    std::memcpy(heap_, text.data(), text.size());
    heap_[size_] = '\0';
}

void TText::assignLonger(std::string_view text) {
    if (text.size() <= capacity_) {
        copyFitting(text);
        return;
    }
    // The text may lie inside this object's own buffer: copy before freeing.
    TText grown(text);
    *this = std::move(grown);
}

void TText::moveAssignLonger(TText& other) noexcept {
    if (other.onHeap() && other.size_ > capacity_) {
        // Only a text too long for this buffer takes the other's; otherwise this
        // object's buffer stays in use, so steady reuse never allocates.
        if (onHeap()) delete[] heap_;
        heap_ = other.heap_;
        capacity_ = other.capacity_;
        size_ = other.size_;
        other.becomeEmptyInline();
    } else {
        copyFitting(other.view());
    }
}

TText& TText::joinLonger(std::string_view left, std::string_view right) {
    assign(left);
    return append(right);
}
