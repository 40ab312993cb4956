// Reading a text file line by line in bounded memory: a line longer than the caller's
// bound is reported instead of being gathered, so an endless or huge input
// (/dev/zero, a file of nothing but newlines) costs no more than one buffer.
//
// A UTF-8 byte-order mark at the very start of the input is not part of the first
// line; byteOrderMark() says whether there was one, so a writer can keep it. An
// input that starts with a UTF-16 byte-order mark (either byte order) is not read
// as lines: its text is not in bytes of one character each.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "os/InputFile.h"

class LineInput {
public:
    enum class Status {
        line,     // a line (or, from rest(), a piece of the input) is there
        end,      // the input is used up
        tooLong,  // the next line is longer than the bound; nothing more is read
        utf16,    // the input is UTF-16 text (its byte-order mark); nothing is read
        failed,   // the input could not be read; error() says why
    };

    explicit LineInput(std::size_t longestLine) : longestLine_(longestLine) {}
    ~LineInput();
    LineInput(const LineInput&) = delete;
    LineInput& operator=(const LineInput&) = delete;

    // Opens `path` for reading; false and `problem` when it cannot be opened.
    bool open(const std::string& path, std::string& problem);
    // Reads an open C library descriptor that stays the caller's (standard input).
    void useDescriptor(int descriptor);
    // Closes a file that open() opened; nothing more is read.
    void close() { input_.close(); }

    // The next line without its line end, and the line end: "\n", "\r\n", or for the
    // last line of the input "\r" or "". The views hold until the next call.
    Status next(std::string_view& content, std::string_view& ending);

    // The input after the lines read so far, unsplit, one piece a call.
    Status rest(std::string_view& piece);

    bool byteOrderMark() const { return byteOrderMark_; }
    // Why the input could not be read, in the system's words.
    const std::string& problem() const { return input_.problem(); }

private:
    bool fill();  // reads more; false at the end of the input or on failure

    std::size_t longestLine_;
    os::InputFile input_;
    std::string buffer_;
    std::size_t start_ = 0;  // the first byte of buffer_ not yet handed out
    bool started_ = false;
    bool byteOrderMark_ = false;
    bool utf16_ = false;
    bool failed_ = false;
};
