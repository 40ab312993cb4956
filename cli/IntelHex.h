// Intel HEX files as the command-line companion reads them: a file is cut into
// lines, each line keeps its place and its own line end (so a patch can copy every
// other line byte for byte), and every record line is checked in full before any of
// it is used: hex pairs, byte count, checksum, known record type and the length that
// type needs. The addressing context (extended segment or linear base) in effect at
// each record is kept with it.
//
// A line is a record when its first non-blank character is ":". Empty lines and
// other lines (such as the header line of a saved snippet) are text and are kept but
// not read. Lines after the first end-of-file record are not records of the file:
// they are kept and not read either. A UTF-8 byte-order mark at the start of the
// file is not part of the first line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace intelhex {

inline constexpr std::uint8_t typeData = 0x00;
inline constexpr std::uint8_t typeEndOfFile = 0x01;
inline constexpr std::uint8_t typeExtendedSegmentAddress = 0x02;
inline constexpr std::uint8_t typeStartSegmentAddress = 0x03;
inline constexpr std::uint8_t typeExtendedLinearAddress = 0x04;
inline constexpr std::uint8_t typeStartLinearAddress = 0x05;

// The longest record line: ':' and the hex pairs of byte count, two offset bytes,
// type, 255 data bytes and checksum. No line of a file that is read may be longer.
inline constexpr std::size_t longestRecordLine = 1 + 2 * (5 + 255);

struct Record {
    std::uint8_t type = typeData;
    std::uint16_t offset = 0;  // the record's 16-bit load address field
    std::vector<std::uint8_t> data;
};

// Parses one record line without its line end: ":" then pairs of hex digits (either
// case) for byte count, offset, type, data and checksum; blanks around it are
// allowed. Nothing, and `problem` says why, when anything is wrong.
std::optional<Record> parseRecord(std::string_view line, std::string& problem);

// The record line for a record, upper-case, checksum appended.
std::string formatRecord(const Record& record);

// How the offsets of data records become addresses: a segment base (record type 02,
// and the start state) lets offsets wrap within 64 KiB; a linear base (type 04)
// does not.
struct AddressContext {
    std::uint32_t base = 0;
    bool linear = false;
};

struct Line {
    std::size_t number = 0;      // 1-based
    std::size_t begin = 0;       // first byte of the line in the file
    std::size_t contentEnd = 0;  // where the line end starts
    std::size_t end = 0;         // after the line end ("\n", "\r\n" or none at the end)
    std::optional<Record> record;
    AddressContext context;  // in effect at this line (for a record: before it)
};

struct AddressRange {
    std::uint64_t first = 0;
    std::uint64_t last = 0;  // inclusive
};

// The addresses a data record's bytes go to, in order; usually one range, two
// when the offset wraps.
std::vector<AddressRange> dataRanges(const Record& record, const AddressContext& context);

struct Error {
    std::size_t lineNumber = 0;  // 0 when the problem is not at one line
    std::string message;
};

struct File {
    std::vector<Line> lines;
    std::optional<std::size_t> endOfFile;  // index into lines of the first end-of-file record
};

struct ParseResult {
    File file;
    std::optional<Error> error;  // the first malformed record line; `file` is then incomplete
};

// Reads a file's lines one after another, as they come from a reader of any size of
// file: numbers them, reads the record lines before the first end-of-file record
// and keeps the addressing context. parseFile is this reader over a whole text.
class RecordReader {
public:
    // The next line, without its line end or the byte-order mark: `line` gets its
    // number, its record and the context in effect at it. The error when the line is
    // a malformed record; nothing after it should be read then.
    std::optional<Error> read(std::string_view text, Line& line);

    // True once the end-of-file record has been read.
    bool ended() const { return ended_; }
    std::size_t linesRead() const { return linesRead_; }

private:
    AddressContext context_;
    std::size_t linesRead_ = 0;
    bool ended_ = false;
};

ParseResult parseFile(std::string_view content);

// The line end of a line: "\r\n", "\n" or "" for a last line without one.
std::string_view lineEnd(std::string_view content, const Line& line);

}  // namespace intelhex
