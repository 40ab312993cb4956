// Writing a whole file so that a failure leaves the old one as it was.
//
// A regular file, or a name that does not exist yet, is replaced: the new content
// goes to a temporary file with a short fixed name in the same folder (so a target
// name of any allowed length works), is flushed to the disk and then renamed over
// the target in one step; on any failure the temporary file is removed and the
// target is untouched.
//
// On POSIX an existing target keeps its permission bits. A symbolic link is
// followed, also a dangling one: the file it points to is replaced or created.
// On Windows the rename is MoveFileExW with replace and write-through; a read-only
// target is refused, as Windows refuses to replace it.
//
// Anything else cannot be replaced by a rename and is written directly, once the
// whole content is known: "-" writes to standard output; on POSIX so do
// /dev/stdout, /dev/stderr and /dev/fd/N (also under /proc/self/fd), each to its
// open descriptor, so a shell's ">> log.txt" appends (on Windows these are plain
// file names); a terminal, a pipe or another device (on Windows: CON, NUL, a named
// pipe) is opened and written. Content beyond one buffer waits for the commit in a
// temporary file of the system's temporary folder that no name leads to (POSIX) or
// that goes when it is closed (Windows), so memory stays bounded and nothing is
// left behind whatever ends the program; a failure before the commit writes
// nothing there.
//
// While a temporary file exists, an interruption removes it and then ends the
// program as it would have ended: SIGINT and SIGTERM on POSIX (unless the signal
// was ignored), Ctrl+C, Ctrl+Break and closing the console on Windows, where the
// file is deleted through its own handle while it is still open. One replacement
// at a time.
//
// Names are as a command line gives them (see FileName.h); messages name them so.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace os {

class FileReplacement {
public:
    FileReplacement() = default;
    ~FileReplacement();  // abandons a replacement that was not committed
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    // Finds what `path` names and, for a file to replace, creates the temporary
    // file. False and `problem` when the target cannot be written.
    bool open(const std::string& path, std::string& problem);

    // Adds to the new content. False and `problem` when it cannot be written; the
    // replacement is abandoned then.
    bool write(std::string_view bytes, std::string& problem);
    // The length of the content written so far.
    std::uint64_t size() const { return stored_ + pending_.size(); }
    // Puts `bytes` into the content at `offset` (at most size()), moving what follows
    // it; that part is read and written once more. False and `problem` as write().
    bool insert(std::uint64_t offset, std::string_view bytes, std::string& problem);

    // Puts the new content in place. False and `problem` on failure; the target is
    // then as it was (a direct target may hold part of the content).
    bool commit(std::string& problem);

    // Removes the temporary file; the target stays as it was.
    void abandon();

private:
    enum class Mode { closed, replace, descriptor, device };

    // Sets `problem` to "what: why", abandons the replacement, gives false.
    bool fail(const std::string& what, const std::string& why, std::string& problem);
    // Moves what is pending into the file, making the spool first for a direct target.
    bool store(std::string& problem);
    // Writes the whole content to `output`, a descriptor or HANDLE; false and
    // `problem` (the replacement is not abandoned).
    bool copyOut(std::intptr_t output, std::string& problem);

    // Each system's own: the spool, the file's bytes at an offset, and a direct target.
    bool createSpool(std::string& problem);
    bool writeAt(std::uint64_t offset, std::string_view bytes, std::string& why);
    bool readAt(std::uint64_t offset, char* buffer, std::size_t count, std::string& why);
    static bool writeOut(std::intptr_t output, std::string_view bytes, std::string& why);

    Mode mode_ = Mode::closed;
    std::string target_;     // the file replaced, or the device written
    std::string temporary_;  // Mode::replace: the temporary file's name
    // What a failure to write the file names: the target, or the spool's folder.
    std::string fileShown_;
    // The temporary file, or the spool once a direct target needs one: a descriptor
    // on POSIX, a HANDLE on Windows; -1 while there is none.
    std::intptr_t file_ = -1;
    std::intptr_t output_ = -1;      // Mode::descriptor: what is written
    std::uint32_t permissions_ = 0;  // POSIX: what the replaced file had
    // The content is the file's first `stored_` bytes and then what is pending (up
    // to a buffer's worth).
    std::uint64_t stored_ = 0;
    std::string pending_;
};

// The whole replacement in one call.
bool replaceFile(const std::string& path, std::string_view content, std::string& problem);

// The name that writes to standard output besides "-", for a program's help:
// "/dev/stdout" on POSIX; empty on Windows, where it is a file name like any other.
std::string_view standardOutputDeviceName();

#ifdef _WIN32
// What the console control handler does on Ctrl+C, Ctrl+Break and the console's
// closing, for a test that cannot send the event: deletes the temporary file and
// answers false, so that the system goes on to end the program.
bool handleConsoleControl(unsigned long event);
#endif

}  // namespace os
