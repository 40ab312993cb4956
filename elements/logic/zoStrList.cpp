#include "zoStrList.h"

#include <algorithm>
#include <utility>

#include "os/FileName.h"
#include "os/SaveFile.h"
#include "os/SystemError.h"
#include "runtime/CodePage1251.h"

namespace {

// What a regular file held before the save wrote to it: the bytes the new content
// covers and the old length. The rest of the file is only ever cut, never
// overwritten, so these are enough to put the old content back.
struct OldContent {
    bool known = false;  // false: the old bytes could not be read
    std::string prefix;
    std::uint64_t size = 0;
};

OldContent readOldContent(os::SaveFile& file, std::size_t covered) {
    OldContent old;
    old.size = file.sizeAtOpen();
    const auto wanted = static_cast<std::size_t>(std::min<std::uint64_t>(old.size, covered));
    if (!file.readStart(wanted, old.prefix)) return old;  // a write-only file
    // A file that ended early is as long as what could be read.
    if (old.prefix.size() < wanted) old.size = old.prefix.size();
    old.known = true;
    return old;
}

// Undoes a save that failed after it started writing over a file that existed: the
// old bytes go back and the file gets its old length. Where that is impossible the
// file is cut to nothing, so that no half-written file passes for a complete one.
void restoreOldContent(os::SaveFile& file, const OldContent& old) {
    if (old.known && file.rewind() && file.writeAll(old.prefix) && file.cut(old.size)) return;
    if (!file.cut(0)) {
        // Nothing is left to try: the file stays as the failed writes left it.
    }
}

// Opens (creating or keeping) with no sharing, writes, flushes and cuts. Answers 0
// when all went through, else the system's code of the step that failed first, after
// the file has been put back as it was (see the unit's header).
unsigned long saveContent(const os::FileName& name, std::string_view content) {
    os::SaveFile file;
    if (!file.open(name)) return file.error();
    const bool existed = file.regular() && !file.created();
    OldContent old;
    if (existed) old = readOldContent(file, content.size());
    // Writing starts at the start of the file, wherever a failed read stopped.
    bool ok = (!existed || file.rewind()) && file.writeAll(content);
    // The flush brings out the errors that a file system reports only when it
    // writes the data back (a full disk behind a network share, a failing device)
    // while the file is still open and can be put back.
    if (ok && file.regular()) ok = file.flush();
    if (ok && file.regular()) ok = file.cut(content.size());
    // Putting the old content back must not hide why the save failed.
    unsigned long error = ok ? 0 : file.error();
    if (!ok && existed) restoreOldContent(file, old);
    if (!file.close() && error == 0) error = file.error();
    if (error != 0 && file.regular()) file.removeCreated();
    return error;
}

// The system's words for why the save failed, in code page 1251: the user's
// language, else English where the code page cannot hold the user's.
std::string failureReason(unsigned long error) {
    const std::string local = os::systemErrorText(error);
    std::string reason = cp1251FromUtf8(local);
    if (utf8FromCp1251(reason) != local)
        reason = cp1251FromUtf8(os::systemErrorText(error, os::Wording::english));
    return reason;
}

}  // namespace

std::string TZOStrList::savedContent() const {
    std::string content;
    for (const TText& line : lines_) {
        content += line;
        content += "\r\n";
    }
    return content;
}

void TZOStrList::Strings(std::string_view text) {
    lines_.clear();
    std::string line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r') {
            line += text[i];
            continue;
        }
        lines_.push_back(std::move(line));
        line.clear();
        if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    }
    // What is left after the last break; a break at the very end leaves nothing.
    if (!line.empty()) lines_.push_back(std::move(line));
}

void TZOStrList::workClear(TData& input, std::uint16_t) {
    lines_.clear();
    redirectEmpty(input, eventChange);
}

void TZOStrList::workInsert(TData& input, std::uint16_t) {
    std::int64_t at = toIntegerStrict(input);
    const auto count = static_cast<std::int64_t>(lines_.size());
    if (at < -1 || at > count) return;
    if (at == -1) at = count;
    // With dataString unlinked the same incoming value gives the index and the line.
    TText line = readText(input, dataString, {});
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), std::move(line));
    redirectEmpty(input, eventChange);
}

void TZOStrList::workSave(TData& input, std::uint16_t) {
    const TText name = readText(input, dataFileName, FileName);
    if (name.empty()) return;
    const unsigned long error = saveContent(os::fileNameFromCp1251(name), savedContent());
    if (error == 0) return;
    // A nested call, so that an unlinked eventSaveFailed leaves the caller's record
    // exactly as before.
    fireText(eventSaveFailed, std::string(name.view()) + "\r\n" + failureReason(error));
}
