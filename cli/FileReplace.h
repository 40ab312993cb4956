// Writing a whole file so that a failure leaves the old one as it was.
//
// A regular file, or a name that does not exist yet, is replaced: the new content
// goes to a temporary file with a short fixed name in the same folder (so a target
// name of any allowed length works), is flushed to the disk and then renamed over
// the target in one step; on any failure the temporary file is removed and the
// target is untouched. An existing target keeps its permission bits. A symbolic
// link is followed, also a dangling one: the file it points to is replaced or
// created.
//
// Anything else cannot be replaced by a rename and is written directly, once the
// whole content is known: "-", /dev/stdout, /dev/stderr and /dev/fd/N (also under
// /proc/self/fd) write to that open descriptor, so a shell's ">> log.txt" appends;
// a terminal, a pipe or another device is opened and written.
//
// While a temporary file exists, SIGINT and SIGTERM remove it and then end the
// program as the signal does by default (unless the signal was ignored). One
// replacement at a time.
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>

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

    // Puts the new content in place. False and `problem` on failure; the target is
    // then as it was (a direct target may hold part of the content).
    bool commit(std::string& problem);

    // Removes the temporary file; the target stays as it was.
    void abandon();

private:
    enum class Mode { closed, replace, descriptor, device };

    bool fail(const std::string& what, int error, std::string& problem);
    bool flush(std::string& problem);  // writes what is gathered to the temporary file

    Mode mode_ = Mode::closed;
    std::string target_;     // the file replaced, or the device written
    std::string temporary_;  // Mode::replace
    int descriptor_ = -1;    // the temporary file, or the open descriptor written
    mode_t permissions_ = 0;
    // Content not yet written: all of it for a direct target, written at commit;
    // a buffer's worth for the temporary file.
    std::string pending_;
};

// The whole replacement in one call.
bool replaceFile(const std::string& path, std::string_view content, std::string& problem);
