// The timer's configuration record in an Intel HEX file: the 16-byte data record at
// 0x4200 that the configurator writes, and what its bytes mean. The eight EEPROM
// bytes sit at the even places, each followed by a 00 separator: four bytes of the
// cycle in seconds (most significant first), 00, two bytes of the correction code
// (32768 minus the correction, most significant first), FF.
//
// Reading it back is the inverse of the configurator's computation for every value
// the window's fields can hold: the cycle comes back split into the largest units,
// and a correction code whose correction the three-character field cannot hold
// (below -99 or above 999) came from no input, so it is refused.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "cli/IntelHex.h"

namespace configrecord {

inline constexpr std::uint32_t address = 0x4200;
inline constexpr std::size_t length = 16;
inline constexpr std::int32_t lowestCorrection = -99;
inline constexpr std::int32_t highestCorrection = 999;

struct Settings {
    std::uint32_t days = 0;
    std::uint32_t hours = 0;
    std::uint32_t minutes = 0;
    std::uint32_t seconds = 0;
    std::int32_t correction = 0;

    friend bool operator==(const Settings&, const Settings&) = default;
};

// The cycle split into the largest units: hours below 24, minutes and seconds
// below 60, the rest in days.
Settings splitCycle(std::uint32_t cycleSeconds, std::int32_t correction);

// The settings the record's 16 data bytes hold. Nothing, and `problem` names the
// first byte that breaks the layout (separator, the 00 byte, the FF byte) or the
// correction out of the field's range, when they hold no settings.
std::optional<Settings> decode(const std::vector<std::uint8_t>& data, std::string& problem);

struct Location {
    std::optional<std::size_t> line;       // index in File::lines of the record at 0x4200
    std::optional<intelhex::Error> error;  // other data in 0x4200-0x420F
};

// Finds the 16-byte data record whose bytes go to 0x4200-0x420F, whatever base
// addresses it, from the lines of a file given one after another. Any other data
// record that puts a byte into that range (a second such record, a record that
// starts earlier or is longer) is an error at its line. Only the record found is
// kept.
class Locator {
public:
    enum class Verdict { other, record, overlap };

    // The next line as the Intel HEX reader gave it: the configuration record, a
    // line that does not touch it, or other data in its range (see error()).
    Verdict add(const intelhex::Line& line);

    const std::optional<intelhex::Line>& record() const { return record_; }
    const std::optional<intelhex::Error>& error() const { return error_; }

private:
    std::optional<intelhex::Line> record_;
    std::optional<intelhex::Error> error_;
};

// The locator over the lines of a whole file; stops at the first overlap.
Location locate(const intelhex::File& file);

}  // namespace configrecord
