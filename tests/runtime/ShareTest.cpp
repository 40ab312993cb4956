// The value record's conversions and the four text/number rules.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "runtime/Share.h"
#include "tests/runtime/Probes.h"

namespace {

using probes::integerRecord;
using probes::textRecord;

// Pins down the exact results of the conversions between integers, reals and texts, mostly through
// tables of input and expected value, first on the plain functions and then on value records,
// where the kind selects the payload. The remaining tests cover what the makers set and keep, the
// kind queries, the font height with its global resolution source, and the font record. The tests
// build their own data, and the font height test clears the shared source before and after its
// work.
constexpr double infinity = std::numeric_limits<double>::infinity();

TData realRecord(double value) {
    TData data;
    makeReal(data, value);
    return data;
}

TEST(IntegerToText, WritesPlainDecimal) {
    EXPECT_EQ(integerToText(0), "0");
    EXPECT_EQ(integerToText(42), "42");
    EXPECT_EQ(integerToText(-7), "-7");
    EXPECT_EQ(integerToText(INT32_MAX), "2147483647");
    // The smallest integer has no positive counterpart in 32 bits, so it cannot be written by
    // negating it and printing the digits.
    EXPECT_EQ(integerToText(INT32_MIN), "-2147483648");
}

struct TextToIntegerCase {
    const char* text;
    std::int32_t expected;
};

TEST(TextToInteger, FollowsTheScanRule) {
    // One optional sign is read, then digits up to the first other character; with no digits the
    // result is 0 and no error is reported. The digits accumulate modulo 2^32 and the result is
    // taken as signed, so 4294967297, which is 2^32 + 1, gives 1.
    const TextToIntegerCase cases[] = {
        {"", 0},
        {"0", 0},
        {"42", 42},
        {"42  ", 42},
        {"  42", 0},  // blanks are not skipped
        {" 7", 0},
        {"12abc", 12},
        {"4.9", 4},
        {"-", 0},
        {"+", 0},
        {"--5", 0},  // one sign only
        {"+-5", 0},
        {"+5", 5},
        {"-12", -12},
        {"2147483647", INT32_MAX},
        {"2147483648", INT32_MIN},  // wrapping 32-bit accumulation
        {"-2147483648", INT32_MIN},
        {"4294967296", 0},
        {"4294967297", 1},
        {"99999999999999999999", 1661992959},  // 10^20 - 1 modulo 2^32
    };
    for (const auto& c : cases)
        EXPECT_EQ(textToInteger(c.text), c.expected) << '"' << c.text << '"';
}

struct TextToRealCase {
    const char* text;
    double expected;
};

TEST(TextToReal, FollowsTheScanRule) {
    // Unlike the integer scan, this one skips characters it does not know, which is why "12 34"
    // gives 1234 and "INF" gives 0. An "e" starts the exponent, even when no mantissa digits came
    // before it.
    const TextToRealCase cases[] = {
        {"", 0.0},
        {"3.25", 3.25},
        {"2.5E-2", 0.025},
        {"1e3", 1000.0},
        {"1,5", 15.0},  // the comma is skipped
        {"12 34", 1234.0},
        {"1.2.3", 1.2},  // a second point ends the scan
        {"+4", 4.0},     // "+" is skipped like any other character
        {"abc", 0.0},
        {"-2.75", -2.75},
        {"1e", 1.0},  // empty exponent text is 0
        {"e5", 0.0},
        {"-1e2", -100.0},
        {"1.5", 1.5},
        {"5E+3", 5000.0},
        {"1e1x", 10.0},
        {"1e-999", 0.0},
        {"0e999", 0.0},
        {"1e999", infinity},
        {"-1e999", -infinity},
        {"INF", 0.0},
        {"-INF", -0.0},
        {"NAN", 0.0},
        {"1e2147483648", 0.0},   // the exponent wraps to -2147483648
        {"1e-2147483648", 0.0},  // negating the smallest exponent must not overflow
        {"1e2147483647", infinity},
    };
    for (const auto& c : cases) {
        const double actual = textToReal(c.text);
        // Infinity is compared exactly, because EXPECT_DOUBLE_EQ accepts neighbours within 4 units
        // in the last place and the largest finite double is such a neighbour. The other cases
        // need that tolerance, as powers of ten are built in rounded steps.
        if (std::isinf(c.expected))
            EXPECT_EQ(actual, c.expected) << '"' << c.text << '"';
        else
            EXPECT_DOUBLE_EQ(actual, c.expected) << '"' << c.text << '"';
    }
}

TEST(TextToReal, NeverGivesNaN) {
    // The mantissa overflows before the exponent is read; a power of ten that
    // underflows to 0 must not turn it into inf * 0.
    const std::string huge = "1" + std::string(400, '0');
    // The mantissa 10^400 is beyond the range of a double and becomes infinity while it is read.
    // The exponent would bring the exact value back to 1, but the overflow stands.
    EXPECT_EQ(textToReal(huge + "e-400"), infinity);
    EXPECT_EQ(textToReal("-" + huge + "e-400"), -infinity);
    EXPECT_EQ(textToReal(huge), infinity);
}

TEST(TextToReal, ExponentUsesRepeatedSquaring) {
    // 10^22 by squaring is 10^16 * 10^4 * 10^2, each step rounded: the result equals
    // the product of those rounded powers, not the correctly rounded literal.
    const double viaSquaring = 1e2 * 1e4 * 1e16;
    EXPECT_EQ(textToReal("1e22"), viaSquaring);
    // The exponent 3 is 2 + 1, so the power is 1e1 * 1e2. For a negative exponent its reciprocal
    // is taken first and then multiplied, which rounds twice where 3.0 / 1000.0 would round once.
    EXPECT_EQ(textToReal("3e-3"), 3.0 * (1.0 / (1e1 * 1e2)));
}

struct RealToTextCase {
    double value;
    const char* expected;
};

TEST(RealToText, WritesFifteenDigitsWithoutExponent) {
    // Fifteen significant digits are kept and later integer places are filled with zeros, so
    // 123456789012345678 ends in 346000. Trailing zeros of a fraction are dropped, and negative
    // zero loses its sign.
    const RealToTextCase cases[] = {
        {0.0, "0"},
        {-0.0, "0"},
        {1.0, "1"},
        {123.456, "123.456"},
        {0.5, "0.5"},
        {-2.75, "-2.75"},
        {1.0 / 3.0, "0.333333333333333"},
        {2.0 / 3.0, "0.666666666666667"},
        {1e-5, "0.00001"},
        {1e20, "100000000000000000000"},
        {123456789012345678.0, "123456789012346000"},
        {12345.678901234567, "12345.6789012346"},
        {0.1, "0.1"},
        {100.0, "100"},
        {-0.000123, "-0.000123"},
        {10 * 2.6367, "26.367"},
        {-5 * 2.6367, "-13.1835"},
        {123456789012345.0, "123456789012345"},
        {1e15, "1000000000000000"},
        {100000000000000.5, "100000000000000"},  // a tie goes to the even digit
        {100000000000001.5, "100000000000002"},
        {999999999999999.7, "1000000000000000"},  // the rounding carries into a 16th digit
        {0.9999999999999999, "1"},
        {infinity, "INF"},
        {-infinity, "-INF"},
        {std::numeric_limits<double>::quiet_NaN(), "NAN"},
    };
    for (const auto& c : cases) EXPECT_EQ(realToText(c.value), c.expected) << c.value;
    EXPECT_EQ(realToText(1e-300), "0." + std::string(299, '0') + "1");
    // The largest double has 309 digits before the point: 15 significant ones and 294 zeros.
    EXPECT_EQ(realToText(-1.7976931348623157e308), "-179769313486232" + std::string(294, '0'));
}

struct RealToIntegerCase {
    double value;
    std::int32_t expected;
};

TEST(RealToInteger, RoundsTiesToEvenAndKeepsLow32Bits) {
    // The value is rounded to an integer, ties to even, and the low 32 bits are read as signed:
    // 1e10 less twice 4294967296 leaves 1410065408. Infinities and NaN give 0. From 2^63 on a
    // 64-bit conversion no longer works, yet 1e20 must still give its exact low bits.
    const RealToIntegerCase cases[] = {
        {2.5, 2},
        {3.5, 4},
        {-2.5, -2},
        {-0.5, 0},
        {0.5000000000000001, 1},
        {4.9, 5},
        {1e10, 1410065408},
        {-1e10, -1410065408},
        {2147483648.0, INT32_MIN},
        {-2147483649.0, INT32_MAX},
        {4294967296.0, 0},
        {4503599627370497.0, 1},  // 2^52 + 1
        {-4503599627370497.0, -1},
        {9007199254740994.0, 2},
        {1e18, -1486618624},
        {9223372036854774784.0, -1024},  // the largest double below 2^63
        {-9223372036854774784.0, 1024},
        {9223372036854775808.0, 0},  // 2^63 and -2^63: beyond the 64-bit conversion
        {-9223372036854775808.0, 0},
        {1e20, 1661992960},
        {1e300, 0},  // beyond the 64-bit range: still the low 32 bits of the exact integer
        {-1e300, 0},
        {infinity, 0},
        {-infinity, 0},
        {std::numeric_limits<double>::quiet_NaN(), 0},
    };
    for (const auto& c : cases) EXPECT_EQ(realToInteger(c.value), c.expected) << c.value;
}

TEST(Conversions, FollowTheKind) {
    EXPECT_EQ(toInteger(textRecord("  42")), 0);
    EXPECT_EQ(toInteger(textRecord("42  ")), 42);
    EXPECT_EQ(toInteger(textRecord("+42")), 42);
    EXPECT_EQ(toInteger(textRecord("4.9")), 4);
    EXPECT_EQ(toInteger(realRecord(2.5)), 2);
    EXPECT_EQ(toInteger(realRecord(-0.5)), 0);
    EXPECT_EQ(toReal(integerRecord(-3)), -3.0);
    EXPECT_EQ(toReal(textRecord("1e")), 1.0);
    EXPECT_EQ(toReal(textRecord("e5")), 0.0);
    EXPECT_EQ(toText(realRecord(0.1)), "0.1");
    EXPECT_EQ(toText(realRecord(100.0)), "100");
    EXPECT_EQ(toText(realRecord(-0.000123)), "-0.000123");
    EXPECT_EQ(toText(integerRecord(-15)), "-15");
}

TEST(Conversions, KindsWithoutPayloadGiveZeroValues) {
    for (const std::uint8_t kind :
         {kindEmpty, kindNoLink, kindCableRequest, std::uint8_t(kindInteger | redirectFlag),
          std::uint8_t(kindText | redirectFlag)}) {
        // Each payload gets a value other than zero, so a conversion that looked at one of them
        // despite the kind would show. The kind is set last because textRecord sets its own.
        TData data = textRecord("12");
        data.intValue = 5;
        data.realValue = 2.0;
        data.kind = kind;
        EXPECT_EQ(toInteger(data), 0) << int(kind);
        EXPECT_EQ(toReal(data), 0.0) << int(kind);
        EXPECT_EQ(toText(data), "") << int(kind);
        EXPECT_EQ(toIntegerStrict(data), -1) << int(kind);
    }
}

TEST(Conversions, StrictIntegerMarksTextsThatAreNotNumbers) {
    EXPECT_EQ(toIntegerStrict(textRecord("0")), 0);
    EXPECT_EQ(toIntegerStrict(textRecord("007")), 7);
    EXPECT_EQ(toIntegerStrict(textRecord("abc")), -1);
    EXPECT_EQ(toIntegerStrict(textRecord("")), -1);
    // The strict form accepts a result of 0 only when the text starts with "0"; otherwise it gives
    // -1 as the mark for no number.
    EXPECT_EQ(toIntegerStrict(textRecord("-0")), -1);  // 0 without a leading "0"
    EXPECT_EQ(toIntegerStrict(textRecord("-3")), -3);
    // A true -1 passes unchanged, so a caller cannot tell it from the mark.
    EXPECT_EQ(toIntegerStrict(integerRecord(-1)), -1);
    EXPECT_EQ(toIntegerStrict(realRecord(2.5)), 2);
}

TEST(Makers, SetKindAndPayloadAndClearTheLinks) {
    TData other;
    TPointRec point;
    TData data = textRecord("held");
    data.nextPoint = &point;
    data.nextValue = &other;
    makeInteger(data, 9);
    EXPECT_EQ(data.kind, kindInteger);
    EXPECT_EQ(data.textValue, "held");  // the other payloads stay
    EXPECT_EQ(toText(data), "9");       // but only the kind counts
    EXPECT_EQ(data.nextPoint, nullptr);
    EXPECT_EQ(data.nextValue, nullptr);

    // The link is set again because makeInteger has just cleared it; without this the check on
    // makeEmpty would prove nothing.
    data.nextValue = &other;
    makeEmpty(data);
    EXPECT_EQ(data.kind, kindEmpty);
    EXPECT_EQ(data.intValue, 9);
    EXPECT_EQ(data.nextValue, nullptr);
}

TEST(Queries, IsIntegerIgnoresRedirectedIntegers) {
    TData data = integerRecord(1);
    EXPECT_TRUE(isInteger(data));
    data.kind = kindInteger | redirectFlag;
    EXPECT_FALSE(isInteger(data));
    // kindOf gives the whole byte with the redirect flag in it, which is why isInteger does not
    // match.
    EXPECT_EQ(kindOf(data), 129);
}

int fakeDpi = 0;
int dpiQueries = 0;
std::int32_t answerFakeDpi() {
    ++dpiQueries;
    return fakeDpi;
}

TEST(FontHeight, UsesTheScreenResolutionOnceKnown) {
    // The source is global, so it is cleared here and again at the end, to keep tests from seeing
    // each other's resolution.
    setScreenDpiSource(nullptr);
    EXPECT_EQ(fontHeightFromPoints(8), -11);  // 96 dpi until a platform answers
    // The height is (points * dpi + 36) / -72 in integers: 9 * 96 + 36 is 900, and 900 / -72 is
    // -12.5, cut to -12.
    EXPECT_EQ(fontHeightFromPoints(9), -12);

    fakeDpi = 0;
    dpiQueries = 0;
    setScreenDpiSource(&answerFakeDpi);
    EXPECT_EQ(fontHeightFromPoints(8), -11);  // no answer yet: still 96, asked again later
    fakeDpi = 120;
    EXPECT_EQ(fontHeightFromPoints(8), -13);  // (960 + 36) / -72 truncates toward zero
    fakeDpi = 72;
    // At 72 dpi the result would be (576 + 36) / -72, cut to -8, so -13 shows that the source was
    // not asked again.
    EXPECT_EQ(fontHeightFromPoints(8), -13);  // the first answer is kept
    // The first query got 0 and the second 120; the third height used the kept answer.
    EXPECT_EQ(dpiQueries, 2);
    setScreenDpiSource(nullptr);
}

TEST(FontRec, MakerFillsEveryField) {
    // The style joins two flags, so the field has to keep both.
    const TFontRec font = makeFontRec("Arial", 9, fontBold | fontItalic, 0x00FF0000, 204);
    EXPECT_EQ(font.Name, "Arial");
    EXPECT_EQ(font.Size, 9);
    EXPECT_EQ(font.Style, fontBold | fontItalic);
    EXPECT_EQ(font.Color, 0x00FF0000u);
    EXPECT_EQ(font.Charset, 204);
}

}  // namespace
