// The command line: which values the fields' rules accept and what they become,
// every way of getting the command line wrong (one line of explanation naming the
// option and the value), and the exact cycle a set of duration texts asks for.
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "cli/HexCommandLine.h"
#include "os/FileReplacement.h"

namespace {

using hexcli::Command;
using hexcli::parseCommandLine;

// One row of the accepted table: the arguments, then the whole result expected from parsing them.
// A field that a row's options do not touch must still come back as its default, so a value that
// strays into a neighbouring field fails the row.
struct AcceptedCase {
    const char* name;
    // The program name is left out: the command itself comes first.
    std::vector<std::string> arguments;
    Command command;
    // Days, hours, minutes and seconds, in that order. They are signed 32-bit values, which is why
    // 4294967295 hours is expected as -1 and 4294967296 days as 0.
    std::array<std::int32_t, 4> durations;
    std::int32_t correction;
    // Stays empty for the lines command, which takes no file argument. A lone "-" is kept as it
    // stands, not translated here.
    std::string file;
    // No value means --output was not given. That differs from an empty name, which the refused
    // table expects to be an error.
    std::optional<std::string> output;
};

// The correction rows sit at the edge of a three-character limit that counts the sign and the hex
// prefix: "-99" and "$FF" (255) just fit, while "0XF" has room for one digit only and gives 15.
const AcceptedCase acceptedCases[] = {
    {"nothing given is all zero", {"lines"}, Command::lines, {0, 0, 0, 0}, 0, "", std::nullopt},
    {"separate values",
     {"lines", "--days", "1", "--hours", "2", "--minutes", "3", "--seconds", "4", "--correction",
      "-5"},
     Command::lines,
     {1, 2, 3, 4},
     -5,
     "",
     std::nullopt},
    {"joined values",
     {"lines", "--days=7", "--correction=+12"},
     Command::lines,
     {7, 0, 0, 0},
     12,
     "",
     std::nullopt},
    {"leading zeros",
     {"lines", "--seconds", "007"},
     Command::lines,
     {0, 0, 0, 7},
     0,
     "",
     std::nullopt},
    // Values wrap to 32 bits as the field's value does.
    {"32-bit wrap",
     {"lines", "--days", "4294967296", "--hours", "4294967295"},
     Command::lines,
     {0, -1, 0, 0},
     0,
     "",
     std::nullopt},
    {"hex correction with $",
     {"lines", "--correction", "$FF"},
     Command::lines,
     {0, 0, 0, 0},
     255,
     "",
     std::nullopt},
    {"hex correction with 0x",
     {"lines", "--correction", "0XF"},
     Command::lines,
     {0, 0, 0, 0},
     15,
     "",
     std::nullopt},
    {"three characters",
     {"lines", "--correction", "-99"},
     Command::lines,
     {0, 0, 0, 0},
     -99,
     "",
     std::nullopt},
    {"the last of a repeated option counts",
     {"lines", "--days", "1", "--days", "2"},
     Command::lines,
     {2, 0, 0, 0},
     0,
     "",
     std::nullopt},
    {"lines to a file",
     {"lines", "--output", "out.txt"},
     Command::lines,
     {0, 0, 0, 0},
     0,
     "",
     "out.txt"},
    {"decode a file",
     {"decode", "saved.txt"},
     Command::decode,
     {0, 0, 0, 0},
     0,
     "saved.txt",
     std::nullopt},
    {"decode standard input", {"decode", "-"}, Command::decode, {0, 0, 0, 0}, 0, "-", std::nullopt},
    {"a file name after --",
     {"decode", "--", "--odd-name"},
     Command::decode,
     {0, 0, 0, 0},
     0,
     "--odd-name",
     std::nullopt},
    {"patch with options on both sides",
     {"patch", "--days", "3", "fw.hex", "--correction", "1", "--output=new.hex"},
     Command::patch,
     {3, 0, 0, 0},
     1,
     "fw.hex",
     "new.hex"},
};

// The trace names the row in a failure message, since all rows share the same checks.
TEST(HexCommandLineTest, AcceptsWhatTheFieldsAccept) {
    for (const AcceptedCase& c : acceptedCases) {
        SCOPED_TRACE(c.name);
        const auto parsed = parseCommandLine(c.arguments);
        // The message reads the error only when the check fails, which is exactly when there is
        // one to read. Being an ASSERT, it also ends the whole test, so later rows are not run
        // after a parse error.
        ASSERT_FALSE(parsed.error.has_value()) << *parsed.error;
        const hexcli::Invocation& invocation = parsed.invocation;
        EXPECT_EQ(invocation.command, c.command);
        EXPECT_EQ(invocation.durations, c.durations);
        EXPECT_EQ(invocation.correction, c.correction);
        EXPECT_EQ(invocation.file, c.file);
        EXPECT_EQ(invocation.output, c.output);
        EXPECT_FALSE(invocation.help);
    }
}

// In the patch case "x" is no valid number of days and the FIRMWARE is absent, yet no error may be
// reported once --help has been seen. The command must still be recorded, because the help text is
// chosen by command.
TEST(HexCommandLineTest, HelpAndVersionWinOverTheRest) {
    EXPECT_TRUE(parseCommandLine({"--help"}).invocation.help);
    EXPECT_TRUE(parseCommandLine({"--version"}).invocation.version);
    const auto commandHelp = parseCommandLine({"patch", "--help", "--days", "x"});
    EXPECT_FALSE(commandHelp.error.has_value());
    EXPECT_TRUE(commandHelp.invocation.help);
    EXPECT_EQ(commandHelp.invocation.command, Command::patch);
}

// The names of standard output that the help offers: "-" on every system, and
// /dev/stdout only where it is one (on Windows it is a file name like any other).
// The help of decode and patch says what becomes of a UTF-16 file.
TEST(HexCommandLineTest, TheHelpOffersWhatTheSystemTakes) {
    const std::string lines = hexcli::helpText(Command::lines);
    const std::string patch = hexcli::helpText(Command::patch);
    // An empty name stands for a system without such a device.
    const std::string device(os::standardOutputDeviceName());
    for (const std::string& help : {lines, patch}) {
        EXPECT_NE(help.find("'-'"), std::string::npos) << help;
        // This branch is needed because searching for an empty string succeeds at position 0, so
        // the other check would pass whatever the help said.
        if (device.empty())
            EXPECT_EQ(help.find("/dev/"), std::string::npos) << help;
        else
            EXPECT_NE(help.find(device), std::string::npos) << help;
    }
    for (const Command command : {Command::decode, Command::patch}) {
        const std::string help = hexcli::helpText(command);
        EXPECT_NE(help.find("UTF-16 text"), std::string::npos) << help;
        // Walks the help line by line. The length runs from start up to the newline without
        // counting it, so a line may hold 79 characters; start then steps over the newline.
        for (std::size_t start = 0, end; start < help.size(); start = end + 1) {
            end = help.find('\n', start);
            EXPECT_LE(end - start, 79u) << help.substr(start, end - start);
        }
    }
}

// One row of the refused table. The error's full wording is left open: only the listed fragments
// must occur in it, in any order.
struct RefusedCase {
    std::vector<std::string> arguments;
    std::vector<std::string> mentions;  // the error names these
};

// Rows with a bad value expect both the value and its option in the message. For "1\n2" the
// expected fragment holds a backslash and an n, not a real newline, so the message must show the
// value escaped.
const RefusedCase refusedCases[] = {
    {{}, {"no command"}},
    {{"encode"}, {"unknown command", "'encode'"}},
    {{"--days", "1"}, {"unknown option", "'--days'"}},
    {{"lines", "--dayz", "1"}, {"unknown option", "'--dayz'", "lines --help"}},
    {{"decode", "f.hex", "--days", "1"}, {"unknown option", "'--days'", "decode"}},
    {{"lines", "-d", "1"}, {"unknown option", "'-d'"}},
    {{"lines", "--days"}, {"'--days'", "needs a value"}},
    {{"patch", "fw.hex", "--correction"}, {"'--correction'", "needs a value"}},
    {{"lines", "--days", "1.5"}, {"'1.5'", "--days"}},
    {{"lines", "--hours", "-1"}, {"'-1'", "--hours"}},  // a sign never starts an unsigned number
    {{"lines", "--minutes", "0x10"}, {"'0x10'", "--minutes"}},
    {{"lines", "--seconds", " 5"}, {"' 5'", "--seconds"}},
    {{"lines", "--days="}, {"--days", "empty"}},
    {{"lines", "--correction", "1000"}, {"'1000'", "--correction", "3 characters"}},
    {{"lines", "--correction", "-100"}, {"'-100'", "--correction", "3 characters"}},
    {{"lines", "--correction", "abc"}, {"'abc'", "--correction"}},
    {{"lines", "--correction", "-"}, {"'-'", "--correction"}},  // unfinished in the field too
    {{"lines", "--correction", "$"}, {"'$'", "--correction"}},
    {{"lines", "--correction", "--5"}, {"'--5'", "--correction"}},
    {{"lines", "--correction", "1\n2"}, {"'1\\n2'", "--correction"}},
    {{"lines", "--output="}, {"--output", "empty"}},
    {{"lines", "extra"}, {"unexpected argument", "'extra'"}},
    {{"decode"}, {"decode needs a FILE"}},
    {{"decode", "a.hex", "b.hex"}, {"unexpected argument", "'b.hex'"}},
    {{"patch", "--days", "1"}, {"patch needs a FIRMWARE"}},
    {{"patch", "-"}, {"standard input"}},
    {{"lines", "--help=yes"}, {"'--help' takes no value"}},
};

TEST(HexCommandLineTest, RefusesAWrongCommandLineInOneLine) {
    for (const RefusedCase& c : refusedCases) {
        std::string shown;
        // Brackets make empty arguments and stray spaces visible in the trace: " 5" appears as [
        // 5].
        for (const std::string& argument : c.arguments) shown += "[" + argument + "]";
        SCOPED_TRACE(shown);
        const auto parsed = parseCommandLine(c.arguments);
        // Must stay an ASSERT, since the checks below dereference the error.
        ASSERT_TRUE(parsed.error.has_value());
        EXPECT_EQ(parsed.error->find('\n'), std::string::npos);
        for (const std::string& word : c.mentions)
            EXPECT_NE(parsed.error->find(word), std::string::npos) << *parsed.error;
    }
}

// Works on the texts rather than the parsed durations, which have already wrapped: 4294967296
// seconds stays whole here but would be 0 as a duration. No value is returned when a text or the
// total does not fit in 64 bits.
TEST(HexCommandLineTest, RequestedCycleIsExactBeyondThirtyTwoBits) {
    using Texts = std::array<std::string, 4>;
    EXPECT_EQ(hexcli::requestedCycle(Texts{"0", "0", "0", "0"}), 0u);
    // 86400 + 3600 + 60 + 1 seconds.
    EXPECT_EQ(hexcli::requestedCycle(Texts{"1", "1", "1", "1"}), 90061u);
    // The largest 32-bit total: 4294944000 + 21600 + 1680 + 15. The next row goes past it and must
    // not wrap.
    EXPECT_EQ(hexcli::requestedCycle(Texts{"49710", "6", "28", "15"}), 4294967295u);
    EXPECT_EQ(hexcli::requestedCycle(Texts{"49711", "0", "0", "0"}), 4295030400u);
    EXPECT_EQ(hexcli::requestedCycle(Texts{"0", "0", "0", "4294967296"}), 4294967296u);
    EXPECT_EQ(hexcli::requestedCycle(Texts{"0", "0", "0", "18446744073709551615"}),
              18446744073709551615u);
    // Each text fits by itself, but adding the 60 seconds overflows; a wrapped sum would give 59.
    EXPECT_EQ(hexcli::requestedCycle(Texts{"0", "0", "1", "18446744073709551615"}), std::nullopt);
    EXPECT_EQ(hexcli::requestedCycle(Texts{"0", "0", "0", "18446744073709551616"}), std::nullopt);
    // Here the multiplication overflows: one day fewer gives 18446744073709526400, which still
    // fits, and a wrapped product would give 61184.
    EXPECT_EQ(hexcli::requestedCycle(Texts{"213503982334602", "0", "0", "0"}), std::nullopt);
}

// Control characters, 0x7F included, become visible escapes, while the bytes of UTF-8 text pass
// through unchanged, so non-Latin file names stay readable in messages.
TEST(HexCommandLineTest, PrintableKeepsAMessageOnOneLine) {
    EXPECT_EQ(hexcli::printable("a\nb\tc\rd\x01\x7F"), "a\\nb\\tc\\rd\\x01\\x7F");
    EXPECT_EQ(hexcli::printable("\xD0\xB4\xD0\xBD\xD0\xB8"), "\xD0\xB4\xD0\xBD\xD0\xB8");
}

}  // namespace
