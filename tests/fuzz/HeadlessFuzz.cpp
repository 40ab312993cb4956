// The whole computation without a window, fed with arbitrary field texts. Whatever
// the texts, the lines are the fixed header, a 43-character Intel HEX data record
// ":10420000" + eight code bytes each followed by "00" + the checksum, whose 21
// bytes add up to 0 modulo 256, and ":00000001FF": every duration and the correction
// end up as 32-bit integers, so the cycle code always has 8 hex digits and the
// correction code 4 to 8, and the record takes the first 16 characters of the
// EEPROM code. For texts that the fields accept (Unsigned durations, an Integer
// correction with or without a prefix), handed on as the fields' values, the codes
// are also computed here in wrapping 32-bit arithmetic: cycle = 86400 d + 3600 h +
// 60 m + s, correction code = 32768 - c.
//
// Input: a byte from the end chooses field values or raw texts; then the five
// texts, days, hours, minutes, seconds and correction (for field values, a byte
// from the end chooses the correction's prefix).
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "elements/logic/EditValueCheck.h"
#include "scheme/HeadlessConfigurator.h"
#include "tests/fuzz/FuzzCheck.h"
#include "tests/fuzz/FuzzModels.h"

namespace {

using fuzzcheck::quoted;

// "Замените эти строки в файле прошивки Quorvel" in code page 1251.
const std::string header =
    "\xC7\xE0\xEC\xE5\xED\xE8\xF2\xE5 \xFD\xF2\xE8 \xF1\xF2\xF0\xEE\xEA\xE8 \xE2 "
    "\xF4\xE0\xE9\xEB\xE5 \xEF\xF0\xEE\xF8\xE8\xE2\xEA\xE8 Quorvel";

int upperHexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool isUpperHex(std::string_view text) {
    for (const char c : text)
        if (upperHexDigit(c) < 0) return false;
    return true;
}

std::string hex(std::uint32_t value, int digits) {
    char text[16];
    std::snprintf(text, sizeof text, "%0*X", digits, value);
    return text;
}

// A Unsigned field text: digits, or nothing when the mutator gave none.
std::optional<std::uint32_t> unsignedValue(const std::string& text) {
    if (text.empty()) return std::nullopt;
    for (const char c : text)
        if (!fuzzmodel::isDecimal(c)) return std::nullopt;
    return fuzzmodel::decimalModulo32(text);
}

// An Integer field text, folded: a sign before digits, "$" or "0x" before hex digits.
std::optional<std::uint32_t> integerValue(const std::string& folded) {
    std::string_view text = folded;
    bool hexDigits = false;
    bool negative = false;
    if (text.starts_with('+') || text.starts_with('-')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    } else if (text.starts_with('$')) {
        hexDigits = true;
        text.remove_prefix(1);
    } else if (text.starts_with("0x")) {
        hexDigits = true;
        text.remove_prefix(2);
    }
    if (text.empty()) return std::nullopt;
    for (const char c : text) {
        const bool digit = fuzzmodel::isDecimal(c) || (hexDigits && c >= 'a' && c <= 'f');
        if (!digit) return std::nullopt;
    }
    const std::uint32_t value =
        hexDigits ? fuzzmodel::hexModulo32(text) : fuzzmodel::decimalModulo32(text);
    return negative ? ~value + 1u : value;
}

HeadlessConfigurator& configurator() {
    static HeadlessConfigurator instance;  // builds the scheme and starts the runtime once
    return instance;
}

void checkLines(const HeadlessConfigurator& scheme, const std::string& context) {
    const auto& lines = scheme.lines();
    FUZZ_CHECK(lines.size() == 3, context);
    FUZZ_CHECK(lines[0] == header, context + " header " + quoted(lines[0]));
    FUZZ_CHECK(lines[2] == ":00000001FF", context + " end " + quoted(lines[2]));

    const std::string display = scheme.displayText();
    const std::string eeprom = scheme.eepromCodeText();
    const std::string full = context + " display " + quoted(display) + " eeprom " + quoted(eeprom) +
                             " record " + quoted(lines[1]);
    // cycle (8 digits) + "  00  " + correction (4 to 8), and cycle + "00" + correction + "FF".
    FUZZ_CHECK(display.size() >= 18 && display.size() <= 22, full);
    const std::string cycle = display.substr(0, 8);
    const std::string correction = display.substr(14);
    FUZZ_CHECK(isUpperHex(cycle) && display.substr(8, 6) == "  00  " && isUpperHex(correction),
               full);
    FUZZ_CHECK(eeprom == cycle + "00" + correction + "FF", full);

    const std::string record = lines[1].str();
    FUZZ_CHECK(record.size() == 43 && record.starts_with(":10420000"), full);
    FUZZ_CHECK(isUpperHex(std::string_view(record).substr(1)), full);
    int sum = 0;
    for (std::size_t i = 1; i < record.size(); i += 2)
        sum += upperHexDigit(record[i]) * 16 + upperHexDigit(record[i + 1]);
    FUZZ_CHECK(sum % 256 == 0, full);
    for (std::size_t k = 0; k < 8; ++k) {
        FUZZ_CHECK(record.substr(9 + 4 * k, 2) == eeprom.substr(2 * k, 2), full);
        FUZZ_CHECK(record.substr(11 + 4 * k, 2) == "00", full);
    }
}

// Field texts as the fields would accept them: the bytes of each text become digits
// (hex digits after a "$" or "0x" prefix of the correction); an empty field shows "0".
void makeFieldTexts(FuzzedDataProvider& input, std::string (&texts)[5]) {
    for (int i = 0; i < 4; ++i) {
        std::string text = input.ConsumeRandomLengthString(12);
        for (char& c : text) c = static_cast<char>('0' + static_cast<unsigned char>(c) % 10);
        texts[i] = text.empty() ? "0" : text;
    }
    static const char* const prefixes[] = {"", "+", "-", "$", "0x", "0X"};
    const char* prefix = prefixes[input.ConsumeIntegralInRange(0, 5)];
    const bool hexDigits = prefix[0] == '$' || prefix[0] == '0';
    static const char hexChars[] = "0123456789abcdefABCDEF";
    std::string body = input.ConsumeRandomLengthString(10);
    for (char& c : body) {
        const auto code = static_cast<unsigned char>(c);
        c = hexDigits ? hexChars[code % 22] : static_cast<char>('0' + code % 10);
    }
    texts[4] = prefix + (body.empty() ? std::string("0") : body);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const bool fieldValues = input.ConsumeBool();
    std::string texts[5];
    if (fieldValues)
        makeFieldTexts(input, texts);
    else
        for (std::string& text : texts) text = input.ConsumeRandomLengthString(48);

    HeadlessConfigurator& scheme = configurator();
    std::string context = fieldValues ? "field values" : "texts";
    for (const std::string& text : texts) context += " " + quoted(text);

    if (!fieldValues) {
        scheme.setDays(texts[0]);
        scheme.setHours(texts[1]);
        scheme.setMinutes(texts[2]);
        scheme.setSeconds(texts[3]);
        scheme.setCorrection(texts[4]);
        scheme.recompute();
        checkLines(scheme, context);
        return 0;
    }

    // What the fields would hand on: the edit's value of each text it accepts.
    std::uint32_t durations[4];
    for (int i = 0; i < 4; ++i) {
        const std::string folded = foldAsciiLower(texts[i]);
        const auto accepted = checkUnsigned(folded);
        const auto expected = unsignedValue(folded);
        FUZZ_CHECK(accepted.has_value() && expected.has_value(), context);
        FUZZ_CHECK(static_cast<std::uint32_t>(*accepted) == *expected, context);
        durations[i] = *expected;
    }
    const std::string folded = foldAsciiLower(texts[4]);
    const auto accepted = checkInteger(folded);
    const auto correction = integerValue(folded);
    FUZZ_CHECK(accepted.has_value() && correction.has_value(), context);
    FUZZ_CHECK(static_cast<std::uint32_t>(*accepted) == *correction, context);

    const auto asText = [](std::uint32_t value) {
        return std::to_string(static_cast<std::int32_t>(value));
    };
    scheme.setDays(asText(durations[0]));
    scheme.setHours(asText(durations[1]));
    scheme.setMinutes(asText(durations[2]));
    scheme.setSeconds(asText(durations[3]));
    scheme.setCorrection(asText(*correction));
    scheme.recompute();
    checkLines(scheme, context);

    const std::uint32_t cycle =
        86400u * durations[0] + 3600u * durations[1] + 60u * durations[2] + durations[3];
    const std::uint32_t correctionCode = 32768u - *correction;
    const std::string codes = hex(cycle, 8) + "00" + hex(correctionCode, 4) + "FF";
    FUZZ_CHECK(scheme.displayText() == hex(cycle, 8) + "  00  " + hex(correctionCode, 4),
               context + " display " + quoted(scheme.displayText()));
    FUZZ_CHECK(scheme.eepromCodeText() == codes,
               context + " eeprom " + quoted(scheme.eepromCodeText()));
    std::string record = ":10420000";
    unsigned sum = 0x10 + 0x42;
    for (std::size_t k = 0; k < 8; ++k) {
        const std::string byte = codes.substr(2 * k, 2);
        record += byte + "00";
        sum += static_cast<unsigned>(std::stoul(byte, nullptr, 16));
    }
    record += hex((256u - sum % 256u) % 256u, 2);
    FUZZ_CHECK(scheme.lines()[1] == record,
               context + " record " + quoted(scheme.lines()[1]) + ", expected " + quoted(record));
    return 0;
}
