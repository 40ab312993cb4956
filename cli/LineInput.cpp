#include "cli/LineInput.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

constexpr std::size_t chunkSize = 65536;
constexpr std::string_view utf8ByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

LineInput::~LineInput() {
    if (owned_) ::close(descriptor_);
}

bool LineInput::open(const std::string& path, std::string& problem) {
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        problem = "cannot open " + path + ": " + std::strerror(errno);
        return false;
    }
    descriptor_ = descriptor;
    owned_ = true;
    return true;
}

void LineInput::useDescriptor(int descriptor) {
    descriptor_ = descriptor;
    owned_ = false;
}

bool LineInput::fill() {
    if (error_ != 0) return false;
    buffer_.erase(0, start_);
    start_ = 0;
    const std::size_t kept = buffer_.size();
    buffer_.resize(kept + chunkSize);
    ssize_t got = 0;
    do {
        got = ::read(descriptor_, buffer_.data() + kept, chunkSize);
    } while (got < 0 && errno == EINTR);
    if (got < 0) error_ = errno;
    buffer_.resize(kept + (got > 0 ? static_cast<std::size_t>(got) : 0));
    return got > 0;
}

LineInput::Status LineInput::next(std::string_view& content, std::string_view& ending) {
    if (!started_) {
        started_ = true;
        while (buffer_.size() < utf8ByteOrderMark.size() && fill()) {
        }
        if (error_ != 0) return Status::failed;
        if (std::string_view(buffer_).starts_with(utf8ByteOrderMark)) {
            byteOrderMark_ = true;
            start_ = utf8ByteOrderMark.size();
        }
    }
    std::size_t searched = start_;
    for (;;) {
        const std::size_t newline = buffer_.find('\n', searched);
        const bool atEnd = newline == std::string::npos;
        if (atEnd) {
            // A CR may still end the line, so one byte more than the bound may wait.
            if (buffer_.size() - start_ > longestLine_ + 1) return Status::tooLong;
            const std::size_t scanned = buffer_.size() - start_;
            if (fill()) {
                searched = start_ + scanned;  // fill() moved the unread bytes to the front
                continue;
            }
            if (error_ != 0) return Status::failed;
            if (start_ == buffer_.size()) return Status::end;
        }
        const std::size_t lineEnd = atEnd ? buffer_.size() : newline + 1;
        std::size_t contentEnd = atEnd ? buffer_.size() : newline;
        if (contentEnd > start_ && buffer_[contentEnd - 1] == '\r') --contentEnd;
        if (contentEnd - start_ > longestLine_) return Status::tooLong;
        const std::string_view all(buffer_);
        content = all.substr(start_, contentEnd - start_);
        ending = all.substr(contentEnd, lineEnd - contentEnd);
        start_ = lineEnd;
        return Status::line;
    }
}

LineInput::Status LineInput::rest(std::string_view& piece) {
    if (start_ == buffer_.size() && !fill()) return error_ != 0 ? Status::failed : Status::end;
    piece = std::string_view(buffer_).substr(start_);
    start_ = buffer_.size();
    return Status::line;
}
