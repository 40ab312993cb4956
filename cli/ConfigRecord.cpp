/*
 * Finds the configuration record among the lines of a file and turns its data bytes back into
 * settings. locate feeds the lines in file order to a Locator, which keeps the first exact record
 * and reports other data in its range. decode works on the bytes alone: it checks the size and the
 * fixed bytes before it computes the cycle and the correction.
 */
#include "cli/ConfigRecord.h"

namespace configrecord {

namespace {

// Fills the text from its last digit backwards, so short values get leading zeros and digits
// beyond the width are dropped: 0x5 with 4 digits gives "0005".
std::string hex(std::uint64_t value, int digits) {
    static const char table[] = "0123456789ABCDEF";
    std::string text(static_cast<std::size_t>(digits), '0');
    for (int i = digits - 1; i >= 0; --i, value >>= 4)
        text[static_cast<std::size_t>(i)] = table[value & 0xFu];
    return text;
}

// 0x4200 + 16 - 1 = 0x420F; the range includes this byte.
constexpr std::uint64_t lastAddress = address + length - 1;

}  // namespace

// 93784 s gives 1 day, then 7384 / 3600 = 2 hours, 184 / 60 = 3 minutes and 4 seconds.
Settings splitCycle(std::uint32_t cycleSeconds, std::int32_t correction) {
    Settings settings;
    settings.days = cycleSeconds / 86400u;
    settings.hours = cycleSeconds % 86400u / 3600u;
    settings.minutes = cycleSeconds % 3600u / 60u;
    settings.seconds = cycleSeconds % 60u;
    settings.correction = correction;
    return settings;
}

std::optional<Settings> decode(const std::vector<std::uint8_t>& data, std::string& problem) {
    // Must come first: the checks below index the data without testing bounds.
    if (data.size() != length) {
        problem = "the record holds " + std::to_string(data.size()) + " data bytes, not " +
                  std::to_string(length);
        return std::nullopt;
    }
    auto expect = [&](std::size_t place, std::uint8_t wanted, const char* what) {
        if (data[place] == wanted) return true;
        problem = "byte 0x" + hex(address + place, 4) + " is " + hex(data[place], 2) + ", " + what +
                  " " + hex(wanted, 2);
        return false;
    };
    for (std::size_t place = 1; place < length; place += 2)
        if (!expect(place, 0x00, "the separator after each EEPROM byte is")) return std::nullopt;
    if (!expect(8, 0x00, "the fifth EEPROM byte is always")) return std::nullopt;
    if (!expect(14, 0xFF, "the last EEPROM byte is always")) return std::nullopt;

    // The casts come before the shifts, since a byte of 0x80 or more shifted by 24 does not fit an
    // int.
    const std::uint32_t cycle = static_cast<std::uint32_t>(data[0]) << 24 |
                                static_cast<std::uint32_t>(data[2]) << 16 |
                                static_cast<std::uint32_t>(data[4]) << 8 | data[6];
    // Bytes 80 and 05 make 32773, a correction of -5. Codes 0x7C19 (999) to 0x8063 (-99) are
    // accepted.
    const std::int32_t code = data[10] << 8 | data[12];
    const std::int32_t correction = 32768 - code;
    if (correction < lowestCorrection || correction > highestCorrection) {
        problem = "the correction code " + hex(static_cast<std::uint32_t>(code), 4) +
                  " stands for a correction of " + std::to_string(correction) +
                  ", which the correction field cannot hold (" + std::to_string(lowestCorrection) +
                  " to " + std::to_string(highestCorrection) + ")";
        return std::nullopt;
    }
    return splitCycle(cycle, correction);
}

Locator::Verdict Locator::add(const intelhex::Line& line) {
    if (!line.record || line.record->type != intelhex::typeData) return Verdict::other;
    const auto ranges = intelhex::dataRanges(*line.record, line.context);
    const bool exact =
        ranges.size() == 1 && ranges[0].first == address && ranges[0].last == lastAddress;
    // A second exact record fails this test and is reported as an overlap below.
    if (exact && !record_) {
        record_ = line;
        return Verdict::record;
    }
    for (const intelhex::AddressRange& range : ranges) {
        if (range.last < address || range.first > lastAddress) continue;
        std::string message = "data at 0x" + hex(range.first, 4) + "-0x" + hex(range.last, 4) +
                              " overlaps the configuration bytes 0x" + hex(address, 4) + "-0x" +
                              hex(lastAddress, 4);
        if (record_) message += " (already given at line " + std::to_string(record_->number) + ")";
        error_ = intelhex::Error{line.number, message};
        return Verdict::overlap;
    }
    return Verdict::other;
}

Location locate(const intelhex::File& file) {
    Location location;
    Locator locator;
    for (std::size_t index = 0; index < file.lines.size(); ++index) {
        const Locator::Verdict verdict = locator.add(file.lines[index]);
        // The index stays set when a later line overlaps, so line and error can both be present.
        if (verdict == Locator::Verdict::record) location.line = index;
        if (verdict == Locator::Verdict::overlap) {
            location.error = locator.error();
            break;
        }
    }
    return location;
}

}  // namespace configrecord
