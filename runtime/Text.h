// The runtime's text: single-byte characters (code page 1251) with value semantics.
//
// Texts of up to inlineCapacity characters live inside the object, so copying or
// moving a value record that carries one never touches the heap. The texts a
// recomputation passes around (field values, hex codes, the file's header and data
// record) all fit. A longer text takes a heap buffer, which later assignments of
// texts that fit in it keep reusing.
#pragma once

#include <cstddef>
#include <cstring>
#include <iosfwd>
#include <string>
#include <string_view>

class TText {
public:
    static constexpr std::size_t inlineCapacity = 47;

    TText() noexcept { local_[0] = '\0'; }
    // Implicit, like the texts it stands for: a literal or a string is a text.
    TText(std::string_view text) { initFrom(text); }
    TText(const char* text) { initFrom(std::string_view(text)); }
    TText(const std::string& text) { initFrom(std::string_view(text)); }
    TText(const TText& other) {
        if (other.onHeap()) {
            initFrom(other.view());
        } else {
            size_ = other.size_;
            capacity_ = inlineCapacity;
            std::memcpy(local_, other.local_, sizeof local_);
        }
    }
    TText(TText&& other) noexcept : size_(other.size_), capacity_(other.capacity_) {
        if (other.onHeap()) {
            heap_ = other.heap_;
            other.becomeEmptyInline();
        } else {
            std::memcpy(local_, other.local_, sizeof local_);
        }
    }
    ~TText() {
        if (onHeap()) delete[] heap_;
    }

    // Two inline texts, the common case, are one fixed-size copy; everything else
    // goes out of line so that the common case stays small where it is inlined.
    TText& operator=(const TText& other) {
        if (this != &other) {
            if (!onHeap() && !other.onHeap()) {
                size_ = other.size_;
                std::memcpy(local_, other.local_, sizeof local_);
            } else {
                assignLonger(other.view());
            }
        }
        return *this;
    }
    TText& operator=(TText&& other) noexcept {
        if (this != &other) {
            if (!onHeap() && !other.onHeap()) {
                size_ = other.size_;
                std::memcpy(local_, other.local_, sizeof local_);
            } else {
                moveAssignLonger(other);
            }
        }
        return *this;
    }
    TText& operator=(std::string_view text) { return assign(text); }
    TText& operator=(const char* text) { return assign(std::string_view(text)); }
    TText& operator=(const std::string& text) { return assign(std::string_view(text)); }

    TText& assign(std::string_view text) {
        // A text that fits inline fits any buffer (capacity_ >= inlineCapacity) and is
        // copied without a call; a longer one goes out of line, so that where assign
        // is inlined its only call is the last thing it does.
        if (text.size() > inlineCapacity)
            assignLonger(text);
        else
            copyFitting(text);
        return *this;
    }
    TText& append(std::string_view text) {
        const std::size_t size = size_ + text.size();
        if (size > capacity_) {
            // The text may lie in the buffer being replaced: both go into the new
            // buffer before the old one is freed.
            const std::size_t capacity = grownCapacity(size);
            char* buffer = new char[capacity + 1];
            std::memcpy(buffer, data(), size_);
            std::memcpy(buffer + size_, text.data(), text.size());
            if (onHeap()) delete[] heap_;
            heap_ = buffer;
            capacity_ = capacity;
            size_ = size;
            buffer[size] = '\0';
        } else {
            char* const to = data();
            copyChars(to + size_, text);
            size_ = size;
            to[size] = '\0';
        }
        return *this;
    }
    // As assign(left) and then append(right), with the buffer found once. `left` may
    // be this text's own characters; `right` may not.
    TText& assignJoined(std::string_view left, std::string_view right) {
        const std::size_t size = left.size() + right.size();
        if (size > capacity_) return joinLonger(left, right);
        char* const to = data();
        copyChars(to, left);
        copyChars(to + left.size(), right);
        size_ = size;
        to[size] = '\0';
        return *this;
    }
    // assignJoined without a call, where this text is inline and the joined one fits
    // inside it; false, with nothing changed, otherwise.
    bool assignJoinedInline(std::string_view left, std::string_view right) noexcept {
        if (onHeap() || right.size() > inlineCapacity ||
            left.size() > inlineCapacity - right.size())
            return false;
        copyChars(local_, left);
        copyChars(local_ + left.size(), right);
        size_ = left.size() + right.size();
        local_[size_] = '\0';
        return true;
    }
    TText& operator+=(std::string_view text) { return append(text); }
    TText& operator+=(char c) {
        push_back(c);
        return *this;
    }
    void push_back(char c) {
        if (size_ == capacity_) reallocate(grownCapacity(size_ + 1));
        data()[size_++] = c;
        data()[size_] = '\0';
    }
    void clear() noexcept {
        size_ = 0;
        data()[0] = '\0';
    }
    void reserve(std::size_t capacity) {
        if (capacity > capacity_) reallocate(capacity);
    }

    const char* data() const noexcept { return onHeap() ? heap_ : local_; }
    char* data() noexcept { return onHeap() ? heap_ : local_; }
    const char* c_str() const noexcept { return data(); }
    std::size_t size() const noexcept { return size_; }
    std::size_t length() const noexcept { return size_; }
    std::size_t capacity() const noexcept { return capacity_; }
    bool empty() const noexcept { return size_ == 0; }
    char front() const noexcept { return data()[0]; }
    char back() const noexcept { return data()[size_ - 1]; }
    char operator[](std::size_t i) const noexcept { return data()[i]; }
    const char* begin() const noexcept { return data(); }
    const char* end() const noexcept { return data() + size_; }

    // Whether the characters are kept inside the object (see assignInline).
    bool isInline() const noexcept { return !onHeap(); }
    // As operator= where both texts are inline: one fixed-size copy and no call, so
    // that a caller that copies a text on its common path needs no registers saved
    // for the call. `other` may be this text.
    void assignInline(const TText& other) noexcept {
        size_ = other.size_;
        struct Characters { char c[inlineCapacity + 1]; } characters;
        std::memcpy(&characters, other.local_, sizeof characters);
        std::memcpy(local_, &characters, sizeof characters);
    }

    std::string_view view() const noexcept { return {data(), size_}; }
    operator std::string_view() const noexcept { return view(); }
    std::string str() const { return std::string(view()); }

    friend bool operator==(const TText& a, const TText& b) noexcept { return a.view() == b.view(); }
    friend bool operator==(const TText& a, std::string_view b) noexcept { return a.view() == b; }
    friend bool operator==(const TText& a, const char* b) noexcept { return a.view() == b; }
    friend bool operator==(const TText& a, const std::string& b) noexcept { return a.view() == b; }

private:
    bool onHeap() const noexcept { return capacity_ > inlineCapacity; }
    // As memmove: the text may be this object's own characters. An empty view may hold
    // a null pointer, which memmove must not be given even for no characters. Texts of
    // up to 48 characters, most of what a scheme hands on, are copied here: every
    // piece is loaded before the first is stored, so an overlap copies alike.
    static void copyChars(char* to, std::string_view text) noexcept {
        const std::size_t n = text.size();
        const char* from = text.data();
        if (n == 0) return;
        if (n < 4) {
            const char first = from[0], middle = from[n / 2], last = from[n - 1];
            to[0] = first;
            to[n / 2] = middle;
            to[n - 1] = last;
        } else if (n <= 8) {
            copyTwoPieces<4>(to, from, n);
        } else if (n <= 16) {
            copyTwoPieces<8>(to, from, n);
        } else if (n <= 32) {
            copyTwoPieces<16>(to, from, n);
        } else if (n <= 48) {
            struct Piece { char c[16]; } a, b, c;
            std::memcpy(&a, from, 16);
            std::memcpy(&b, from + 16, 16);
            std::memcpy(&c, from + n - 16, 16);
            std::memcpy(to, &a, 16);
            std::memcpy(to + 16, &b, 16);
            std::memcpy(to + n - 16, &c, 16);
        } else {
            std::memmove(to, from, n);
        }
    }
    // n characters, Size <= n <= 2 * Size, as two pieces of Size that may overlap.
    template <std::size_t Size>
    static void copyTwoPieces(char* to, const char* from, std::size_t n) noexcept {
        struct Piece { char c[Size]; } head, tail;
        std::memcpy(&head, from, Size);
        std::memcpy(&tail, from + n - Size, Size);
        std::memcpy(to, &head, Size);
        std::memcpy(to + n - Size, &tail, Size);
    }
    void becomeEmptyInline() noexcept {
        size_ = 0;
        capacity_ = inlineCapacity;
        local_[0] = '\0';
    }
    void initFrom(std::string_view text) {
        if (text.size() > inlineCapacity) {
            initLong(text);
            return;
        }
        size_ = text.size();
        copyChars(local_, text);
        local_[size_] = '\0';
    }
    // Out of line (Text.cpp): the paths that take or free a heap buffer. initLong
    // takes a text longer than inlineCapacity.
    void initLong(std::string_view text);
    void assignLonger(std::string_view text);
    void moveAssignLonger(TText& other) noexcept;
    TText& joinLonger(std::string_view left, std::string_view right);
    // text.size() <= capacity_; text may overlap this object's characters.
    void copyFitting(std::string_view text) noexcept {
        // The buffer is found once: a store of characters may alias capacity_, so a
        // second data() would load and test it again.
        char* const to = data();
        copyChars(to, text);
        size_ = text.size();
        to[text.size()] = '\0';
    }
    std::size_t grownCapacity(std::size_t needed) const noexcept {
        return needed > 2 * capacity_ ? needed : 2 * capacity_;
    }
    void reallocate(std::size_t capacity) {
        char* buffer = new char[capacity + 1];
        std::memcpy(buffer, data(), size_ + 1);
        if (onHeap()) delete[] heap_;
        heap_ = buffer;
        capacity_ = capacity;
    }

    std::size_t size_ = 0;
    std::size_t capacity_ = inlineCapacity;  // above inlineCapacity: heap_ is in use
    union {
        char local_[inlineCapacity + 1];
        char* heap_;
    };
};

// For printing (tests, diagnostics). A template, so that only a program that prints a
// text links the stream library and its locale machinery.
template <class Traits>
std::basic_ostream<char, Traits>& operator<<(std::basic_ostream<char, Traits>& out,
                                            const TText& text) {
    return out << text.view();
}
