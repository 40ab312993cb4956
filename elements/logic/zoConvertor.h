// Converts between an integer and its hexadecimal text. The scheme fixes the
// conversion with Mode; workConvert switches on it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/Share.h"

// Upper- or lower-case hex digits from the first character, summed modulo 2^32 and
// read as a signed number; any other character ends the scan. No sign, prefix or
// blanks: "1G" gives 1, "0x1F" 0, " 5" 0, "" 0, "FFFFFFFF" -1, and nine digits lose
// the first one.
std::int32_t hexToInteger(std::string_view text);

// Upper-case hex digits of value read as unsigned 32 bits, padded with "0" to at
// least digits modulo 16 (and at least one) digits: 0 with 2 gives "00", 0 with 0
// gives "0", 65536 with 4 gives "10000", and every negative value gives 8 digits.
std::string integerToHex(std::int32_t value, std::int32_t digits);

class TZOConvertor : public TObject {
public:
    static constexpr std::uint8_t modeHexToInt = 5;
    static constexpr std::uint8_t modeIntToHex = 6;

    std::uint8_t Mode = 0;
    std::int32_t Digits = 0;  // minimum digits of modeIntToHex
    TPointRec dataSource;
    TPointRec eventResult;

    // modeHexToInt reads a text and redirects an integer, modeIntToHex reads an
    // integer and redirects a text, both to eventResult. Any other Mode does nothing.
    void workConvert(TData& input, std::uint16_t index);

private:
    // workConvert by the whole read, out of line; Mode is one of the two conversions.
    [[gnu::noinline]] void convertReading(TData& input);
};
