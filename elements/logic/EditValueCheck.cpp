/*
 * Turns edit text into 32-bit values. checkInteger takes off at most one prefix and passes the
 * rest to the decimal or hex digit check, which refuses empty text and foreign characters; a bare
 * "-" or "0x" is refused that way.
 */
#include "elements/logic/EditValueCheck.h"

#include "elements/logic/zoConvertor.h"

std::string foldAsciiLower(std::string_view text) {
    std::string folded(text);
    for (char& c : folded)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return folded;
}

std::optional<std::int32_t> checkDecimalDigits(std::string_view text) {
    if (text.empty()) return std::nullopt;
    std::uint32_t value = 0;  // unsigned: wraps modulo 2^32 without undefined behaviour
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10u + static_cast<std::uint32_t>(c - '0');
    }
    return static_cast<std::int32_t>(value);
}

std::optional<std::int32_t> checkHexDigits(std::string_view text) {
    // The text is folded to lower case already: only lower-case digits count.
    if (text.empty() || text.find_first_not_of("0123456789abcdef") != std::string_view::npos)
        return std::nullopt;
    return hexToInteger(text);
}

std::optional<std::int32_t> checkUnsigned(std::string_view text) {
    return checkDecimalDigits(text);
}

std::optional<std::int32_t> checkInteger(std::string_view text) {
    if (text.starts_with('+')) return checkDecimalDigits(text.substr(1));
    if (text.starts_with('-')) {
        const auto value = checkDecimalDigits(text.substr(1));
        if (!value) return std::nullopt;
        // Negated as unsigned: the digits of "-2147483648" give 0x80000000, which is its own
        // negation modulo 2^32, while negating the signed value would overflow.
        return static_cast<std::int32_t>(0u - static_cast<std::uint32_t>(*value));
    }
    if (text.starts_with('$')) return checkHexDigits(text.substr(1));
    // Has to come before the decimal check, which would refuse the "x"; "0X" matches only once
    // folded.
    if (text.size() >= 2 && text.starts_with("0x")) return checkHexDigits(text.substr(2));
    return checkDecimalDigits(text);
}
