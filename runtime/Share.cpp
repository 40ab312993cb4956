// The runtime's value record, text/number rules, dispatch and read operations.
#include "Share.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <utility>
#include <vector>

// ---------------------------------------------------------------------------
// Makers and conversions

void makeEmpty(TData& data) {
    // Only the kind and the two links change. The payload fields keep their old contents, so a
    // reader must look at the kind first. Clearing the links keeps a reused record from dragging
    // an earlier chain or redirect target along.
    data.kind = kindEmpty;
    data.nextPoint = nullptr;
    data.nextValue = nullptr;
}

void makeInteger(TData& data, std::int32_t value) {
    data.kind = kindInteger;
    data.intValue = value;
    data.nextPoint = nullptr;
    data.nextValue = nullptr;
}

// `value` may be a view of this record's own text: TText::assign copies overlapping characters
// correctly and reuses a buffer that is large enough.
void makeText(TData& data, std::string_view value) {
    data.kind = kindText;
    data.textValue.assign(value);
    data.nextPoint = nullptr;
    data.nextValue = nullptr;
}

void makeReal(TData& data, double value) {
    data.kind = kindReal;
    data.realValue = value;
    data.nextPoint = nullptr;
    data.nextValue = nullptr;
}

// Any kind without a number or text, kindNoLink included, counts as 0, so callers need no check
// before converting.
std::int32_t toInteger(const TData& data) {
    switch (data.kind) {
        case kindInteger:
            return data.intValue;
        case kindText:
            return textToInteger(data.textValue);
        case kindReal:
            return realToInteger(data.realValue);
        default:
            return 0;
    }
}

double toReal(const TData& data) {
    switch (data.kind) {
        case kindInteger:
            return static_cast<double>(data.intValue);
        case kindText:
            return textToReal(data.textValue);
        case kindReal:
            return data.realValue;
        default:
            return 0.0;
    }
}

TText toText(const TData& data) {
    switch (data.kind) {
        case kindInteger:
            return integerToText(data.intValue);
        case kindText:
            return data.textValue;
        case kindReal:
            return realToText(data.realValue);
        default:
            return {};
    }
}

// As toInteger, but -1 marks what cannot be read: an empty record, an empty text, or a text that
// yields 0 without starting with '0'. So "abc" gives -1, "0" gives 0 and "12ab" gives 12.
std::int32_t toIntegerStrict(const TData& data) {
    switch (data.kind) {
        case kindInteger:
            return data.intValue;
        case kindText: {
            if (data.textValue.empty()) return -1;
            const std::int32_t value = textToInteger(data.textValue);
            if (value == 0 && data.textValue.front() != '0') return -1;
            return value;
        }
        case kindReal:
            return realToInteger(data.realValue);
        default:
            return -1;
    }
}

// ---------------------------------------------------------------------------
// Text and number rules

std::string integerToText(std::int32_t value) {
    char buffer[16];
    // The longest result, "-2147483648", has 11 characters, so the buffer always suffices and the
    // error code needs no test. to_chars writes no terminator; result.ptr marks the end.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

namespace {

// A plain range test: it ignores the locale and is well defined for negative char values, which
// std::isdigit is not.
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// 10^n by repeated squaring; a negative n gives 1 / 10^-n.
double powerOfTen(std::int32_t exponent) {
    // Widen first: negating INT32_MIN would overflow.
    std::int64_t n = exponent;
    const bool negative = n < 0;
    if (negative) n = -n;
    double result = 1.0;
    double base = 10.0;
    // Each set bit of n multiplies in the matching power. For n = 5 (binary 101), result becomes
    // 10, base goes through 100 to 10000, and result ends as 100000.
    while (n != 0) {
        if ((n & 1) != 0) result *= base;
        n >>= 1;
        if (n != 0) base *= base;
    }
    // When the positive power overflows to infinity, the reciprocal is 0, so a hugely negative
    // exponent yields 0 and not an error.
    return negative ? 1.0 / result : result;
}

}  // namespace

// Reads one optional sign and then digits up to the first other character. Spaces are not skipped:
// "12.7" gives 12, while " 5" and "-" give 0.
std::int32_t textToInteger(std::string_view text) {
    if (text.empty()) return 0;
    std::size_t position = 0;
    const bool negative = text[0] == '-';
    if (text[0] == '-' || text[0] == '+') position = 1;
    // Unsigned arithmetic wraps modulo 2^32 without undefined behaviour.
    std::uint32_t value = 0;
    for (; position < text.size() && isDigit(text[position]); ++position)
        value = value * 10u + static_cast<std::uint32_t>(text[position] - '0');
    // Negation happens in unsigned arithmetic too, so "-2147483648" comes out exactly. Values out
    // of range wrap: "4294967297" gives 1.
    if (negative) value = 0u - value;
    return static_cast<std::int32_t>(value);
}

// Gathers digits, then scales by the exponent, and applies the sign last. "-12.5E2" builds 12,
// then 12.5, multiplies by 10^2 and returns -1250. The exponent goes through textToInteger, so it
// may carry its own sign.
double textToReal(std::string_view text) {
    if (text.empty()) return 0.0;
    const bool negative = text[0] == '-';
    double value = 0.0;
    double scale = 1.0;
    bool pointSeen = false;
    // Unlike textToInteger, this loop passes over characters it does not know instead of stopping:
    // "1 000" reads as 1000. Only a second point or an exponent letter ends it early.
    for (std::size_t i = negative ? 1 : 0; i < text.size(); ++i) {
        const char c = text[i];
        if (isDigit(c)) {
            const double digit = c - '0';
            if (!pointSeen) {
                value = value * 10.0 + digit;
            } else {
                // scale is the weight of the current decimal place: 0.1 for the first digit after
                // the point, about 0.01 for the second.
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

// Gives up to 15 significant digits in plain notation, never with an exponent, and without
// trailing zeros after the point.
std::string realToText(double value) {
    // NaN and infinity must leave here: their printf forms contain no 'e', and the digit loop
    // below stops only at one.
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
    if (value == 0.0) return "0";

    const bool negative = value < 0;
    // printf rounds the exact binary value to nearest, ties to even: "d.dddddddddddddde±x".
    char scientific[40];
    // 123.45 prints as "1.23450000000000e+02", which leaves the digits "123450000000000" and
    // exponent 3. The sign is dropped here and put back below. Collecting digits alone also skips
    // the decimal separator, whichever the locale uses.
    std::snprintf(scientific, sizeof scientific, "%.14e", std::fabs(value));
    std::string digits;
    digits.reserve(15);
    const char* p = scientific;
    for (; *p != 'e'; ++p)
        if (isDigit(*p)) digits.push_back(*p);
    const int exponent = std::atoi(p + 1) + 1;  // digits before the point

    std::string text;
    if (negative) text.push_back('-');
    // All 15 digits lie before the point, so zeros fill the rest: 1e20 has exponent 21 and gets 6
    // more. This returns before the trimming below, which would strip zeros that belong to the
    // number.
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
        // Here exponent is zero or negative and counts the zeros after the point: 0.001234 has
        // exponent -2, giving "0." + "00" + "1234...".
        text += "0.";
        text.append(static_cast<std::size_t>(-exponent), '0');
        text += digits;
    }
    while (text.back() == '0') text.pop_back();
    // The trimming stops at the point, so the zeros of a whole number survive: "120.000000000000"
    // becomes "120." and then "120".
    if (text.back() == '.') text.pop_back();
    return text;
}

// Rounds to nearest with ties to even (2.5 gives 2, 3.5 gives 4), then keeps the low 32 bits:
// 2147483648.0 becomes -2147483648. NaN and infinity give 0.
std::int32_t realToInteger(double value) {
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
    // fmod keeps the sign of its first argument, and converting a negative double to an unsigned
    // type is undefined, so the remainder is first moved into 0 to 2^32.
    if (low < 0) low += 4294967296.0;
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(low));
}

// ---------------------------------------------------------------------------
// Fonts and platform answers

TFontRec makeFontRec(std::string_view name, std::uint8_t size, std::uint8_t style,
                     std::uint32_t color, std::uint8_t charset) {
    return TFontRec{std::string(name), size, style, color, charset};
}

namespace {
TScreenDpiSource screenDpiSource = nullptr;
std::int32_t screenDpi = 0;  // 0: not read yet
TOwnerWindowSource ownerWindowSource = nullptr;
}  // namespace

void setScreenDpiSource(TScreenDpiSource source) {
    screenDpiSource = source;
    // Forgets the cached value, so the next fontHeightFromPoints asks the new source.
    screenDpi = 0;
}

void setOwnerWindowSource(TOwnerWindowSource source) { ownerWindowSource = source; }

std::int32_t fontHeightFromPoints(std::int32_t points) {
    if (screenDpi == 0 && screenDpiSource != nullptr) {
        const std::int32_t answer = screenDpiSource();
        // Only a positive answer is cached. After any other, this call falls back to 96 and the
        // next one asks again.
        if (answer > 0) screenDpi = answer;
    }
    const std::int32_t dpi = screenDpi != 0 ? screenDpi : 96;
    // Adding half of 72 before the truncating division rounds to nearest, and the negative divisor
    // makes the height negative: 11 points at 96 dpi give (1056 + 36) / -72 = -15.
    return (points * dpi + 36) / -72;
}

TWindowHandle ownerWindowHandle() { return ownerWindowSource != nullptr ? ownerWindowSource() : 0; }

// ---------------------------------------------------------------------------
// Points and dispatch

TPointRec makePoint(std::uint16_t index, THandler handler, void* target) {
    return TPointRec{handler, target, index};
}

// Until installDispatchers runs, both pointers lead to dispatchNothing, so firing or pulling a
// linked point calls no handler and leaves the record as it was.
TDispatcher eventDispatcher = &dispatchNothing;
TDispatcher pullDispatcher = &dispatchNothing;

void dispatchNothing(const TPointRec&, TData&) {}

// Follows redirects in a loop, so a chain of redirecting handlers does not deepen the stack. It
// ends at a handler that sets no redirect, or at a null or unassigned point.
void dispatchEvent(const TPointRec& point, TData& data) {
    const TPointRec* current = &point;
    while (current != nullptr && isAssigned(*current)) {
        current->handler(current->target, data, current->index);
        if ((data.kind & redirectFlag) == 0) return;
        // The flag must go before the next handler runs: the conversions compare the whole kind,
        // and a handler that leaves the record alone would otherwise be taken to redirect again.
        data.kind = static_cast<std::uint8_t>(data.kind & ~redirectFlag);
        // nextPoint refers to the point itself, not a copy, so a redirect's target point must
        // still exist once the handler has returned.
        current = data.nextPoint;
    }
}

// Makes a single call and follows no redirect: a pull handler has to leave its answer in `data`
// itself.
void dispatchPull(const TPointRec& point, TData& data) {
    if (isAssigned(point)) point.handler(point.target, data, point.index);
}

void installDispatchers() {
    eventDispatcher = &dispatchEvent;
    pullDispatcher = &dispatchPull;
}

void fireCopy(const TPointRec& point, const TData& data) {
    if (!isAssigned(point)) return;
    // Handlers write their results and redirects into the record they get, so the caller's const
    // record is copied, and only once the point is known to be linked.
    TData copy = data;
    eventDispatcher(point, copy);
}

void fireInteger(const TPointRec& point, std::int32_t value) {
    if (!isAssigned(point)) return;
    TData data;
    makeInteger(data, value);
    eventDispatcher(point, data);
}

void fireReal(const TPointRec& point, double value) {
    if (!isAssigned(point)) return;
    TData data;
    makeReal(data, value);
    eventDispatcher(point, data);
}

void fireText(const TPointRec& point, std::string_view value) {
    if (!isAssigned(point)) return;
    TData data;
    makeText(data, value);
    eventDispatcher(point, data);
}

void fireEmpty(const TPointRec& point) {
    if (!isAssigned(point)) return;
    TData data;
    eventDispatcher(point, data);
}

// A pull with neither default nor input to fall back on: an unlinked point and an answer of
// kindNoLink both give 0.
std::int32_t pullInteger(const TPointRec& point) {
    if (!isAssigned(point)) return 0;
    TData data;
    pullDispatcher(point, data);
    return toInteger(data);
}

// ---------------------------------------------------------------------------
// Read operations

namespace {

// Step 1 of every read: pulls a linked point into `answer`; false when the point is
// unlinked or answered kindNoLink, so that the default and the input decide.
bool pullLinked(const TPointRec& point, TData& answer) {
    if (!isAssigned(point)) return false;
    pullDispatcher(point, answer);
    return answer.kind != kindNoLink;
}

}  // namespace

// Drops the value just read and moves the next one of the chain into its place. With 5 chained to
// 7, one read takes 5 and leaves 7. When nothing follows, the record turns empty and later reads
// get their default.
void consumeInput(TData& input) {
    if (input.nextValue != nullptr) {
        const TData next = *input.nextValue;  // copy first: the chain may point into itself
        input = next;
    } else {
        input.kind = kindEmpty;
    }
}

// The sources are tried in order: linked point, default, input. An empty default counts as none.
// Only the last source consumes, so a link or a default leaves the input's value for the next
// read, and the order of a handler's reads matters.
TText readText(TData& input, const TPointRec& point, std::string_view defaultText) {
    TData answer;
    if (pullLinked(point, answer)) {
        // The answer is a record of our own that ends here: its text moves out.
        if (answer.kind == kindText) return std::move(answer.textValue);
        return toText(answer);
    }
    if (!defaultText.empty() || input.kind == kindEmpty) return TText(defaultText);
    // Converted before consumeInput, which overwrites or empties the record.
    TText result = toText(input);
    consumeInput(input);
    return result;
}

std::int32_t readInteger(TData& input, const TPointRec& point, std::int32_t defaultValue) {
    TData answer;
    if (pullLinked(point, answer)) return toInteger(answer);
    // A default of 0 means that none is set, so the input is used; any other default hides the
    // input and leaves it unconsumed.
    if (defaultValue != 0 || input.kind == kindEmpty) return defaultValue;
    const std::int32_t result = toInteger(input);
    consumeInput(input);
    return result;
}

double readReal(TData& input, const TPointRec& point, double defaultValue) {
    TData answer;
    if (pullLinked(point, answer)) return toReal(answer);
    if (defaultValue != 0.0 || input.kind == kindEmpty) return defaultValue;
    const double result = toReal(input);
    consumeInput(input);
    return result;
}

void readData(TData& input, const TPointRec& point, const TData* defaultRecord, TData& result) {
    TData answer;
    if (pullLinked(point, answer)) {
        result = std::move(answer);
        // The answer stands alone: a chain the handler left in it must not be read on through
        // `result`.
        result.nextValue = nullptr;
        return;
    }
    if (defaultRecord != nullptr && defaultRecord->kind != kindEmpty) {
        result = *defaultRecord;
        return;
    }
    if (input.kind == kindEmpty) {
        // The link is cut on the input as well, so neither record keeps a chain behind an empty
        // value.
        input.nextValue = nullptr;
        result = input;
        return;
    }
    // The value is taken aside before consumeInput replaces it, and `result` is written last, so
    // the value read also wins where `result` is the input record itself.
    TData value = input;
    value.nextValue = nullptr;
    consumeInput(input);
    result = std::move(value);
}

// ---------------------------------------------------------------------------
// Redirect makers

void redirectEmpty(TData& data, const TPointRec& point) {
    data.kind = kindEmpty | redirectFlag;
    data.nextPoint = &point;
}

void redirectData(TData& data, const TPointRec& point, const TData& source) {
    // A handler may pass its own record on as the source; then only the flag and the target
    // change. Both are set after the copy, which would overwrite them.
    if (&data != &source) data = source;
    data.kind = static_cast<std::uint8_t>(data.kind | redirectFlag);
    data.nextPoint = &point;
}

void redirectInteger(TData& data, const TPointRec& point, std::int32_t value) {
    data.kind = kindInteger | redirectFlag;
    data.intValue = value;
    data.nextValue = nullptr;
    data.nextPoint = &point;
}

void redirectText(TData& data, const TPointRec& point, std::string_view value) {
    data.kind = kindText | redirectFlag;
    data.textValue.assign(value);
    data.nextValue = nullptr;
    data.nextPoint = &point;
}

// ---------------------------------------------------------------------------
// Start handlers

bool schemeStarted = false;

namespace {
// A static inside the function is built on first use, so registering works even from initialisers
// of other globals.
std::vector<std::pair<TStartCallback, void*>>& startHandlers() {
    static std::vector<std::pair<TStartCallback, void*>> list;
    return list;
}
}  // namespace

// Only stores the pair: one registered after a finished run waits for the next runStartHandlers.
void registerStartHandler(TStartCallback callback, void* data) {
    startHandlers().emplace_back(callback, data);
}

void runStartHandlers() {
    auto& list = startHandlers();
    // The length is read each round: handlers registered meanwhile run in this pass.
    for (std::size_t i = 0; i < list.size(); ++i) {
        // The pair is copied, not referenced, because the callback may register more handlers and
        // so reallocate the list.
        const auto [callback, data] = list[i];
        callback(data);
    }
    list.clear();
    // Set last, so during the first run the callbacks still see schemeStarted as false.
    schemeStarted = true;
}
