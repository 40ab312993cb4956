// The text edit's value checks. foldAsciiLower changes "A".."Z" and nothing else.
// checkUnsigned accepts exactly the non-empty texts of decimal digits, with their
// value modulo 2^32, which is also what textToInteger reads from them. checkInteger
// takes at most one prefix: "+" or "-" before decimal digits, "$" or "0x" before hex
// digits (value modulo 2^32, also what hexToInteger reads), else decimal digits. The
// values here are re-derived by exact parsing in chunks.
//
// Input: the whole of it is the text.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "elements/logic/EditValueCheck.h"
#include "elements/logic/zoConvertor.h"
#include "runtime/Share.h"
#include "tests/fuzz/FuzzCheck.h"
#include "tests/fuzz/FuzzModels.h"

namespace {

using fuzzcheck::quoted;

bool allOf(std::string_view text, bool (*accepted)(char)) {
    for (const char c : text)
        if (!accepted(c)) return false;
    return true;
}

bool isLowerHex(char c) { return fuzzmodel::isDecimal(c) || (c >= 'a' && c <= 'f'); }

std::optional<std::int32_t> expectedDecimal(std::string_view text) {
    if (text.empty() || !allOf(text, fuzzmodel::isDecimal)) return std::nullopt;
    return static_cast<std::int32_t>(fuzzmodel::decimalModulo32(text));
}

std::optional<std::int32_t> expectedHex(std::string_view text) {
    if (text.empty() || !allOf(text, isLowerHex)) return std::nullopt;
    return static_cast<std::int32_t>(fuzzmodel::hexModulo32(text));
}

std::optional<std::int32_t> expectedInteger(std::string_view text) {
    if (text.starts_with('+')) return expectedDecimal(text.substr(1));
    if (text.starts_with('-')) {
        const auto value = expectedDecimal(text.substr(1));
        if (!value) return std::nullopt;
        return static_cast<std::int32_t>(~static_cast<std::uint32_t>(*value) + 1u);
    }
    if (text.starts_with('$')) return expectedHex(text.substr(1));
    if (text.starts_with("0x")) return expectedHex(text.substr(2));
    return expectedDecimal(text);
}

std::string show(const std::optional<std::int32_t>& value) {
    return value ? std::to_string(*value) : std::string("refused");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    const std::string folded = foldAsciiLower(text);
    FUZZ_CHECK(folded.size() == text.size(), quoted(text));
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const char lower = c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c;
        FUZZ_CHECK(folded[i] == lower, quoted(text) + " folded to " + quoted(folded));
    }

    for (const std::string_view candidate : {text, std::string_view(folded)}) {
        const auto isUnsigned = checkUnsigned(candidate);
        const auto unsignedExpected = expectedDecimal(candidate);
        FUZZ_CHECK(isUnsigned == unsignedExpected,
                   quoted(candidate) + ": " + show(isUnsigned) + " for " + show(unsignedExpected));
        if (isUnsigned) {
            FUZZ_CHECK(*isUnsigned == textToInteger(candidate), quoted(candidate));
            // A text of digits is a valid Integer with the same value.
            FUZZ_CHECK(checkInteger(candidate) == isUnsigned, quoted(candidate));
        }

        const auto isInteger = checkInteger(candidate);
        const auto integerExpected = expectedInteger(candidate);
        FUZZ_CHECK(isInteger == integerExpected,
                   quoted(candidate) + ": " + show(isInteger) + " for " + show(integerExpected));
        if (isInteger && (candidate.starts_with('$') || candidate.starts_with("0x"))) {
            const std::size_t prefix = candidate.starts_with('$') ? 1 : 2;
            FUZZ_CHECK(*isInteger == hexToInteger(candidate.substr(prefix)), quoted(candidate));
        } else if (isInteger) {
            FUZZ_CHECK(*isInteger == textToInteger(candidate), quoted(candidate));
        }
    }
    return 0;
}
