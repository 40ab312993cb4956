#include "cli/HexCommands.h"

#include <limits>
#include <optional>

#include "cli/ConfigRecord.h"
#include "cli/IntelHex.h"
#include "cli/LineInput.h"
#include "os/FileReplacement.h"
#include "os/TerminalText.h"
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
int fail(Output& err, const std::string& message) {
    err << programName << ": " << message << '\n';
    return exitFailure;
}

int failAt(Output& err, const std::string& file, std::size_t lineNumber,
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
void warnAboutLongCycle(const Invocation& invocation, Output& err) {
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

int runLines(const Invocation& invocation, const std::string& codeset, Output& out, Output& err) {
    HeadlessConfigurator configurator;
    compute(configurator, invocation);
    warnAboutLongCycle(invocation, err);
    if (!invocation.output) {
        for (const TText& line : configurator.lines())
            out << os::terminalTextFromCp1251(line, codeset) << '\n';
        return exitSuccess;
    }
    const std::optional<std::string> bytes = configurator.savedBytes();
    if (!bytes) return fail(err, "the lines could not be saved");
    std::string problem;
    if (!os::replaceFile(*invocation.output, *bytes, problem)) return fail(err, printable(problem));
    return exitSuccess;
}

// Opens FILE of decode or patch ("-" is standard input, for decode); the name for
// messages, or the failure exit code.
std::optional<int> openInput(LineInput& input, const std::string& file, int standardInput,
                             std::string& name, Output& err) {
    if (file == "-") {
        name = "standard input";
        input.useDescriptor(standardInput);
        return std::nullopt;
    }
    name = file;
    std::string problem;
    if (!input.open(file, problem)) return fail(err, printable(problem));
    return std::nullopt;
}

// One line of a firmware file.
struct FirmwareLine {
    intelhex::Line line;
    std::string_view text;  // without its line end; valid until the next line is read
    std::string_view ending;
    configrecord::Locator::Verdict verdict = configrecord::Locator::Verdict::other;
};

// Reads FILE up to its end-of-file record, line by line, as Intel HEX, checking
// each line against the configuration record's range.
class FirmwareReader {
public:
    FirmwareReader(LineInput& input, std::string name) : input_(input), name_(std::move(name)) {}

    // True once the end-of-file record has been read.
    bool ended() const { return records_.ended(); }
    const configrecord::Locator& locator() const { return locator_; }

    // The next line; the failure exit code, after a message, when it cannot be
    // read, is too long or malformed, puts other data into the record's range, or
    // the input ends without an end-of-file record.
    std::optional<int> next(FirmwareLine& next, Output& err) {
        switch (input_.next(next.text, next.ending)) {
            case LineInput::Status::line:
                break;
            case LineInput::Status::end:
                return failAt(err, name_, 0,
                              "no end-of-file record (:00000001FF); the file is incomplete");
            case LineInput::Status::tooLong:
                return failAt(err, name_, records_.linesRead() + 1,
                              "the line is longer than " +
                                  std::to_string(intelhex::longestRecordLine) +
                                  " characters, the longest Intel HEX record");
            case LineInput::Status::utf16:
                return failAt(err, name_, 0,
                              "the file is UTF-16 text (\"Unicode\" in Notepad); save it as "
                              "UTF-8 or ANSI text");
            case LineInput::Status::failed:
                return readFailure(err);
        }
        if (const auto error = records_.read(next.text, next.line))
            return failAt(err, name_, error->lineNumber, error->message);
        next.verdict = locator_.add(next.line);
        if (next.verdict == configrecord::Locator::Verdict::overlap)
            return failAt(err, name_, locator_.error()->lineNumber, locator_.error()->message);
        return std::nullopt;
    }

    int readFailure(Output& err) const {
        return fail(err, "cannot read " + printable(name_) + ": " + input_.problem());
    }

private:
    LineInput& input_;
    std::string name_;
    intelhex::RecordReader records_;
    configrecord::Locator locator_;
};

int runDecode(const Invocation& invocation, int standardInput, Output& out, Output& err) {
    LineInput input(intelhex::longestRecordLine);
    std::string name;
    if (const auto failed = openInput(input, invocation.file, standardInput, name, err))
        return *failed;
    // Only the record is kept; the lines after the end-of-file record are not read.
    FirmwareReader reader(input, name);
    while (!reader.ended()) {
        FirmwareLine line;
        if (const auto failed = reader.next(line, err)) return *failed;
    }
    const std::optional<intelhex::Line>& line = reader.locator().record();
    if (!line)
        return failAt(err, name, 0, "no 16-byte data record at 0x4200, the configuration record");
    std::string problem;
    const auto settings = configrecord::decode(line->record->data, problem);
    if (!settings) return failAt(err, name, line->number, problem);
    out << "days " << settings->days << '\n'
        << "hours " << settings->hours << '\n'
        << "minutes " << settings->minutes << '\n'
        << "seconds " << settings->seconds << '\n'
        << "correction " << settings->correction << '\n';
    return exitSuccess;
}

// Whether `line` is a data record whose bytes start above the configuration record.
bool dataAboveTheRecord(const intelhex::Line& line) {
    if (!line.record || line.record->type != intelhex::typeData || line.record->data.empty())
        return false;
    return intelhex::dataRanges(*line.record, line.context).front().first > configrecord::address;
}

// Copies the firmware to `output` line by line, the record at 0x4200 replaced by
// `record`; a firmware without one gets it where it keeps the data in address
// order: before the first data record above it, or before the end-of-file record
// when there is none. The line is put in the zero base, so ahead of the extended
// address records that lead to that data record. The failure exit code when the
// firmware is refused or cannot be read or written.
std::optional<int> patchLines(LineInput& input, const std::string& name, const std::string& record,
                              os::FileReplacement& output, Output& err) {
    std::string problem;
    auto put = [&](std::string_view bytes) { return output.write(bytes, problem); };
    FirmwareReader reader(input, name);
    // Where the record goes, and the line end it gets: the start of the last line
    // seen in the zero base, fixed at the first data record above the record.
    struct Place {
        std::uint64_t offset = 0;
        std::string ending;
    };
    Place latest;
    std::optional<Place> insertion;
    bool written = true;
    std::string previousEnding;
    for (bool first = true; written && !reader.ended(); first = false) {
        FirmwareLine next;
        if (const auto failed = reader.next(next, err)) return failed;
        const std::uint32_t base = next.line.context.base;
        // A byte-order mark stays where it was, before the first line.
        if (first && input.byteOrderMark()) written = put("\xEF\xBB\xBF");
        if (!insertion && !reader.locator().record()) {
            if (base == 0) latest = {output.size(), std::string(next.ending)};
            if (dataAboveTheRecord(next.line)) insertion = latest;
        }
        if (next.verdict == configrecord::Locator::Verdict::record) {
            if (base != 0)
                return failAt(err, name, next.line.number,
                              "the record for 0x4200 is addressed through the base 0x" +
                                  hex(base, 8) +
                                  " of an extended address record; only a record in the zero "
                                  "base is replaced");
            written = written && put(record) && put(next.ending);
        } else if (reader.ended() && !reader.locator().record()) {
            if (!insertion) {
                if (base != 0)
                    return failAt(err, name, next.line.number,
                                  "an extended address record sets the base 0x" + hex(base, 8) +
                                      " before the end-of-file record, so a record for 0x4200 "
                                      "cannot be inserted there");
                // The new line ends as the end-of-file line ends, else as the line before it.
                insertion = latest;
                if (insertion->ending.empty()) insertion->ending = previousEnding;
            }
            if (insertion->ending.empty()) insertion->ending = "\r\n";
            written = written &&
                      output.insert(insertion->offset, record + insertion->ending, problem) &&
                      put(next.text) && put(next.ending);
        } else {
            written = written && put(next.text) && put(next.ending);
        }
        previousEnding = next.ending;
    }
    // What follows the end-of-file record is copied as it is.
    for (std::string_view piece; written;) {
        const LineInput::Status status = input.rest(piece);
        if (status == LineInput::Status::end) return std::nullopt;
        if (status == LineInput::Status::failed) return reader.readFailure(err);
        written = put(piece);
    }
    return fail(err, printable(problem));
}

int runPatch(const Invocation& invocation, Output& err) {
    HeadlessConfigurator configurator;
    compute(configurator, invocation);
    if (!configRecordOf(configurator.lines()))
        return fail(err, "the computed configuration record is not a 16-byte record at 0x4200");
    const std::string record = configurator.lines()[1].str();

    LineInput input(intelhex::longestRecordLine);
    std::string name;
    if (const auto failed = openInput(input, invocation.file, -1, name, err)) return *failed;
    // The temporary file exists while the firmware is read, so a slow or endless
    // input never has to fit in memory; a refused firmware leaves no file behind.
    os::FileReplacement output;
    std::string problem;
    if (!output.open(invocation.output.value_or(invocation.file), problem))
        return fail(err, printable(problem));
    if (const auto failed = patchLines(input, name, record, output, err)) return *failed;
    // Windows renames nothing over a file that is still open.
    input.close();
    if (!output.commit(problem)) return fail(err, printable(problem));
    warnAboutLongCycle(invocation, err);
    return exitSuccess;
}

}  // namespace

int runInvocation(const Invocation& invocation, const std::string& codeset, int standardInput,
                  Output& out, Output& err) {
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
            return runDecode(invocation, standardInput, out, err);
        case Command::patch:
            return runPatch(invocation, err);
        case Command::none:
            break;
    }
    err << programName << ": no command given\n";
    return exitUsage;
}

int runCommandLine(const std::vector<std::string>& arguments, const std::string& codeset,
                   int standardInput, Output& out, Output& err) {
    const ParsedCommandLine parsed = parseCommandLine(arguments);
    if (parsed.error) {
        err << programName << ": " << parsed.error.value() << '\n';
        return exitUsage;
    }
    return runInvocation(parsed.invocation, codeset, standardInput, out, err);
}

}  // namespace hexcli
