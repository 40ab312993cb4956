#include "zoConvertor.h"

#include <array>
#include <cstddef>

namespace {

// The value of each character as a hex digit; 16 for a character that is none.
constexpr std::array<std::uint8_t, 256> hexDigitValues = [] {
    std::array<std::uint8_t, 256> values{};
    values.fill(16);
    const auto set = [&values](char first, char last, int valueOfFirst) {
        for (char c = first; c <= last; ++c)
            values[static_cast<unsigned char>(c)] = static_cast<std::uint8_t>(c - first + valueOfFirst);
    };
    set('0', '9', 0);
    set('a', 'f', 10);
    set('A', 'F', 10);
    return values;
}();

// integerToHex's digits in a buffer of their own, so that they go into a record
// without a string of their own.
class HexDigits {
public:
    HexDigits(std::int32_t value, std::int32_t digits) {
        static constexpr char upper[] = "0123456789ABCDEF";
        std::uint32_t rest = static_cast<std::uint32_t>(value);
        int pad = static_cast<int>(static_cast<std::uint32_t>(digits) & 15u);
        do {
            buffer_[--start_] = upper[rest & 15u];
            rest >>= 4;
            --pad;
        } while (rest != 0 || pad > 0);
    }
    std::string_view view() const {
        return {buffer_ + start_, sizeof buffer_ - static_cast<std::size_t>(start_)};
    }

private:
    // At most max(8, 15) digits, written from the end. The buffer is larger than
    // that so that the compiler's bounds check sees any text copy of them inside it.
    char buffer_[64];
    int start_ = sizeof buffer_;
};

// Inline in workConvert's common path: a call would cost it its saved registers.
[[gnu::always_inline]] inline std::int32_t hexValue(std::string_view text) {
    std::uint32_t value = 0;
    for (const char c : text) {
        const std::uint32_t digit = hexDigitValues[static_cast<unsigned char>(c)];
        if (digit > 15) break;
        value = value * 16u + digit;  // unsigned: wraps modulo 2^32
    }
    return static_cast<std::int32_t>(value);
}

}  // namespace

std::int32_t hexToInteger(std::string_view text) { return hexValue(text); }

std::string integerToHex(std::int32_t value, std::int32_t digits) {
    return std::string(HexDigits(value, digits).view());
}

void TZOConvertor::workConvert(TData& input, std::uint16_t) {
    // The common case, where the source's answer is at hand, makes no call before the
    // redirect and so saves no registers; anything else takes the whole read.
    switch (Mode) {
        case modeHexToInt: {
            std::string_view text;
            if (!runtime_detail::textViewAtHand(input, dataSource, {}, text)) break;
            redirectInteger(input, eventResult, hexValue(text));
            return;
        }
        case modeIntToHex: {
            std::int32_t value = 0;
            if (!runtime_detail::integerAtHand(input, dataSource, 0, value)) break;
            redirectText(input, eventResult, HexDigits(value, Digits).view());
            return;
        }
        default:
            return;
    }
    convertReading(input);
}

void TZOConvertor::convertReading(TData& input) {
    if (Mode == modeHexToInt) {
        TText copy;
        redirectInteger(input, eventResult, hexValue(readTextView(input, dataSource, {}, copy)));
    } else {
        redirectText(input, eventResult,
                     HexDigits(readInteger(input, dataSource, 0), Digits).view());
    }
}
