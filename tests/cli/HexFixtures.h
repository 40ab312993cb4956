// Intel HEX lines for test files, built here from the record format alone (byte
// count, offset, type, data, two's complement checksum), so that fixtures do not
// depend on the code under test.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace clitest {

inline std::string hexRecord(std::uint8_t type, std::uint16_t offset,
                             const std::vector<std::uint8_t>& data) {
    static const char digits[] = "0123456789ABCDEF";
    std::vector<std::uint8_t> bytes = {static_cast<std::uint8_t>(data.size()),
                                       static_cast<std::uint8_t>(offset >> 8),
                                       static_cast<std::uint8_t>(offset & 0xFF), type};
    bytes.insert(bytes.end(), data.begin(), data.end());
    unsigned sum = 0;
    for (const std::uint8_t byte : bytes) sum += byte;
    bytes.push_back(static_cast<std::uint8_t>((256 - sum % 256) % 256));
    std::string line = ":";
    for (const std::uint8_t byte : bytes) {
        line += digits[byte >> 4];
        line += digits[byte & 0xF];
    }
    return line;
}

// A data record of `count` bytes counting up from `first`.
inline std::string dataRecord(std::uint16_t offset, std::size_t count, std::uint8_t first = 0) {
    std::vector<std::uint8_t> data;
    for (std::size_t i = 0; i < count; ++i) data.push_back(static_cast<std::uint8_t>(first + i));
    return hexRecord(0x00, offset, data);
}

inline std::string linearBase(std::uint16_t upper) {
    return hexRecord(
        0x04, 0, {static_cast<std::uint8_t>(upper >> 8), static_cast<std::uint8_t>(upper & 0xFF)});
}

inline std::string segmentBase(std::uint16_t segment) {
    return hexRecord(
        0x02, 0,
        {static_cast<std::uint8_t>(segment >> 8), static_cast<std::uint8_t>(segment & 0xFF)});
}

inline const std::string endOfFile = ":00000001FF";

// ASCII text as a file saved as UTF-16 text: the byte-order mark, then two bytes a
// character, the low one first (Notepad's "Unicode") or last.
inline std::string utf16Text(const std::string& ascii, bool bigEndian) {
    std::string text = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (const char c : ascii) {
        text += bigEndian ? '\0' : c;
        text += bigEndian ? c : '\0';
    }
    return text;
}

// The lines joined, each followed by `ending`.
inline std::string joinLines(const std::vector<std::string>& lines, const std::string& ending) {
    std::string text;
    for (const std::string& line : lines) text += line + ending;
    return text;
}

}  // namespace clitest
