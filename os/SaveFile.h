// One file opened to be written in place: the steps a save that must not leave a
// half-written file is made of. The caller decides what to undo; this unit only
// does each step and says whether it worked.
//
// The file is opened for writing without sharing. On Windows another open of the
// file, whatever its own sharing, makes it "in use"; on POSIX, which has no
// mandatory sharing modes, another open that holds an exclusive lock does.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "os/FileName.h"

namespace os {

class SaveFile {
public:
    SaveFile() = default;
    ~SaveFile();  // closes a file still open; removes nothing
    SaveFile(const SaveFile&) = delete;
    SaveFile& operator=(const SaveFile&) = delete;

    // Opens `name` for writing (and for reading where allowed, so that the old
    // bytes can be kept), creating it when it does not exist and keeping it when it
    // does. False when it cannot be opened: empty or invalid name, missing folder,
    // a folder in its place, no access, a read-only file, a file in use.
    bool open(const FileName& name);

    // Whether open() created the file.
    bool created() const { return created_; }
    // Only a regular file on a disk has an end to cut and old bytes to keep; a
    // device, a pipe or a console is just written to.
    bool regular() const { return regular_; }
    // The length of a regular file when it was opened.
    std::uint64_t sizeAtOpen() const { return sizeAtOpen_; }

    // Reads up to `count` bytes from the start into `bytes` (fewer when the file is
    // shorter) and leaves the position at the start. False when the file cannot be
    // read (opened for writing only).
    bool readStart(std::size_t count, std::string& bytes);
    // Moves to the start of the file.
    bool rewind();
    // Writes all of `content` at the current position, going on after short writes.
    bool writeAll(std::string_view content);
    // Brings what was written to the disk; errors that the file system reports
    // only when it writes the data back show up here.
    bool flush();
    // Makes the file `length` bytes long.
    bool cut(std::uint64_t length);
    // Closes the file; false when closing reports an error (data may be lost).
    bool close();
    // After close(): removes the file that open() created, unless the name
    // meanwhile stands for another file.
    void removeCreated();

    // The system's error code (errno, GetLastError) of the step that failed last;
    // never 0 after a failure. A file another open holds is the system's "busy"
    // (EBUSY) on POSIX, as "in use" is its own sharing violation on Windows; a
    // read-only file the system would let root write is "access denied".
    unsigned long error() const { return error_; }

private:
    std::intptr_t handle_ = -1;  // a descriptor on POSIX, a HANDLE on Windows
    FileName name_;
    bool created_ = false;
    bool regular_ = false;
    std::uint64_t sizeAtOpen_ = 0;
    // What identifies the file on its disk (device and inode, volume and file index).
    std::uint64_t device_ = 0;
    std::uint64_t identity_ = 0;
    unsigned long error_ = 0;
    // Keeps the code of a step that failed; answers false.
    bool failed(unsigned long error);
};

}  // namespace os
