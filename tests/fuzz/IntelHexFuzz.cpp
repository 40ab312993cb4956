// The command-line companion's Intel HEX reader. On any bytes parseFile cuts the
// text into lines that cover it exactly, in order, after a leading UTF-8 byte-order
// mark; every record it reads comes back the same from its own formatted line; the
// end-of-file record is the last record read; a located configuration record puts
// its 16 bytes exactly at 0x4200-0x420F. The bounded line reader, fed the same bytes
// through a pipe, gives the same lines and line ends and stops at the first line
// longer than the longest record.
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "cli/ConfigRecord.h"
#include "cli/IntelHex.h"
#include "cli/LineInput.h"
#include "tests/fuzz/FuzzCheck.h"

namespace {

using fuzzcheck::quoted;

void checkParsedFile(std::string_view content) {
    const intelhex::ParseResult parsed = intelhex::parseFile(content);
    const intelhex::File& file = parsed.file;
    std::size_t expectedBegin = content.starts_with("\xEF\xBB\xBF") ? 3 : 0;
    for (std::size_t i = 0; i < file.lines.size(); ++i) {
        const intelhex::Line& line = file.lines[i];
        FUZZ_CHECK(line.number == i + 1, quoted(content));
        FUZZ_CHECK(line.begin == expectedBegin && line.begin <= line.contentEnd &&
                       line.contentEnd <= line.end && line.end <= content.size(),
                   quoted(content) + " line " + std::to_string(line.number));
        expectedBegin = line.end;
        if (!line.record) continue;
        FUZZ_CHECK(!file.endOfFile || i <= *file.endOfFile, quoted(content));
        std::string problem;
        const std::string formatted = intelhex::formatRecord(*line.record);
        const auto again = intelhex::parseRecord(formatted, problem);
        FUZZ_CHECK(again && again->type == line.record->type &&
                       again->offset == line.record->offset && again->data == line.record->data,
                   quoted(content) + " line " + std::to_string(line.number));
    }
    if (!parsed.error) FUZZ_CHECK(expectedBegin == content.size(), quoted(content));
    if (file.endOfFile) {
        const auto& record = file.lines[*file.endOfFile].record;
        FUZZ_CHECK(record && record->type == intelhex::typeEndOfFile, quoted(content));
    }
    if (parsed.error) return;
    const configrecord::Location location = configrecord::locate(file);
    if (location.line && !location.error) {
        const intelhex::Line& line = file.lines[*location.line];
        const auto ranges = intelhex::dataRanges(*line.record, line.context);
        FUZZ_CHECK(ranges.size() == 1 && ranges[0].first == configrecord::address &&
                       ranges[0].last == configrecord::address + configrecord::length - 1,
                   quoted(content));
    }
}

void checkLineInput(std::string_view content) {
    int ends[2];
    if (content.size() > 60000 || ::pipe2(ends, O_CLOEXEC) != 0) return;  // fits the pipe
    const bool written =
        ::write(ends[1], content.data(), content.size()) == static_cast<ssize_t>(content.size());
    ::close(ends[1]);
    FUZZ_CHECK(written, quoted(content));
    LineInput input(intelhex::longestRecordLine);
    input.useDescriptor(ends[0]);

    // Text behind a UTF-16 byte-order mark is refused before any line is read.
    if (content.starts_with("\xFF\xFE") || content.starts_with("\xFE\xFF")) {
        std::string_view text;
        std::string_view ending;
        FUZZ_CHECK(input.next(text, ending) == LineInput::Status::utf16, quoted(content));
        FUZZ_CHECK(input.next(text, ending) == LineInput::Status::utf16, quoted(content));
        ::close(ends[0]);
        return;
    }

    const intelhex::ParseResult parsed = intelhex::parseFile(content);
    // parseFile stops at a malformed record; its lines up to there are complete.
    std::size_t index = 0;
    for (;; ++index) {
        std::string_view text;
        std::string_view ending;
        const LineInput::Status status = input.next(text, ending);
        if (index >= parsed.file.lines.size()) {
            FUZZ_CHECK(parsed.error || status == LineInput::Status::end, quoted(content));
            break;
        }
        const intelhex::Line& line = parsed.file.lines[index];
        const std::size_t length = line.contentEnd - line.begin;
        if (length > intelhex::longestRecordLine) {
            FUZZ_CHECK(status == LineInput::Status::tooLong, quoted(content));
            break;
        }
        FUZZ_CHECK(status == LineInput::Status::line, quoted(content));
        FUZZ_CHECK(text == content.substr(line.begin, length) &&
                       ending == intelhex::lineEnd(content, line),
                   quoted(content) + " line " + std::to_string(line.number));
    }
    FUZZ_CHECK(input.byteOrderMark() == content.starts_with("\xEF\xBB\xBF"), quoted(content));
    ::close(ends[0]);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view content(reinterpret_cast<const char*>(data), size);
    checkParsedFile(content);
    checkLineInput(content);
    return 0;
}
