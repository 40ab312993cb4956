// The string list: an ordered list of single-byte text lines that other elements
// clear, insert into and write to a file. A line is kept as it was given (a text
// with CR LF inside is one line that writes as several).
//
// A save writes every line followed by CR LF, from the start of the file, and cuts
// the file after what was written; there is no byte order mark. The file is opened
// without sharing: on Windows any other open of it, on POSIX another open that holds
// an exclusive lock, counts as "in use". A save that cannot open, write, flush, cut or close the
// file fires eventSaveFailed with the file name and, on a line of its own, the system's
// reason, so that the program can tell the user why, and leaves no file that looks
// complete but is not:
// - a file that cannot be opened (missing folder, name too long, read-only file or
//   file system, file in use) is not touched;
// - a file that existed keeps its identity (it is written in place, never replaced,
//   so its identity on the disk, permissions and hard links stay) and, when a write fails part
//   way, gets its old bytes and length back; they are read before anything is
//   overwritten. A file that may be written but not read, or whose old bytes
//   cannot be put back, is cut to nothing instead of being left half-written;
// - a file this save created is removed.
// Only when closing an existing file fails after everything else went through can
// its old content not be put back; the failure is still reported.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/Share.h"

class TZOStrList : public TObject {
public:
    std::string FileName;  // default file name of workSave
    TPointRec dataFileName;
    TPointRec dataString;
    TPointRec eventChange;  // after workClear and after an insert, with an empty value
    // A save failed; carries the file name, CR LF and the system's reason for the step
    // that failed first, as the system words it in the user's language (English where
    // code page 1251 cannot hold that language), all code page 1251 text.
    TPointRec eventSaveFailed;

    // The initial lines, given as one text: cut at each CR or CR LF; an LF without a
    // CR stays inside its line; a break at the very end adds no empty line. Replaces
    // the content; applied once at construction.
    void Strings(std::string_view text);

    const std::vector<TText>& lines() const { return lines_; }

    // Removes every line, then redirects an empty value to eventChange.
    void workClear(TData& input, std::uint16_t index);
    // The incoming value is the index (toIntegerStrict: -1 for a text that is not a
    // number, and -1 appends). Below -1 or beyond the end: nothing happens and
    // nothing fires. Otherwise reads the line (dataString, else the incoming value
    // itself), inserts it and redirects an empty value to eventChange.
    void workInsert(TData& input, std::uint16_t index);
    // Writes every line to the file named by dataFileName, else FileName, else the
    // incoming value. The name is code page 1251 text and is handed to the file
    // system as UTF-8 on POSIX, as UTF-16 on Windows. An empty name does nothing at
    // all.
    void workSave(TData& input, std::uint16_t index);

    // The bytes a save writes: every line followed by CR LF.
    std::string savedContent() const;

private:
    std::vector<TText> lines_;
};
