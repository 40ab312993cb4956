// Where the commands put their results and messages: text, and numbers in decimal.
// Not std::ostream: the stream library brings the C++ locale machinery with it (its
// number, money, time and message facets), over half of the Windows program, for
// what is only text here. A GatheredOutput keeps the text for the program to write
// once the command has run (Windows); a StreamOutput hands it on to a C stream as it
// comes, as std::cout and std::cerr do (standard output and error elsewhere).
#pragma once

#include <charconv>
#include <concepts>
#include <cstdio>
#include <string>
#include <string_view>

namespace hexcli {

class Output {
public:
    Output() = default;
    Output(const Output&) = delete;
    Output& operator=(const Output&) = delete;
    virtual ~Output() = default;

    Output& operator<<(std::string_view text) {
        put(text);
        return *this;
    }
    Output& operator<<(char character) {
        put(std::string_view(&character, 1));
        return *this;
    }
    // Wider than a byte: a byte-sized integer would be a character to a stream.
    template <std::integral Number>
    requires(sizeof(Number) > 1) Output& operator<<(Number number) {
        char digits[24];
        const char* end = std::to_chars(digits, digits + sizeof digits, number).ptr;
        put(std::string_view(digits, static_cast<std::size_t>(end - digits)));
        return *this;
    }

protected:
    virtual void put(std::string_view text) = 0;
};

class GatheredOutput final : public Output {
public:
    const std::string& text() const { return text_; }

private:
    void put(std::string_view text) override { text_.append(text); }

    std::string text_;
};

class StreamOutput final : public Output {
public:
    explicit StreamOutput(std::FILE* stream) : stream_(stream) {}

private:
    // A failed write shows in the stream's error indicator (std::ferror).
    void put(std::string_view text) override { std::fwrite(text.data(), 1, text.size(), stream_); }

    std::FILE* stream_;
};

}  // namespace hexcli
