/*
 * Packs the cycle length and the correction into one Intel HEX data record and returns it between
 * a fixed caption and the end-of-file record.
 */
#include "DirectLines.h"

namespace {

// "Замените эти строки в файле прошивки Quorvel" in code page 1251.
const std::string header =
    "\xC7\xE0\xEC\xE5\xED\xE8\xF2\xE5 \xFD\xF2\xE8 \xF1\xF2\xF0\xEE\xEA\xE8 \xE2 "
    "\xF4\xE0\xE9\xEB\xE5 \xEF\xF0\xEE\xF8\xE8\xE2\xEA\xE8 Quorvel";

}  // namespace

std::array<std::string, 3> directLines(std::int64_t days, std::int64_t hours, std::int64_t minutes,
                                       std::int64_t seconds, std::int64_t correction) {
    const auto cycle =
        static_cast<std::uint32_t>(days * 86400 + hours * 3600 + minutes * 60 + seconds);
    const auto code = static_cast<std::uint32_t>(32768 - correction);
    const unsigned bytes[8] = {cycle >> 24, (cycle >> 16) & 0xFF, (cycle >> 8) & 0xFF, cycle & 0xFF,
                               0,           (code >> 8) & 0xFF,   code & 0xFF,         0xFF};
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string record = ":10420000";
    unsigned sum = 0x10 + 0x42;
    for (const unsigned b : bytes) {
        record += hex[b >> 4];
        record += hex[b & 15];
        // The zero after each of the eight bytes fills the 16 that 0x10 declares and leaves the
        // sum unchanged.
        record += "00";
        sum += b;
    }
    // The outer remainder turns 256 into 0. One day without correction sums to 675; 675 % 256 =
    // 163, so the checksum is 93, written 5D.
    const unsigned checksum = (256 - sum % 256) % 256;
    record += hex[checksum >> 4];
    record += hex[checksum & 15];
    return {header, record, ":00000001FF"};
}
