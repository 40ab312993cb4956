// Reading a file, or an input the process was given, piece by piece.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace os {

class InputFile {
public:
    InputFile() = default;
    ~InputFile();  // closes a file that open() opened
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    // Opens `path` (a command line's name, see FileName.h) for reading; false and
    // `problem` ("cannot open NAME: why") when it cannot be opened.
    bool open(const std::string& path, std::string& problem);
    // Reads a C library descriptor that stays the caller's (0: standard input).
    void useDescriptor(int descriptor);

    // Reads up to `size` bytes: how many, 0 at the end of the input, -1 when the
    // input cannot be read (problem() says why).
    std::ptrdiff_t read(char* buffer, std::size_t size);
    // The system's reason for the last failure.
    const std::string& problem() const { return problem_; }

private:
    std::intptr_t handle_ = -1;  // a descriptor on POSIX, a HANDLE on Windows
    bool owned_ = false;
    std::string problem_;
};

}  // namespace os
