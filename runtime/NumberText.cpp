#include "NumberText.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

std::string integerToText(std::int32_t value) {
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// 10^n by repeated squaring; a negative n gives 1 / 10^-n.
double powerOfTen(std::int32_t exponent) {
    // Widen first: negating INT32_MIN would overflow.
    std::int64_t n = exponent;
    const bool negative = n < 0;
    if (negative) n = -n;
    double result = 1.0;
    double base = 10.0;
    while (n != 0) {
        if ((n & 1) != 0) result *= base;
        n >>= 1;
        if (n != 0) base *= base;
    }
    return negative ? 1.0 / result : result;
}

}  // namespace

std::int32_t textToInteger(std::string_view text) {
    if (text.empty()) return 0;
    std::size_t position = 0;
    const bool negative = text[0] == '-';
    if (text[0] == '-' || text[0] == '+') position = 1;
    // Unsigned arithmetic wraps modulo 2^32 without undefined behaviour.
    std::uint32_t value = 0;
    for (; position < text.size() && isDigit(text[position]); ++position)
        value = value * 10u + static_cast<std::uint32_t>(text[position] - '0');
    if (negative) value = 0u - value;
    return static_cast<std::int32_t>(value);
}

double textToReal(std::string_view text) {
    if (text.empty()) return 0.0;
    const bool negative = text[0] == '-';
    double value = 0.0;
    double scale = 1.0;
    bool pointSeen = false;
    for (std::size_t i = negative ? 1 : 0; i < text.size(); ++i) {
        const char c = text[i];
        if (isDigit(c)) {
            const double digit = c - '0';
            if (!pointSeen) {
                value = value * 10.0 + digit;
            } else {
                scale *= 0.1;
                value += digit * scale;
            }
        } else if (c == '.') {
            if (pointSeen) break;
            pointSeen = true;
        } else if (c == 'E' || c == 'e') {
            // Never NaN: a zero mantissa stays zero when the power overflows, and a
            // mantissa that overflowed stays infinite when the power underflows.
            if (value != 0.0 && std::isfinite(value))
                value *= powerOfTen(textToInteger(text.substr(i + 1)));
            break;
        }
    }
    return negative ? -value : value;
}

std::string realToText(double value) {
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
    if (value == 0.0) return "0";

    const bool negative = value < 0;
    // printf rounds the exact binary value to nearest, ties to even: "d.dddddddddddddde±x".
    char scientific[40];
    std::snprintf(scientific, sizeof scientific, "%.14e", std::fabs(value));
    std::string digits;
    digits.reserve(15);
    const char* p = scientific;
    for (; *p != 'e'; ++p)
        if (isDigit(*p)) digits.push_back(*p);
    const int exponent = std::atoi(p + 1) + 1;  // digits before the point

    std::string text;
    if (negative) text.push_back('-');
    if (exponent >= 15) {
        text += digits;
        text.append(static_cast<std::size_t>(exponent - 15), '0');
        return text;
    }
    if (exponent > 0) {
        text.append(digits, 0, static_cast<std::size_t>(exponent));
        text.push_back('.');
        text.append(digits, static_cast<std::size_t>(exponent));
    } else {
        text += "0.";
        text.append(static_cast<std::size_t>(-exponent), '0');
        text += digits;
    }
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
    return text;
}

std::int32_t runtime_detail::realToIntegerOfAnySize(double value) {
    if (!std::isfinite(value)) return 0;
    // nearbyint rounds ties to even in the default rounding mode, which nothing changes.
    const double rounded = std::nearbyint(value);
    // Within the 64-bit range the conversion is exact and its low 32 bits are the
    // answer; this is the common case and far cheaper than fmod.
    if (rounded >= -9223372036854775808.0 && rounded < 9223372036854775808.0)
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(
            static_cast<std::uint64_t>(static_cast<std::int64_t>(rounded))));
    // fmod is exact, so this is the low 32 bits of the rounded value at any magnitude.
    double low = std::fmod(rounded, 4294967296.0);
    if (low < 0) low += 4294967296.0;
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(low));
}
