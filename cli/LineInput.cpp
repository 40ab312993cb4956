/*
 * Cuts an input into lines inside one buffer, where start_ marks the first byte not yet handed
 * out. next() looks for a newline in the unread bytes and calls fill() when there is none; rest()
 * hands out what remains unsplit. Both return views into the buffer, which a later fill() moves or
 * overwrites.
 */
#include "cli/LineInput.h"

namespace {

constexpr std::size_t chunkSize = 65536;
constexpr std::string_view utf8ByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view utf16LittleEndianMark = "\xFF\xFE";
constexpr std::string_view utf16BigEndianMark = "\xFE\xFF";

}  // namespace

LineInput::~LineInput() = default;

bool LineInput::open(const std::string& path, std::string& problem) {
    return input_.open(path, problem);
}

void LineInput::useDescriptor(int descriptor) { input_.useDescriptor(descriptor); }

bool LineInput::fill() {
    if (failed_) return false;
    // Dropping the bytes already handed out keeps the buffer to the unread ones plus one chunk;
    // start_ has to return to 0 with them.
    buffer_.erase(0, start_);
    start_ = 0;
    const std::size_t kept = buffer_.size();
    buffer_.resize(kept + chunkSize);
    const std::ptrdiff_t got = input_.read(buffer_.data() + kept, chunkSize);
    if (got < 0) failed_ = true;
    buffer_.resize(kept + (got > 0 ? static_cast<std::size_t>(got) : 0));
    return got > 0;
}

LineInput::Status LineInput::next(std::string_view& content, std::string_view& ending) {
    if (!started_) {
        started_ = true;
        // One read may bring fewer than three bytes, so reading goes on until the mark can be told
        // or the input ends.
        while (buffer_.size() < utf8ByteOrderMark.size() && fill()) {
        }
        if (failed_) return Status::failed;
        const std::string_view start(buffer_);
        if (start.starts_with(utf8ByteOrderMark)) {
            byteOrderMark_ = true;
            start_ = utf8ByteOrderMark.size();
        }
        utf16_ = start.starts_with(utf16LittleEndianMark) || start.starts_with(utf16BigEndianMark);
    }
    if (utf16_) return Status::utf16;
    std::size_t searched = start_;
    for (;;) {
        const std::size_t newline = buffer_.find('\n', searched);
        const bool atEnd = newline == std::string::npos;
        if (atEnd) {
            // A CR may still end the line, so one byte more than the bound may wait.
            if (buffer_.size() - start_ > longestLine_ + 1) return Status::tooLong;
            // Kept as a count, not a position, because fill() resets start_; the bytes searched so
            // far are not searched again.
            const std::size_t scanned = buffer_.size() - start_;
            if (fill()) {
                searched = start_ + scanned;  // fill() moved the unread bytes to the front
                continue;
            }
            if (failed_) return Status::failed;
            // An input that ends in a newline gives no extra empty line.
            if (start_ == buffer_.size()) return Status::end;
        }
        const std::size_t lineEnd = atEnd ? buffer_.size() : newline + 1;
        std::size_t contentEnd = atEnd ? buffer_.size() : newline;
        // Only one CR belongs to the line end: "a\r\r\n" gives the content "a\r" and the ending
        // "\r\n".
        if (contentEnd > start_ && buffer_[contentEnd - 1] == '\r') --contentEnd;
        // start_ stays where it is, so a further call reports tooLong again.
        if (contentEnd - start_ > longestLine_) return Status::tooLong;
        const std::string_view all(buffer_);
        content = all.substr(start_, contentEnd - start_);
        ending = all.substr(contentEnd, lineEnd - contentEnd);
        start_ = lineEnd;
        return Status::line;
    }
}

LineInput::Status LineInput::rest(std::string_view& piece) {
    if (start_ == buffer_.size() && !fill()) return failed_ ? Status::failed : Status::end;
    piece = std::string_view(buffer_).substr(start_);
    start_ = buffer_.size();
    return Status::line;
}
