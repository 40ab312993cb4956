// Helpers for the scheme tests: the header line as the bytes the file must hold,
// an Intel HEX checker written from the record format alone, and a probe that pulls
// a line's text at the moment its number is reported.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "runtime/Share.h"

namespace schemeprobes {

// "Замените эти строки в файле прошивки Quorvel" in code page 1251.
inline const std::string headerBytes =
    "\xC7\xE0\xEC\xE5\xED\xE8\xF2\xE5 \xFD\xF2\xE8 \xF1\xF2\xF0\xEE\xEA\xE8 \xE2 "
    "\xF4\xE0\xE9\xEB\xE5 \xEF\xF0\xEE\xF8\xE8\xE2\xEA\xE8 Quorvel";

inline int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;  // lower case does not belong in these records
}

// The bytes of a record ":" followed by upper-case hex pairs; empty when malformed.
inline std::vector<int> recordBytes(const std::string& record) {
    if (record.size() < 3 || record[0] != ':' || record.size() % 2 == 0) return {};
    std::vector<int> bytes;
    for (std::size_t i = 1; i < record.size(); i += 2) {
        const int high = hexDigit(record[i]);
        const int low = hexDigit(record[i + 1]);
        if (high < 0 || low < 0) return {};
        bytes.push_back(high * 16 + low);
    }
    return bytes;
}

// A well-formed data record: its byte count matches its length and all its bytes,
// checksum included, add up to 0 modulo 256.
inline bool isValidDataRecord(const std::string& record) {
    const std::vector<int> bytes = recordBytes(record);
    if (bytes.size() < 5) return false;
    if (static_cast<std::size_t>(bytes[0]) + 5 != bytes.size()) return false;
    if (bytes[3] != 0x00) return false;  // record type: data
    int sum = 0;
    for (const int b : bytes) sum += b;
    return sum % 256 == 0;
}

// When a line number arrives, pulls the line's text and keeps both.
class LinePuller : public TObject {
public:
    TPointRec dataLine;
    std::vector<std::pair<std::int32_t, std::string>> got;
    void workLine(TData& data, std::uint16_t) {
        TData line;
        pullOrNoLink(line, dataLine);
        got.emplace_back(toInteger(data), toText(line));
    }
};

}  // namespace schemeprobes
