// The command line of cycle-timer-hex: a command (lines, decode, patch), its
// options in the GNU manner ("--days 3" or "--days=3", "--" ends the options) and
// the help and version texts.
//
// The five values are checked as the window's fields check what the user types:
// the four durations as unsigned numbers (decimal digits, 32-bit wrap-around), the
// correction as an integer ("-5", "+7", "$1F", "0xF") of at most three characters,
// because the window's correction field holds no fourth one. An omitted value is 0,
// as every field starts at "0". Anything wrong is one line of text for the user.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hexcli {

inline constexpr const char* programName = "cycle-timer-hex";

enum class Command { none, lines, decode, patch };

// The four durations in field order: days, hours, minutes, seconds.
inline constexpr std::size_t durationCount = 4;

struct Invocation {
    Command command = Command::none;
    bool help = false;
    bool version = false;
    // The values the fields would hold, and the duration texts as given (digits only).
    std::array<std::int32_t, durationCount> durations{};
    std::array<std::string, durationCount> durationTexts{"0", "0", "0", "0"};
    std::int32_t correction = 0;
    std::optional<std::string> output;  // --output
    std::string file;                   // FILE of decode, FIRMWARE of patch
};

struct ParsedCommandLine {
    Invocation invocation;
    std::optional<std::string> error;  // one line, without the program name
};

// `arguments` without the program name.
ParsedCommandLine parseCommandLine(const std::vector<std::string>& arguments);

// The help of the program (Command::none) or of one command; the version text.
std::string helpText(Command command);
std::string versionText();

// A text for a one-line message: control characters are shown as \n, \t, \r or
// \xNN, so that no value can break the line; other bytes stay as they are.
std::string printable(std::string_view text);

// The cycle the duration texts ask for, in seconds, exactly (decimal digits as
// written, no wrap-around); nothing when it is beyond 64 bits.
std::optional<std::uint64_t> requestedCycle(const std::array<std::string, durationCount>& texts);

}  // namespace hexcli
