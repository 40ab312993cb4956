#include "cli/HexCommands.h"

#include <istream>
#include <iterator>
#include <limits>

#include "cli/ConfigRecord.h"
#include "cli/FileReplace.h"
#include "cli/IntelHex.h"
#include "cli/TerminalText.h"
#include "runtime/Share.h"
#include "scheme/HeadlessConfigurator.h"

namespace hexcli {

namespace {

constexpr std::uint32_t unitSeconds[durationCount] = {86400, 3600, 60, 1};

std::string describe(const configrecord::Settings& settings) {
    return std::to_string(settings.days) + " days " + std::to_string(settings.hours) + " hours " +
           std::to_string(settings.minutes) + " minutes " + std::to_string(settings.seconds) +
           " seconds";
}

std::string hex(std::uint32_t value, int digits) {
    static const char table[] = "0123456789ABCDEF";
    std::string text(static_cast<std::size_t>(digits), '0');
    for (int i = digits - 1; i >= 0; --i, value >>= 4)
        text[static_cast<std::size_t>(i)] = table[value & 0xFu];
    return text;
}

// Reports one problem and gives the failure exit code.
int fail(std::ostream& err, const std::string& message) {
    err << programName << ": " << message << '\n';
    return exitFailure;
}

int failAt(std::ostream& err, const std::string& file, std::size_t lineNumber,
           const std::string& message) {
    std::string where = printable(file);
    if (lineNumber != 0) where += ":" + std::to_string(lineNumber);
    return fail(err, where + ": " + message);
}

// The configurator's scheme with the fields holding the invocation's values, after
// one recomputation: the fields hand on their values as numbers, as the window's
// fields do, so "007" days are 7 and "4294967296" days are 0.
void compute(HeadlessConfigurator& configurator, const Invocation& invocation) {
    configurator.setDays(integerToText(invocation.durations[0]));
    configurator.setHours(integerToText(invocation.durations[1]));
    configurator.setMinutes(integerToText(invocation.durations[2]));
    configurator.setSeconds(integerToText(invocation.durations[3]));
    configurator.setCorrection(integerToText(invocation.correction));
    configurator.recompute();
}

// The scheme keeps only 32 bits of the cycle, as the timer does; the window says
// nothing about a longer cycle, the command line warns.
void warnAboutLongCycle(const Invocation& invocation, std::ostream& err) {
    const auto requested = requestedCycle(invocation.durationTexts);
    if (requested && *requested <= std::numeric_limits<std::uint32_t>::max()) return;
    std::uint32_t held = 0;  // wraps modulo 2^32 like the scheme's 32-bit result
    for (std::size_t place = 0; place < durationCount; ++place)
        held += static_cast<std::uint32_t>(invocation.durations[place]) * unitSeconds[place];
    err << programName << ": warning: a cycle of "
        << (requested ? std::to_string(*requested) : std::string("more than 2^64"))
        << " seconds does not fit the timer's 4294967295; the record holds "
        << describe(configrecord::splitCycle(held, 0)) << '\n';
}

// The configurator's data record line, checked to be what the patch needs.
std::optional<intelhex::Record> configRecordOf(const std::vector<TText>& lines) {
    if (lines.size() != 3) return std::nullopt;
    std::string problem;
    auto record = intelhex::parseRecord(lines[1], problem);
    if (!record || record->type != intelhex::typeData || record->offset != configrecord::address ||
        record->data.size() != configrecord::length)
        return std::nullopt;
    return record;
}

int runLines(const Invocation& invocation, const std::string& codeset, std::ostream& out,
             std::ostream& err) {
    HeadlessConfigurator configurator;
    compute(configurator, invocation);
    warnAboutLongCycle(invocation, err);
    if (!invocation.output) {
        for (const TText& line : configurator.lines())
            out << terminalTextFromCp1251(line, codeset) << '\n';
        return exitSuccess;
    }
    const std::optional<std::string> bytes = configurator.savedBytes();
    if (!bytes) return fail(err, "the lines could not be saved");
    std::string problem;
    if (!replaceFile(*invocation.output, *bytes, problem)) return fail(err, printable(problem));
    return exitSuccess;
}

int runDecode(const Invocation& invocation, std::istream& in, std::ostream& out,
              std::ostream& err) {
    std::string content;
    std::string name = invocation.file;
    if (name == "-") {
        name = "standard input";
        content.assign(std::istreambuf_iterator<char>(in), {});
        if (in.bad()) return fail(err, "cannot read standard input");
    } else {
        std::string problem;
        if (!readFile(invocation.file, content, problem)) return fail(err, printable(problem));
    }
    const intelhex::ParseResult parsed = intelhex::parseFile(content);
    if (parsed.error) return failAt(err, name, parsed.error->lineNumber, parsed.error->message);
    const configrecord::Location location = configrecord::locate(parsed.file);
    if (location.error)
        return failAt(err, name, location.error->lineNumber, location.error->message);
    if (!location.line)
        return failAt(err, name, 0, "no 16-byte data record at 0x4200, the configuration record");
    const intelhex::Line& line = parsed.file.lines[*location.line];
    std::string problem;
    const auto settings = configrecord::decode(line.record->data, problem);
    if (!settings) return failAt(err, name, line.number, problem);
    out << "days " << settings->days << '\n'
        << "hours " << settings->hours << '\n'
        << "minutes " << settings->minutes << '\n'
        << "seconds " << settings->seconds << '\n'
        << "correction " << settings->correction << '\n';
    return exitSuccess;
}

int runPatch(const Invocation& invocation, std::ostream& err) {
    const std::string& name = invocation.file;
    std::string content;
    std::string problem;
    if (!readFile(name, content, problem)) return fail(err, printable(problem));
    const intelhex::ParseResult parsed = intelhex::parseFile(content);
    if (parsed.error) return failAt(err, name, parsed.error->lineNumber, parsed.error->message);
    const intelhex::File& file = parsed.file;
    if (!file.endOfFile)
        return failAt(err, name, 0, "no end-of-file record (:00000001FF); the file is incomplete");
    const configrecord::Location location = configrecord::locate(file);
    if (location.error)
        return failAt(err, name, location.error->lineNumber, location.error->message);

    HeadlessConfigurator configurator;
    compute(configurator, invocation);
    if (!configRecordOf(configurator.lines()))
        return fail(err, "the computed configuration record is not a 16-byte record at 0x4200");
    warnAboutLongCycle(invocation, err);
    const std::string record = configurator.lines()[1].str();

    std::string patched;
    if (location.line) {
        const intelhex::Line& old = file.lines[*location.line];
        if (old.context.base != 0)
            return failAt(err, name, old.number,
                          "the record for 0x4200 is addressed through the base 0x" +
                              hex(old.context.base, 8) +
                              " of an extended address record; only a record in the zero "
                              "base is replaced");
        patched = content.substr(0, old.begin) + record +
                  std::string(intelhex::lineEnd(content, old)) + content.substr(old.end);
    } else {
        const intelhex::Line& end = file.lines[*file.endOfFile];
        if (end.context.base != 0)
            return failAt(err, name, end.number,
                          "an extended address record sets the base 0x" + hex(end.context.base, 8) +
                              " before the end-of-file record, so a record for 0x4200 cannot "
                              "be inserted there");
        // The new line ends as the end-of-file line ends, else as the line before it.
        std::string_view ending = intelhex::lineEnd(content, end);
        if (ending.empty() && *file.endOfFile > 0)
            ending = intelhex::lineEnd(content, file.lines[*file.endOfFile - 1]);
        if (ending.empty()) ending = "\r\n";
        patched =
            content.substr(0, end.begin) + record + std::string(ending) + content.substr(end.begin);
    }
    if (!replaceFile(invocation.output.value_or(name), patched, problem))
        return fail(err, printable(problem));
    return exitSuccess;
}

}  // namespace

int runInvocation(const Invocation& invocation, const std::string& codeset, std::istream& in,
                  std::ostream& out, std::ostream& err) {
    if (invocation.version) {
        out << versionText();
        return exitSuccess;
    }
    if (invocation.help) {
        out << helpText(invocation.command);
        return exitSuccess;
    }
    switch (invocation.command) {
        case Command::lines:
            return runLines(invocation, codeset, out, err);
        case Command::decode:
            return runDecode(invocation, in, out, err);
        case Command::patch:
            return runPatch(invocation, err);
        case Command::none:
            break;
    }
    err << programName << ": no command given\n";
    return exitUsage;
}

int runCommandLine(const std::vector<std::string>& arguments, const std::string& codeset,
                   std::istream& in, std::ostream& out, std::ostream& err) {
    const ParsedCommandLine parsed = parseCommandLine(arguments);
    if (parsed.error) {
        err << programName << ": " << parsed.error.value() << '\n';
        return exitUsage;
    }
    return runInvocation(parsed.invocation, codeset, in, out, err);
}

}  // namespace hexcli
