// The rules by which numbers become text and text becomes numbers.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#if defined(__SSE2__) && (defined(__x86_64__) || defined(_M_X64))
#include <emmintrin.h>
#endif

// Decimal digits, "-" for negatives, no "+".
std::string integerToText(std::int32_t value);

// One optional sign, then decimal digits up to the first other character, summed in
// wrapping 32-bit arithmetic. Blanks are not skipped: " 7" gives 0, "12abc" 12.
std::int32_t textToInteger(std::string_view text);

// Digits before and after one ".", every other character skipped ("1,5" gives 15);
// a second "." ends the scan; "E"/"e" takes the rest as a textToInteger exponent.
// A leading "-" negates. Beyond the double range the result is infinity or 0, never
// NaN: "1e999" is infinity, "1e-999" is 0, "0e999" is 0, and a mantissa of more than
// 308 digits is infinity whatever its exponent.
double textToReal(std::string_view text);

// 15 significant digits rounded ties-to-even, never an exponent, trailing zeros
// (and a bare ".") removed. A value whose rounding carries into a sixteenth digit
// simply gains it (999999999999999.7 gives "1000000000000000"). Infinities give
// "INF" and "-INF", NaN gives "NAN".
std::string realToText(double value);

// Rounds to the nearest integer, ties to even, and keeps the low 32 bits of the
// result, as two's complement: 1e10 gives 1410065408. This holds for every finite
// double, also beyond the 64-bit range (the low 32 bits of the exact integer);
// infinities and NaN give 0.
namespace runtime_detail {
std::int32_t realToIntegerOfAnySize(double value);
}

// realToInteger without a call: false, with `result` untouched, for the values it
// converts out of line (the largest, infinities and NaN).
inline bool realToIntegerInline(double value, std::int32_t& result) {
#if defined(__SSE2__) && (defined(__x86_64__) || defined(_M_X64))
    // Below 2^63 in magnitude the processor's own conversion rounds in the current
    // rounding mode, the default one (to nearest, ties to even), which nothing changes.
    constexpr double limit = 9223372036854775808.0;
    if (value > -limit && value < limit) {
        result = static_cast<std::int32_t>(
            static_cast<std::uint32_t>(_mm_cvtsd_si64(_mm_set_sd(value))));
        return true;
    }
#else
    // Below 2^52 in magnitude, adding 2^52 and taking it away again rounds to an
    // integer, ties to even, in the default rounding mode (which nothing changes).
    constexpr double shift = 4503599627370496.0;
    if (value >= 0.0 && value < shift) {
        const double rounded = (value + shift) - shift;
        result = static_cast<std::int32_t>(
            static_cast<std::uint32_t>(static_cast<std::int64_t>(rounded)));
        return true;
    }
    if (value < 0.0 && value > -shift) {
        const double rounded = (value - shift) + shift;
        result = static_cast<std::int32_t>(
            static_cast<std::uint32_t>(static_cast<std::int64_t>(rounded)));
        return true;
    }
#endif
    return false;
}

inline std::int32_t realToInteger(double value) {
    std::int32_t result = 0;
    if (realToIntegerInline(value, result)) return result;
    return runtime_detail::realToIntegerOfAnySize(value);
}
