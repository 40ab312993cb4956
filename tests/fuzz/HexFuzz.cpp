// The conversion element's hexadecimal rules. integerToHex writes upper-case digits,
// exactly max(needed, digits mod 16, 1) of them, where needed is the number of
// digits of the value read as unsigned 32 bits (8 for every negative value): a digit
// count below what the value needs never cuts it, and the padding is "0". Because
// hexToInteger keeps the low 32 bits and the padding is zeros, hexToInteger reads
// every such text back as the value, for every digit count. hexToInteger of any text
// is the value of its leading hex digits (either case) modulo 2^32; the first other
// character ends the scan.
//
// Input: the text (all bytes but the last eight), then the digit count and the
// value as int32, read from the end.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "elements/logic/zoConvertor.h"
#include "tests/fuzz/FuzzCheck.h"
#include "tests/fuzz/FuzzModels.h"

namespace {

using fuzzcheck::quoted;

void checkIntegerToHex(std::int32_t value, std::int32_t digits) {
    const std::string text = integerToHex(value, digits);
    const std::string context =
        std::to_string(value) + " with " + std::to_string(digits) + " digits gave " + quoted(text);
    const auto unsignedValue = static_cast<std::uint32_t>(value);
    char plain[16];
    const int needed = std::snprintf(plain, sizeof plain, "%X", unsignedValue);
    const int padding = static_cast<int>(static_cast<std::uint32_t>(digits) & 15u);
    const int length = needed > padding ? needed : padding;
    FUZZ_CHECK(static_cast<int>(text.size()) == length, context);
    FUZZ_CHECK(text.substr(text.size() - static_cast<std::size_t>(needed)) == plain, context);
    FUZZ_CHECK(text.find_first_not_of('0') >= text.size() - static_cast<std::size_t>(needed),
               context);
    if (value < 0) {
        FUZZ_CHECK(needed == 8, context);
    }
    FUZZ_CHECK(hexToInteger(text) == value, context);
}

void checkHexToInteger(std::string_view text) {
    std::size_t end = 0;
    while (end < text.size() && fuzzmodel::isHex(text[end])) ++end;
    const auto expected = static_cast<std::int32_t>(fuzzmodel::hexModulo32(text.substr(0, end)));
    const std::int32_t result = hexToInteger(text);
    FUZZ_CHECK(result == expected, quoted(text) + " gave " + std::to_string(result));
    // Whatever follows the first character that is not a hex digit does not count.
    if (end < text.size()) {
        FUZZ_CHECK(hexToInteger(text.substr(0, end + 1)) == result, quoted(text));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const auto value = input.ConsumeIntegral<std::int32_t>();
    const auto digits = input.ConsumeIntegral<std::int32_t>();
    const std::string text = input.ConsumeRemainingBytesAsString();

    checkIntegerToHex(value, digits);
    checkHexToInteger(text);
    return 0;
}
