/*
 * Turns Intel HEX text into checked records and back, and works out which absolute addresses a
 * record's data covers. One line goes through parseRecord, which either accepts it whole or
 * explains the problem in a text. RecordReader takes the lines of a file in order and carries the
 * address base from an extended address record to the lines after it, so it must see every line
 * once and in sequence. parseFile drives such a reader over a text in memory and keeps each line's
 * position in it.
 */
#include "cli/IntelHex.h"

namespace intelhex {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::string_view trimBlanks(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

std::string hexByte(unsigned value) {
    static const char digits[] = "0123456789ABCDEF";
    return {digits[(value >> 4) & 0xFu], digits[value & 0xFu]};
}

// A character for a message: printable ASCII as itself, anything else as a code.
std::string shown(char c) {
    // Unsigned first, because a plain char may be signed and bytes from 0x80 up would then compare
    // as negative.
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x21 && byte < 0x7F) return std::string("'") + c + "'";
    return "byte 0x" + hexByte(byte);
}

// The data length each record type needs; -1 for any length.
int lengthFor(std::uint8_t type) {
    switch (type) {
        case typeData:
            return -1;
        case typeEndOfFile:
            return 0;
        case typeExtendedSegmentAddress:
        case typeExtendedLinearAddress:
            return 2;
        case typeStartSegmentAddress:
        case typeStartLinearAddress:
            return 4;
        default:
            // Unknown type, kept apart from -1 so that parseRecord can refuse it.
            return -2;
    }
}

}  // namespace

// Sets `problem` only when it returns nothing. The checks build on each other: digits, then pairs,
// then length, so the later indexing stays within `bytes`.
std::optional<Record> parseRecord(std::string_view line, std::string& problem) {
    std::string_view text = trimBlanks(line);
    if (text.empty() || text.front() != ':') {
        problem = "a record starts with ':'";
        return std::nullopt;
    }
    text.remove_prefix(1);
    std::vector<std::uint8_t> bytes;
    bytes.reserve(text.size() / 2);
    // Every character is checked before any pair is converted, so the -1 of hexValue never gets
    // into a byte.
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (hexValue(text[i]) < 0) {
            problem = shown(text[i]) + " is not a hex digit";
            return std::nullopt;
        }
    }
    if (text.size() % 2 != 0) {
        problem = "odd number of hex digits";
        return std::nullopt;
    }
    for (std::size_t i = 0; i < text.size(); i += 2)
        bytes.push_back(static_cast<std::uint8_t>(hexValue(text[i]) * 16 + hexValue(text[i + 1])));
    // Count, two offset bytes, type and checksum make five bytes even without data; the
    // subtraction of 5 below relies on this.
    if (bytes.size() < 5) {
        problem = "too short for a record";
        return std::nullopt;
    }
    const std::size_t count = bytes[0];
    if (bytes.size() != count + 5) {
        problem = "the byte count says " + std::to_string(count) +
                  " data bytes, the record holds " + std::to_string(bytes.size() - 5);
        return std::nullopt;
    }
    unsigned sum = 0;
    for (std::size_t i = 0; i + 1 < bytes.size(); ++i) sum += bytes[i];
    // The checksum brings the sum of all bytes to 0 modulo 256. For 00 00 00 01 the sum is 1,
    // which needs FF; the outer mask turns 0x100 into 0 when the sum's low byte is 0.
    const unsigned expected = (0x100u - (sum & 0xFFu)) & 0xFFu;
    if (bytes.back() != expected) {
        problem = "bad checksum " + hexByte(bytes.back()) + ", the record's bytes need " +
                  hexByte(expected);
        return std::nullopt;
    }
    Record record;
    record.type = bytes[3];
    record.offset = static_cast<std::uint16_t>(bytes[1] << 8 | bytes[2]);
    const int needed = lengthFor(record.type);
    if (needed == -2) {
        problem = "unknown record type " + hexByte(record.type);
        return std::nullopt;
    }
    if (needed >= 0 && count != static_cast<std::size_t>(needed)) {
        problem = "a record of type " + hexByte(record.type) + " holds " + std::to_string(needed) +
                  " data bytes, this one " + std::to_string(count);
        return std::nullopt;
    }
    record.data.assign(bytes.begin() + 4, bytes.end() - 1);
    return record;
}

// Computes the checksum as parseRecord expects it. The data must not exceed 255 bytes, since the
// count has only two digits.
std::string formatRecord(const Record& record) {
    std::string line = ":";
    unsigned sum = 0;
    auto put = [&](unsigned byte) {
        line += hexByte(byte);
        sum += byte;
    };
    put(static_cast<unsigned>(record.data.size()));
    put(record.offset >> 8u);
    put(record.offset & 0xFFu);
    put(record.type);
    for (const std::uint8_t byte : record.data) put(byte);
    line += hexByte((0x100u - (sum & 0xFFu)) & 0xFFu);
    return line;
}

// Goes byte by byte because the address can wrap inside a record: in segment mode, base 0x10000
// and offset 0xFFFF put two bytes at 0x1FFFF and 0x10000, which gives two ranges. A record without
// data gives none.
std::vector<AddressRange> dataRanges(const Record& record, const AddressContext& context) {
    std::vector<AddressRange> ranges;
    for (std::size_t i = 0; i < record.data.size(); ++i) {
        const std::uint64_t step = record.offset + i;
        // A linear address is 32 bits; a segment address keeps the offset within 64 KiB
        // and the sum within 1 MiB.
        const std::uint64_t address = context.linear ? (context.base + step) & 0xFFFFFFFFu
                                                     : (context.base + (step & 0xFFFFu)) & 0xFFFFFu;
        if (!ranges.empty() && ranges.back().last + 1 == address)
            ranges.back().last = address;
        else
            ranges.push_back({address, address});
    }
    return ranges;
}

std::optional<Error> RecordReader::read(std::string_view text, Line& line) {
    // Ignored lines count too, so the numbers in messages match the file.
    line.number = ++linesRead_;
    // Taken before the record is read: an extended address record changes the base only for later
    // lines.
    line.context = context_;
    const std::string_view trimmed = trimBlanks(text);
    // Text without a leading ':' and everything after the end-of-file record pass without a record
    // and without an error.
    if (ended_ || trimmed.empty() || trimmed.front() != ':') return std::nullopt;
    std::string problem;
    line.record = parseRecord(trimmed, problem);
    if (!line.record) return Error{line.number, problem};
    const Record& record = *line.record;
    const unsigned value =
        record.data.size() >= 2 ? static_cast<unsigned>(record.data[0] << 8 | record.data[1]) : 0u;
    // The new base replaces the old one: 0x1000 gives 0x10000 here, while 0x0001 gives the same
    // base in the linear case.
    if (record.type == typeExtendedSegmentAddress) context_ = {value << 4, false};
    if (record.type == typeExtendedLinearAddress) context_ = {value << 16, true};
    if (record.type == typeEndOfFile) ended_ = true;
    return std::nullopt;
}

// Stops at the first error; the result then holds the lines before the faulty one.
ParseResult parseFile(std::string_view content) {
    ParseResult result;
    RecordReader reader;
    std::size_t begin = content.starts_with("\xEF\xBB\xBF") ? 3 : 0;
    while (begin < content.size()) {
        Line line;
        line.begin = begin;
        const std::size_t newline = content.find('\n', begin);
        line.end = newline == std::string_view::npos ? content.size() : newline + 1;
        line.contentEnd = newline == std::string_view::npos ? content.size() : newline;
        // For "ab\r\n" at 0, contentEnd becomes 2 and end stays 4.
        if (line.contentEnd > begin && content[line.contentEnd - 1] == '\r') --line.contentEnd;
        begin = line.end;

        const bool endedBefore = reader.ended();
        result.error = reader.read(content.substr(line.begin, line.contentEnd - line.begin), line);
        if (result.error) return result;
        // The line is not yet appended, so the current size is its index.
        if (!endedBefore && reader.ended()) result.file.endOfFile = result.file.lines.size();
        result.file.lines.push_back(std::move(line));
    }
    return result;
}

// `content` must be the text the line was parsed from, as the line holds only offsets.
std::string_view lineEnd(std::string_view content, const Line& line) {
    return content.substr(line.contentEnd, line.end - line.contentEnd);
}

}  // namespace intelhex
