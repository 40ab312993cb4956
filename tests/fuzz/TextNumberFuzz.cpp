// The text and number rules of the value record: integerToText and textToInteger
// round trip every int32; realToText writes plain decimals rounded to 15 significant
// digits and textToReal reads them back to within that rounding and its own
// arithmetic; the conversions of a record follow its kind; toIntegerStrict answers -1
// exactly where the rule says. Arbitrary bytes must never cause undefined behaviour.
//
// Input: the text (all bytes but the last 13), then a kind byte, the bits of a double
// and an int32, read from the end.
#include <fuzzer/FuzzedDataProvider.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>

#include "runtime/Share.h"
#include "tests/fuzz/FuzzCheck.h"
#include "tests/fuzz/FuzzModels.h"

namespace {

using fuzzcheck::quoted;

std::string show(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.17g (%a)", value, value);
    return text;
}

void checkIntegerRoundTrip(std::int32_t value) {
    const std::string text = integerToText(value);
    char expected[16];
    std::snprintf(expected, sizeof expected, "%d", static_cast<int>(value));
    FUZZ_CHECK(text == expected, text + " for " + expected);
    FUZZ_CHECK(textToInteger(text) == value, text);
}

// The layout of realToText for a finite, non-zero value: an optional "-", digits, at
// most one ".", no exponent, no leading zeros (but the "0" before a point), no
// trailing zeros after a point, no trailing point, at most 15 significant digits.
void checkRealLayout(double value, const std::string& text) {
    const std::string context = text + " for " + show(value);
    const bool negative = text.front() == '-';
    FUZZ_CHECK(negative == (value < 0), context);
    const std::string_view body = std::string_view(text).substr(negative ? 1 : 0);
    FUZZ_CHECK(!body.empty(), context);
    std::size_t points = 0;
    for (const char c : body) {
        FUZZ_CHECK(fuzzmodel::isDecimal(c) || c == '.', context);
        if (c == '.') ++points;
    }
    FUZZ_CHECK(points <= 1, context);
    const std::size_t point = body.find('.');
    const std::string_view whole = body.substr(0, point);
    FUZZ_CHECK(!whole.empty(), context);
    FUZZ_CHECK(whole == "0" || whole.front() != '0', context);
    if (point != std::string_view::npos) {
        FUZZ_CHECK(point + 1 < body.size(), context);  // no trailing "."
        FUZZ_CHECK(body.back() != '0', context);
        FUZZ_CHECK(whole != "0" || std::fabs(value) < 1.0, context);
    }
    std::string digits;
    for (const char c : body)
        if (c != '.') digits += c;
    const std::size_t first = digits.find_first_not_of('0');
    FUZZ_CHECK(first != std::string::npos, context);  // a value that is not zero
    const std::size_t last = digits.find_last_not_of('0');
    FUZZ_CHECK(last - first + 1 <= 15, context);
}

void checkRealText(double value) {
    const std::string text = realToText(value);
    if (std::isnan(value)) {
        FUZZ_CHECK(text == "NAN", text);
        return;
    }
    if (std::isinf(value)) {
        FUZZ_CHECK(text == (value < 0 ? "-INF" : "INF"), text);
        return;
    }
    if (value == 0.0) {  // also -0.0
        FUZZ_CHECK(text == "0", text);
        FUZZ_CHECK(textToReal(text) == 0.0, text);
        return;
    }
    checkRealLayout(value, text);
    const std::string context = text + " for " + show(value);

    // The text is the value rounded to 15 significant digits: an exact reading
    // (long double has range and precision to spare) lies within half a unit of the
    // 15th digit, which is at most 5e-15 of the value, also for subnormal values and
    // when the rounding carries into a new leading digit.
    const long double exact = std::strtold(text.c_str(), nullptr);
    const long double x = value;
    FUZZ_CHECK(std::fabs(exact - x) <= (5e-15L + 1e-18L) * std::fabs(x), context);

    // textToReal reads it back with its own double arithmetic: every character costs
    // at most one rounding of the scale (0.1 itself is inexact) and one of the sum,
    // under 3e-16 of the value in all; where the scale is subnormal each digit may be
    // off by some multiples of the smallest subnormal instead (at most 100 in all).
    const double back = textToReal(text);
    const long double relative = 5e-15L + 3e-16L * static_cast<long double>(text.size());
    if (std::isinf(back)) {
        // Only a text that stands for the very edge of the range may read as infinity.
        FUZZ_CHECK(std::fabs(x) * (1 + relative) >= DBL_MAX, context);
        FUZZ_CHECK((back < 0) == (value < 0), context);
        return;
    }
    const long double slack = 100.0L * std::numeric_limits<double>::denorm_min();
    FUZZ_CHECK(std::fabs(static_cast<long double>(back) - x) <= relative * std::fabs(x) + slack,
               context + " read back as " + show(back));
}

// textToReal on any bytes, compared with an exact reading of the same number where
// that number and its exponent stay well inside the double range.
void checkTextToReal(std::string_view text) {
    const double result = textToReal(text);
    // Never NaN, also where an overflowing mantissa meets a power of ten that
    // underflows to 0 ("1" with 400 zeros, then "e-400").
    FUZZ_CHECK(!std::isnan(result), quoted(text));
    if (text.empty()) {
        FUZZ_CHECK(result == 0.0, quoted(text));
        return;
    }
    // The number as the rule sees it: a leading "-", digits with one point, every
    // other character skipped, a second point ends it, "e"/"E" takes an exponent.
    const bool negative = text[0] == '-';
    std::string whole, fraction;
    bool point = false;
    std::int64_t exponent = 0;
    for (std::size_t i = negative ? 1 : 0; i < text.size(); ++i) {
        const char c = text[i];
        if (fuzzmodel::isDecimal(c)) {
            (point ? fraction : whole) += c;
        } else if (c == '.') {
            if (point) break;
            point = true;
        } else if (c == 'e' || c == 'E') {
            exponent = fuzzmodel::textToInteger(text.substr(i + 1));
            break;
        }
    }
    const std::string mantissaText = (whole.empty() ? "0" : whole) + "." + fraction + "0";
    const long double mantissa = std::strtold(mantissaText.c_str(), nullptr);
    const std::string context = quoted(text) + " gave " + show(result);
    if (mantissa == 0) {
        FUZZ_CHECK(result == 0.0, context);
        return;
    }
    if (fraction.size() > 280 || exponent < -280 || exponent > 280) return;
    const long double expected = mantissa * std::pow(10.0L, static_cast<long double>(exponent));
    if (mantissa > 1e280L || mantissa < 1e-280L || expected > 1e280L || expected < 1e-280L) return;
    // One rounding per character (scale and sum), and some 30 for the power of ten
    // by repeated squaring; 64 leaves room.
    const long double steps = static_cast<long double>(whole.size() + fraction.size() + 64);
    FUZZ_CHECK(std::fabs(std::fabs(static_cast<long double>(result)) - expected) <=
                   steps * 3e-16L * expected,
               context + ", expected about " + show(static_cast<double>(expected)));
    FUZZ_CHECK((result < 0) == negative, context);
}

void checkRecordConversions(std::uint8_t kind, std::int32_t integer, double real,
                            const std::string& text) {
    TData record;
    record.kind = kind;
    record.intValue = integer;
    record.realValue = real;
    record.textValue = text;
    const std::string context = "kind " + std::to_string(kind) + " text " + quoted(text);
    std::int32_t expectedInteger = 0;
    std::int32_t expectedStrict = -1;
    switch (kind) {
        case kindInteger:
            expectedInteger = expectedStrict = integer;
            FUZZ_CHECK(toText(record) == integerToText(integer), context);
            FUZZ_CHECK(toReal(record) == static_cast<double>(integer), context);
            break;
        case kindText:
            expectedInteger = fuzzmodel::textToInteger(text);
            // -1 for an empty text and for one that reads as 0 without starting
            // with "0"; otherwise the number (which may itself be -1).
            if (!text.empty() && (expectedInteger != 0 || text[0] == '0'))
                expectedStrict = expectedInteger;
            FUZZ_CHECK(toText(record) == text, context);
            break;
        case kindReal:
            expectedInteger = expectedStrict = fuzzmodel::realToInteger(real);
            FUZZ_CHECK(toText(record) == realToText(real), context);
            break;
        default:
            FUZZ_CHECK(toText(record).empty(), context);
            FUZZ_CHECK(toReal(record) == 0.0, context);
            break;
    }
    FUZZ_CHECK(toInteger(record) == expectedInteger,
               context + " gave " + std::to_string(toInteger(record)));
    FUZZ_CHECK(toIntegerStrict(record) == expectedStrict,
               context + " gave " + std::to_string(toIntegerStrict(record)));
    FUZZ_CHECK(textToInteger(text) == fuzzmodel::textToInteger(text), context);
    FUZZ_CHECK(realToInteger(real) == fuzzmodel::realToInteger(real), show(real));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const auto integer = input.ConsumeIntegral<std::int32_t>();
    const double real = fuzzmodel::bitsToDouble(input.ConsumeIntegral<std::uint64_t>());
    const auto kind = input.ConsumeIntegral<std::uint8_t>();
    const std::string text = input.ConsumeRemainingBytesAsString();

    checkIntegerRoundTrip(integer);
    checkRealText(real);
    // The text as a number too, so that texts the mutator finds reach realToText.
    checkRealText(textToReal(text));
    checkTextToReal(text);
    checkRecordConversions(kind, integer, real, text);
    return 0;
}
