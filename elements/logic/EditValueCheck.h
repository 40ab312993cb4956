// The value checks of the text edit's number kinds. They need no platform, so the
// window's edit and the command-line companion share them: a text the window's
// field would refuse is refused everywhere by the same rule.
//
// Each check takes a text already folded by foldAsciiLower and returns its value,
// or nothing when the text is not a complete number of that kind. Values wrap to
// 32 bits: "4294967295" gives -1, "4294967296" gives 0.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Only "A".."Z" change; every other byte stays (code page 1251 letters too).
std::string foldAsciiLower(std::string_view text);

// One or more of "0".."9"; leading zeros allowed.
std::optional<std::int32_t> checkDecimalDigits(std::string_view text);

// One or more of "0".."9", "a".."f", summed as value * 16 + digit.
std::optional<std::int32_t> checkHexDigits(std::string_view text);

// The decimal digits check of the whole text.
std::optional<std::int32_t> checkUnsigned(std::string_view text);

// One prefix at most: "+" or "-" before decimal digits, "$" or "0x" before hex
// digits, else decimal digits. "-$10", "+0x1" and "--5" are refused.
std::optional<std::int32_t> checkInteger(std::string_view text);
