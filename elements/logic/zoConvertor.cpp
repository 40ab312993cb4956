#include "zoConvertor.h"

std::int32_t hexToInteger(std::string_view text) {
    std::uint32_t value = 0;
    for (const char c : text) {
        std::uint32_t digit;
        if (c >= '0' && c <= '9')
            digit = static_cast<std::uint32_t>(c - '0');
        else if (c >= 'a' && c <= 'f')
            digit = static_cast<std::uint32_t>(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F')
            digit = static_cast<std::uint32_t>(c - 'A' + 10);
        else
            break;
        value = value * 16u + digit;  // unsigned: wraps modulo 2^32
    }
    return static_cast<std::int32_t>(value);
}

std::string integerToHex(std::int32_t value, std::int32_t digits) {
    static constexpr char hexDigits[] = "0123456789ABCDEF";
    std::uint32_t rest = static_cast<std::uint32_t>(value);
    int pad = static_cast<int>(static_cast<std::uint32_t>(digits) & 15u);
    char buffer[16];  // at most max(8, 15) digits
    int end = sizeof buffer;
    do {
        buffer[--end] = hexDigits[rest & 15u];
        rest >>= 4;
        --pad;
    } while (rest != 0 || pad > 0);
    return std::string(buffer + end, buffer + sizeof buffer);
}

void TZOConvertor::workConvert(TData& input, std::uint16_t) {
    switch (Mode) {
        case modeHexToInt: {
            TText copy;
            redirectInteger(input, eventResult,
                            hexToInteger(readTextView(input, dataSource, {}, copy)));
            break;
        }
        case modeIntToHex:
            redirectText(input, eventResult,
                         integerToHex(readInteger(input, dataSource, 0), Digits));
            break;
        default:
            break;
    }
}
