// Independent re-derivations of the system's number rules for the fuzz targets. They
// reach the same results by other means (exact decimal and hexadecimal parsing in
// chunks, integer decomposition of doubles), so that a target compares the code with
// something that does not share its mistakes.
#pragma once

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace fuzzmodel {

inline bool isDecimal(char c) { return c >= '0' && c <= '9'; }
inline bool isHex(char c) {
    return isDecimal(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// A run of decimal digits as a number modulo 2^32: chunks of up to nine digits are
// parsed exactly and combined as value * 10^k + chunk.
inline std::uint32_t decimalModulo32(std::string_view digits) {
    std::uint64_t value = 0;
    while (!digits.empty()) {
        const std::size_t take = digits.size() < 9 ? digits.size() : 9;
        std::uint64_t chunk = 0;
        std::from_chars(digits.data(), digits.data() + take, chunk);
        std::uint64_t scale = 1;
        for (std::size_t i = 0; i < take; ++i) scale *= 10;
        value = (value * (scale % 4294967296u) + chunk) % 4294967296u;
        digits.remove_prefix(take);
    }
    return static_cast<std::uint32_t>(value);
}

// A run of hex digits as a number modulo 2^32: only its last eight digits count.
inline std::uint32_t hexModulo32(std::string_view digits) {
    if (digits.size() > 8) digits = digits.substr(digits.size() - 8);
    std::uint32_t value = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
    return value;
}

// textToInteger: one optional sign, then the decimal digits up to the first other
// character, modulo 2^32, negated for "-".
inline std::int32_t textToInteger(std::string_view text) {
    bool negative = false;
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    std::size_t end = 0;
    while (end < text.size() && isDecimal(text[end])) ++end;
    std::uint32_t value = decimalModulo32(text.substr(0, end));
    if (negative) value = ~value + 1u;
    return static_cast<std::int32_t>(value);
}

// realToInteger: nearest integer, ties to even, low 32 bits. A rounded double of
// 2^63 or more is an integer mantissa times 2^e with e >= 11, so its low 32 bits
// come from the mantissa shifted by e (none at all from e >= 32).
inline std::int32_t realToInteger(double value) {
    if (!std::isfinite(value)) return 0;
    const double rounded = std::rint(value);
    if (std::fabs(rounded) < 9223372036854775808.0)
        return static_cast<std::int32_t>(
            static_cast<std::uint32_t>(static_cast<std::int64_t>(rounded)));
    int exponent = 0;
    const double fraction = std::frexp(std::fabs(rounded), &exponent);  // in [0.5, 1)
    const auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
    const int shift = exponent - 53;
    std::uint32_t low = shift >= 32 ? 0u : static_cast<std::uint32_t>(mantissa << shift);
    if (rounded < 0) low = ~low + 1u;
    return static_cast<std::int32_t>(low);
}

inline double bitsToDouble(std::uint64_t bits) {
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

}  // namespace fuzzmodel
