/*
 * Turns the command line into an Invocation or one error text, and builds the help and version
 * texts. parseCommandLine takes the command from the first argument, looks each option up in
 * optionNames and passes its value through takeValue to the check for that field; the first error
 * ends the parsing. takeValue also keeps the durations as typed, from which requestedCycle can
 * work out the full length in 64 bits. Text from the user goes through printable before it enters
 * a message.
 */
#include "cli/HexCommandLine.h"

#include "elements/logic/EditValueCheck.h"
#include "os/FileReplacement.h"

#ifndef CYCLE_TIMER_VERSION
// Used when the build defines no version; versionText prints it.
#define CYCLE_TIMER_VERSION "unknown"
#endif

namespace hexcli {

namespace {

// Indexed by the value of Command, so the order here must follow that enum. The empty name stands
// for Command::none.
const char* const commandNames[] = {"", "lines", "decode", "patch"};

const char* nameOf(Command command) { return commandNames[static_cast<int>(command)]; }

// For lines the hint ends in "lines --help')"; for Command::none the command's name is left out.
std::string tryHelp(Command command) {
    std::string help = std::string("(try '") + programName + " ";
    if (command != Command::none) help += std::string(nameOf(command)) + " ";
    return help + "--help')";
}

// Going through printable keeps a line break or escape character in an argument from breaking up
// the message.
std::string quoted(std::string_view value) { return "'" + printable(value) + "'"; }

// The options every command knows, and what each takes.
enum class Option { help, days, hours, minutes, seconds, correction, output };

// Ties the spelling of an option to its enumerator. A new option needs an entry in the table below
// and a case in takeValue.
struct OptionName {
    const char* name;
    Option option;
};

// Compared with the whole name before any "=", so a shortened form such as "--day" is not
// recognised.
const OptionName optionNames[] = {
    {"--help", Option::help},       {"--days", Option::days},
    {"--hours", Option::hours},     {"--minutes", Option::minutes},
    {"--seconds", Option::seconds}, {"--correction", Option::correction},
    {"--output", Option::output},
};

// A known option that the command does not take gets the same "unknown option" message as a
// misspelt one.
bool commandTakes(Command command, Option option) {
    if (option == Option::help) return true;
    return command == Command::lines || command == Command::patch;  // decode has only --help
}

// Returns the error text, or nothing on success; result is written only on success, so a refused
// value leaves the old one. Empty text is tested first to get a message of its own.
std::optional<std::string> checkDuration(std::string_view name, const std::string& value,
                                         std::int32_t& result) {
    if (value.empty()) return "the value of " + std::string(name) + " is empty";
    const auto checked = checkUnsigned(foldAsciiLower(value));
    if (!checked)
        return "invalid value " + quoted(value) + " for " + std::string(name) +
               ": the field takes only the digits 0-9";
    result = *checked;
    return std::nullopt;
}

std::optional<std::string> checkCorrection(const std::string& value, std::int32_t& result) {
    if (value.empty()) return std::string("the value of --correction is empty");
    // The length limit also bounds the number: "-99" and "999" fit, while "-100" and "1000" have
    // four characters and are refused here.
    if (value.size() > 3)
        return "invalid value " + quoted(value) +
               " for --correction: the field holds at most 3 characters";
    // Lower case makes "0XF" and "0xF" the same text for the check.
    const auto checked = checkInteger(foldAsciiLower(value));
    if (!checked)
        return "invalid value " + quoted(value) +
               " for --correction: expected a whole number such as -5, +12, 999, $FF or 0xF";
    result = *checked;
    return std::nullopt;
}

// Takes one value into the invocation; the error text when the field would refuse it.
std::optional<std::string> takeValue(Invocation& invocation, Option option, std::string_view name,
                                     const std::string& value) {
    switch (option) {
        case Option::days:
        case Option::hours:
        case Option::minutes:
        case Option::seconds: {
            // The four duration options must stay next to each other in Option, in the order of
            // unitSeconds in requestedCycle: minutes is 3, days is 1, so minutes go to place 2.
            const auto place =
                static_cast<std::size_t>(option) - static_cast<std::size_t>(Option::days);
            const auto error = checkDuration(name, value, invocation.durations[place]);
            // Text and number change together, and only for an accepted value. When an option is
            // repeated, the last value stays.
            if (!error) invocation.durationTexts[place] = value;
            return error;
        }
        case Option::correction:
            return checkCorrection(value, invocation.correction);
        case Option::output:
            if (value.empty()) return std::string("the value of --output is empty");
            invocation.output = value;
            return std::nullopt;
        // parseCommandLine answers --help before it takes a value; the case is here so that the
        // switch names every option.
        case Option::help:
            break;
    }
    return std::nullopt;
}

}  // namespace

// Makes text fit for one line of a message: control characters become escapes, so the byte 0x1B is
// shown as \x1B. Bytes from 0x80 up pass unchanged, which keeps UTF-8 text readable. A backslash
// is not doubled, so the result cannot be turned back with certainty.
std::string printable(std::string_view text) {
    static const char digits[] = "0123456789ABCDEF";
    std::string shown;
    for (const char c : text) {
        // A plain char may be negative; without the cast a byte from 0x80 up could pass for a
        // control character and index the table below its start.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\n')
            shown += "\\n";
        else if (c == '\t')
            shown += "\\t";
        else if (c == '\r')
            shown += "\\r";
        else if (byte < 0x20 || byte == 0x7F)
            shown += std::string("\\x") + digits[byte >> 4] + digits[byte & 0xF];
        else
            shown += c;
    }
    return shown;
}

// The cycle in seconds before any cut to 32 bits: 49711 days give 4295030400, more than the
// timer's 4294967295, so a caller can tell that the cycle wraps. An empty text counts as 0.
// Nothing is returned for a character other than a digit or for a sum beyond 64 bits.
std::optional<std::uint64_t> requestedCycle(const std::array<std::string, durationCount>& texts) {
    // In the order of the duration options: days, hours, minutes, seconds. The texts "1", "2", ""
    // and "5" give 86400 + 7200 + 0 + 5 = 93605.
    static const std::uint64_t unitSeconds[durationCount] = {86400, 3600, 60, 1};
    std::uint64_t total = 0;
    for (std::size_t place = 0; place < durationCount; ++place) {
        std::uint64_t value = 0;
        for (const char c : texts[place]) {
            if (c < '0' || c > '9') return std::nullopt;
            // The built-ins return true on overflow. For "12" the value goes 1, then 1 * 10 + 2 =
            // 12.
            if (__builtin_mul_overflow(value, 10u, &value) ||
                __builtin_add_overflow(value, static_cast<unsigned>(c - '0'), &value))
                return std::nullopt;
        }
        if (__builtin_mul_overflow(value, unitSeconds[place], &value) ||
            __builtin_add_overflow(total, value, &total))
            return std::nullopt;
    }
    return total;
}

// On an error the invocation keeps whatever was taken before it, so error has to be looked at
// first. After --help or --version the rest of the command line is not checked.
ParsedCommandLine parseCommandLine(const std::vector<std::string>& arguments) {
    ParsedCommandLine parsed;
    Invocation& invocation = parsed.invocation;
    // Lets each check below end the parsing in one statement; the result returned is a copy of
    // parsed with the message in it.
    auto fail = [&](std::string message) {
        parsed.error = std::move(message);
        return parsed;
    };

    if (arguments.empty()) return fail("no command given " + tryHelp(Command::none));
    const std::string& first = arguments[0];
    if (first == "--help") {
        invocation.help = true;
        return parsed;
    }
    // Known only as the first argument; after a command, --version is an unknown option.
    if (first == "--version") {
        invocation.version = true;
        return parsed;
    }
    // Command::none is left out because its empty name would match an empty argument, which now
    // ends as an unknown command.
    for (const Command command : {Command::lines, Command::decode, Command::patch})
        if (first == nameOf(command)) invocation.command = command;
    if (invocation.command == Command::none) {
        if (first.starts_with("-"))
            return fail("unknown option " + quoted(first) + " " + tryHelp(Command::none));
        return fail("unknown command " + quoted(first) + " " + tryHelp(Command::none));
    }
    const Command command = invocation.command;

    std::vector<std::string> positional;
    bool optionsEnded = false;
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // A single "-" is an operand, the usual name for standard input, and after "--" even an
        // argument such as "--days" is one.
        if (optionsEnded || argument == "-" || !argument.starts_with("-")) {
            positional.push_back(argument);
            continue;
        }
        if (argument == "--") {
            optionsEnded = true;
            continue;
        }
        // Without "=" the position is npos and the substring is the whole argument. "--days=1"
        // splits at 6 into "--days" and "1".
        const std::size_t equals = argument.find('=');
        const std::string name = argument.substr(0, equals);
        const OptionName* known = nullptr;
        for (const OptionName& candidate : optionNames)
            if (name == candidate.name) known = &candidate;
        if (!known || !commandTakes(command, known->option))
            return fail("unknown option " + quoted(name) + " for " + nameOf(command) + " " +
                        tryHelp(command));
        // Help ends the parsing at once, so a missing file or a wrong option after it is not
        // reported, but an error before it is.
        if (known->option == Option::help) {
            if (equals != std::string::npos)
                return fail("option '--help' takes no value " + tryHelp(command));
            invocation.help = true;
            return parsed;
        }
        std::string value;
        if (equals != std::string::npos) {
            // Only the first "=" separates, so "--output=a=b" names the file "a=b". "--output="
            // gives an empty value, which takeValue refuses.
            value = argument.substr(equals + 1);
        } else if (i + 1 < arguments.size()) {
            // Stepping i keeps the loop from reading the value again as an argument of its own;
            // "--correction -5" depends on this.
            value = arguments[++i];  // taken as it is, also when it begins with "-"
        } else {
            return fail("option " + quoted(name) + " needs a value " + tryHelp(command));
        }
        // The message goes out without the hint to try --help, since the option was right and only
        // its value was not.
        if (auto error = takeValue(invocation, known->option, name, value)) return fail(*error);
    }

    // lines computes from its options alone and takes no operand; decode and patch need exactly
    // one.
    if (command == Command::lines) {
        if (!positional.empty())
            return fail("unexpected argument " + quoted(positional[0]) + " " + tryHelp(command));
        return parsed;
    }
    const char* what = command == Command::decode ? "FILE" : "FIRMWARE";
    if (positional.empty())
        return fail(std::string(nameOf(command)) + " needs a " + what + " " + tryHelp(command));
    // Names the second operand, the first one too many.
    if (positional.size() > 1)
        return fail("unexpected argument " + quoted(positional[1]) + " " + tryHelp(command));
    // Without --output the patched file replaces the firmware file, which standard input could not
    // be. Putting "--" before the "-" makes no difference here.
    if (command == Command::patch && positional[0] == "-")
        return fail("patch needs a firmware file, not standard input " + tryHelp(command));
    invocation.file = positional[0];
    return parsed;
}

std::string versionText() {
    return std::string(programName) + " " + CYCLE_TIMER_VERSION +
           "\n"
           "The command-line companion of the cycle timer configurator.\n";
}

// Puts the text for one command together from shared pieces, so that limits and exit codes read
// the same wherever they appear. The pieces are static: they are built on the first call, which is
// also the one time the device name is asked for.
std::string helpText(Command command) {
    // Where the system has no device name for standard output (Windows, where
    // "/dev/stdout" is a file name like any other), "-" alone.
    static const std::string device(os::standardOutputDeviceName());
    // Stands as whole lines of its own after the --output line, so it brings its indentation and
    // ends with a line break.
    static const std::string standardOutputLines =
        device.empty() ? "                           '-' writes them to standard output as they\n"
                         "                           would be saved\n"
                       : "                           '-' or " + device +
                             " writes them to standard\n"
                             "                           output as they would be saved\n";
    // Goes into the middle of a sentence in the patch text, so it ends without a line break and ";
    // without it" follows directly.
    static const std::string standardOutputPatch =
        device.empty() ? "('-' is standard\n"
                         "                           output)"
                       : "('-' or " + device +
                             " is\n"
                             "                           standard output)";
    // Shared by lines and patch, the two commands for which commandTakes allows these options. The
    // limits stated are those of checkCorrection and must change with it.
    static const std::string valueOptions =
        "The values are checked as the configurator's fields check them; an omitted\n"
        "value is 0, as every field starts at 0.\n"
        "      --days=N           days of the cycle (digits 0-9)\n"
        "      --hours=N          hours of the cycle (digits 0-9)\n"
        "      --minutes=N        minutes of the cycle (digits 0-9)\n"
        "      --seconds=N        seconds of the cycle (digits 0-9)\n"
        "      --correction=C     clock correction, at most 3 characters: a whole\n"
        "                           number with an optional sign (-99 to 999), or\n"
        "                           hexadecimal after $ or 0x ($FF, 0xF)\n";
    // 49710 * 86400 + 6 * 3600 + 28 * 60 + 15 = 4294967295, the largest 32-bit value.
    static const std::string cycleNote =
        "Hours, minutes and seconds may go beyond 23, 59 and 59. The timer holds at\n"
        "most 4294967295 seconds (49710 days 6 hours 28 minutes 15 seconds); a longer\n"
        "cycle wraps around, as in the configurator, and a warning says so.\n";
    static const std::string exitStatus =
        "Exit status: 0 on success, 1 when a file cannot be read, used or written,\n"
        "2 when the command line is wrong.\n";
    // A std::string, so that the + between the pieces below joins text; two plain literals could
    // not be added.
    const std::string name = programName;
    switch (command) {
        case Command::none:
            return "Usage: " + name +
                   " COMMAND [OPTION]... [FILE]\n"
                   "Compute, read back and patch the configuration record of the cycle\n"
                   "timer: the 16-byte Intel HEX data record at 0x4200 that holds the\n"
                   "timer's EEPROM bytes, computed exactly as the configurator computes it.\n"
                   "\n"
                   "Commands:\n"
                   "  lines     print or save the lines for the firmware file\n"
                   "  decode    show the cycle and correction that a file holds\n"
                   "  patch     put a new configuration record into a firmware file\n"
                   "\n"
                   "      --help     display this help and exit\n"
                   "      --version  output version information and exit\n"
                   "\n"
                   "Run '" +
                   name + " COMMAND --help' for the options of a command.\n\n" + exitStatus;
        case Command::lines:
            return "Usage: " + name +
                   " lines [OPTION]...\n"
                   "Compute the three lines for the timer's firmware file from the cycle\n"
                   "length and the clock correction: the header, the data record at 0x4200\n"
                   "and the end-of-file record. Without --output they are printed in the\n"
                   "terminal's encoding with plain line ends; with --output they are saved\n"
                   "byte for byte as the configurator saves them (code page 1251, CR LF\n"
                   "after each line).\n"
                   "\n" +
                   valueOptions +
                   "      --output=FILE      save the lines to FILE instead of printing them;\n" +
                   standardOutputLines +
                   "      --help             display this help and exit\n"
                   "\n" +
                   cycleNote +
                   "\n"
                   "Example:\n"
                   "  " +
                   name + " lines --days 1 --correction -5 --output Config_EEPROM_rori.txt\n\n" +
                   exitStatus;
        // The 521 characters are the colon and two hex digits for each of 260 bytes: the count,
        // two of address, the type, up to 255 of data and the checksum.
        case Command::decode:
            return "Usage: " + name +
                   " decode FILE\n"
                   "Read the configuration record at 0x4200 from FILE, a file saved by the\n"
                   "configurator or by 'lines --output', or a whole firmware file in Intel\n"
                   "HEX, and print the days, hours, minutes, seconds and correction that\n"
                   "produce it, the cycle split into the largest units, one value a line:\n"
                   "  days 1\n"
                   "  hours 0\n"
                   "  minutes 0\n"
                   "  seconds 0\n"
                   "  correction -5\n"
                   "With FILE '-', read standard input.\n"
                   "\n"
                   "Lines that do not start with ':' (such as the header of a saved file) are\n"
                   "skipped; every record up to the end-of-file record must be well formed,\n"
                   "with a correct checksum, and the end-of-file record must be there. No\n"
                   "line may be longer than 521 characters, the longest record. The record\n"
                   "must have the configurator's layout, and no other data may overlap\n"
                   "0x4200-0x420F. A UTF-8 byte-order mark at the start is ignored; a file\n"
                   "saved as UTF-16 text (\"Unicode\" in Notepad) is refused with a message\n"
                   "saying so: save it as UTF-8 or ANSI text.\n"
                   "\n"
                   "      --help             display this help and exit\n"
                   "\n" +
                   exitStatus;
        case Command::patch:
            return "Usage: " + name +
                   " patch FIRMWARE [OPTION]...\n"
                   "Put the configuration record for the given cycle and correction into the\n"
                   "Intel HEX file FIRMWARE: its 16-byte data record at 0x4200 is replaced,\n"
                   "or, when it has none, the record is inserted where the data stay in\n"
                   "address order: before the first data record above 0x4200 (ahead of the\n"
                   "extended address records that lead to it), else before the end-of-file\n"
                   "record. Every other line is kept byte for byte, with the file's own line\n"
                   "ends.\n"
                   "\n"
                   "The file is refused and left as it was when a record is malformed or has\n"
                   "a bad checksum, when a line is longer than 521 characters, when it has\n"
                   "no end-of-file record, when other data overlaps 0x4200-0x420F, when the\n"
                   "record would be addressed through a non-zero extended segment or linear\n"
                   "base, or when it is UTF-16 text (\"Unicode\" in Notepad; save it as UTF-8\n"
                   "or ANSI text). A UTF-8 byte-order mark at the start is kept.\n"
                   "\n" +
                   valueOptions + "      --output=OUT       write the patched file to OUT " +
                   standardOutputPatch +
                   "; without it FIRMWARE itself is\n"
                   "                           replaced, through a temporary file and a\n"
                   "                           rename, so a failure leaves it intact\n"
                   "      --help             display this help and exit\n"
                   "\n"
                   "Standard output, a pipe or a device gets the patched file only once it is\n"
                   "complete, and nothing when the patch fails: until then the file waits in\n"
                   "the system's temporary folder, in a temporary file that goes in any case.\n"
                   "\n" +
                   cycleNote + "\n" + exitStatus;
    }
    // Each case above returns, so this is reached only with a value that is no enumerator of
    // Command.
    return {};
}

}  // namespace hexcli
