// What every system's replacement shares: the buffer in front of the file, the
// insertion that moves the rest of the file, the copy to a direct target.
#include "os/FileReplacement.h"

#include <algorithm>

namespace os {

namespace {

// What is gathered before it goes to the file, and the piece a copy moves at once.
constexpr std::size_t bufferSize = 65536;

}  // namespace

bool FileReplacement::fail(const std::string& what, const std::string& why, std::string& problem) {
    problem = what + ": " + why;
    abandon();
    return false;
}

bool FileReplacement::write(std::string_view bytes, std::string& problem) {
    if (mode_ == Mode::closed) return true;
    pending_.append(bytes);
    return pending_.size() < bufferSize || store(problem);
}

bool FileReplacement::store(std::string& problem) {
    if (pending_.empty()) return true;
    if (file_ == -1 && !createSpool(problem)) return false;
    std::string why;
    if (!writeAt(stored_, pending_, why)) return fail("cannot write " + fileShown_, why, problem);
    stored_ += pending_.size();
    pending_.clear();
    return true;
}

bool FileReplacement::insert(std::uint64_t offset, std::string_view bytes, std::string& problem) {
    if (mode_ == Mode::closed) return true;
    if (offset >= stored_) {
        pending_.insert(static_cast<std::size_t>(offset - stored_), bytes);
        return pending_.size() < bufferSize || store(problem);
    }
    if (!store(problem)) return false;
    // The bytes after `offset` move up, the last piece first, so that none is
    // overwritten before it has been read.
    std::string piece;
    std::string why;
    for (std::uint64_t end = stored_; end > offset;) {
        const auto count =
            static_cast<std::size_t>(std::min<std::uint64_t>(bufferSize, end - offset));
        end -= count;
        piece.resize(count);
        if (!readAt(end, piece.data(), count, why) || !writeAt(end + bytes.size(), piece, why))
            return fail("cannot write " + fileShown_, why, problem);
    }
    if (!writeAt(offset, bytes, why)) return fail("cannot write " + fileShown_, why, problem);
    stored_ += bytes.size();
    return true;
}

bool FileReplacement::copyOut(std::intptr_t output, std::string& problem) {
    std::string piece;
    std::string why;
    for (std::uint64_t start = 0; start < stored_; start += piece.size()) {
        piece.resize(
            static_cast<std::size_t>(std::min<std::uint64_t>(bufferSize, stored_ - start)));
        if (!readAt(start, piece.data(), piece.size(), why)) {
            problem = "cannot read " + fileShown_ + ": " + why;
            return false;
        }
        if (!writeOut(output, piece, why)) {
            problem = "cannot write " + target_ + ": " + why;
            return false;
        }
    }
    if (writeOut(output, pending_, why)) return true;
    problem = "cannot write " + target_ + ": " + why;
    return false;
}

bool replaceFile(const std::string& path, std::string_view content, std::string& problem) {
    FileReplacement replacement;
    return replacement.open(path, problem) && replacement.write(content, problem) &&
           replacement.commit(problem);
}

}  // namespace os
