// The program itself, run as a subprocess: the lines it prints and saves against
// the bytes the configurator's own string list saves, where --output writes (files,
// links, standard output, pipes, devices), decoding what it wrote, the patch of a
// firmware file of our own making checked with srecord's tools, the files it
// refuses (left untouched), endless or unreadable input, signals during a patch,
// and its answers to a wrong command line.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "scheme/HeadlessConfigurator.h"
#include "tests/cli/HexFixtures.h"
#include "tests/cli/RunProgram.h"

namespace {

namespace fs = std::filesystem;
using clitest::RunOptions;
using clitest::RunResult;
using namespace std::chrono_literals;

// Most tests here follow one path: the fixture makes two fresh folders, a test writes its input
// files, clitest starts the program as a child process, and exit code, output streams and the
// files left behind are compared with exact expectations. Expected records come from two sides, a
// HeadlessConfigurator driven inside the test and the program's own `lines` command, which the
// patch tests trust once the earlier tests have tied it to the configurator. The folder `dir` must
// hold nothing but what a test put there or the program left, because many tests compare its whole
// listing. The memory and failure tests feed firmware through a FIFO from a second thread, so
// there the order of opening, starting, reading and joining matters.
const std::string program = CYCLE_TIMER_HEX;
const std::string srecInfo = SREC_INFO;
const std::string srecCmp = SREC_CMP;

const std::string byteOrderMark = "\xEF\xBB\xBF";

// "Замените эти строки в файле прошивки Quorvel" in code page 1251 and in UTF-8.
const std::string headerCp1251 =
    "\xC7\xE0\xEC\xE5\xED\xE8\xF2\xE5 \xFD\xF2\xE8 \xF1\xF2\xF0\xEE\xEA\xE8 \xE2 "
    "\xF4\xE0\xE9\xEB\xE5 \xEF\xF0\xEE\xF8\xE8\xE2\xEA\xE8 Quorvel";
const std::string headerUtf8 =
    "\xD0\x97\xD0\xB0\xD0\xBC\xD0\xB5\xD0\xBD\xD0\xB8\xD1\x82\xD0\xB5 "
    "\xD1\x8D\xD1\x82\xD0\xB8 \xD1\x81\xD1\x82\xD1\x80\xD0\xBE\xD0\xBA\xD0\xB8 \xD0\xB2 "
    "\xD1\x84\xD0\xB0\xD0\xB9\xD0\xBB\xD0\xB5 "
    "\xD0\xBF\xD1\x80\xD0\xBE\xD1\x88\xD0\xB8\xD0\xB2\xD0\xBA\xD0\xB8 Quorvel";

// The five field texts, in the order days, hours, minutes, seconds, correction.
using FieldTexts = std::array<std::string, 5>;

// What the configurator's string list saves when its fields hold these values.
std::string windowBytes(const FieldTexts& fields) {
    // The setters come first, then recompute(), and savedBytes() last, so the bytes belong to
    // these fields. The check is an EXPECT, since an ASSERT cannot be used in a function that
    // returns a value; a failed save therefore reports itself and hands back an empty string.
    HeadlessConfigurator configurator;
    configurator.setDays(fields[0]);
    configurator.setHours(fields[1]);
    configurator.setMinutes(fields[2]);
    configurator.setSeconds(fields[3]);
    configurator.setCorrection(fields[4]);
    configurator.recompute();
    const auto bytes = configurator.savedBytes();
    EXPECT_TRUE(bytes.has_value());
    return bytes.value_or("");
}

// Ten arguments in the order of FieldTexts. Each value is an argument of its own, so a correction
// such as "-42" stands alone after --correction and has to be taken as its value, not as another
// option.
std::vector<std::string> optionsFor(const FieldTexts& fields) {
    return {"--days",  fields[0],   "--hours", fields[1],      "--minutes",
            fields[2], "--seconds", fields[3], "--correction", fields[4]};
}

// The data record line of saved or printed lines (the second line).
std::string recordLineOf(const std::string& text) {
    // The text must hold at least two line ends, as saved and printed lines do. For
    // "header\r\n:10...\r\n" the record starts at index 8, just after the first '\n'.
    const std::size_t start = text.find('\n') + 1;
    std::size_t end = text.find('\n', start);
    // Saved text ends its lines in CR LF and printed text in LF; dropping the '\r' gives the same
    // record for both, so the two forms can be compared.
    if (end > start && text[end - 1] == '\r') --end;
    return text.substr(start, end - start);
}

std::size_t lineCount(const std::string& text) {
    // Counts line ends, not lines: text after the last '\n' adds nothing. An error message without
    // its closing line end would therefore count as 0 and fail the one-line check.
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

// Gives each test a pair of new folders. `dir` is the one whose listing is checked, so helper
// files that must not appear there, such as the runner's own and some inputs, go into `scratch`.
class CycleTimerHexTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = makeFolder("cli-work-XXXXXX");
        scratch = makeFolder("cli-scratch-XXXXXX");
    }
    void TearDown() override {
        // With an error_code the removal reports a failure through it instead of throwing, so
        // clean-up cannot turn a finished test into a failed one.
        std::error_code ignored;
        fs::remove_all(dir, ignored);
        fs::remove_all(scratch, ignored);
    }

    static fs::path makeFolder(const char* name) {
        // mkdtemp needs a name ending in XXXXXX and replaces those letters in place, which is why
        // it gets the string's own writable buffer and why the same string is returned as the
        // path.
        std::string pattern = (fs::path(::testing::TempDir()) / name).string();
        EXPECT_NE(::mkdtemp(pattern.data()), nullptr);
        return pattern;
    }

    // The UTF-8 locale is the default; a test that depends on another one passes its own
    // environment.
    RunResult run(const std::vector<std::string>& arguments,
                  const std::vector<std::string>& environment = {"LC_ALL=C.UTF-8"}) {
        return clitest::runProgram(program, arguments, scratch, environment);
    }
    // For runs that need more than an environment: standard output appended to a file or connected
    // to a pipe, or another temporary folder.
    RunResult runWith(const std::vector<std::string>& arguments, const RunOptions& options) {
        return clitest::runProgram(program, arguments, scratch, options);
    }

    static std::string read(const fs::path& path) { return clitest::readWhole(path); }
    static void write(const fs::path& path, const std::string& content) {
        // The stream is a temporary, so it is flushed and closed at the end of this statement and
        // the program started next reads the full content. An existing file is truncated first.
        std::ofstream(path, std::ios::binary) << content;
    }
    std::vector<std::string> filesInDir() const {
        std::vector<std::string> names;
        // Lists names that begin with a dot too, so a hidden temporary file left behind shows up
        // in the comparisons.
        for (const auto& entry : fs::directory_iterator(dir))
            names.push_back(entry.path().filename().string());
        // A directory is walked in no particular order; sorting lets tests compare the result with
        // a fixed vector.
        std::sort(names.begin(), names.end());
        return names;
    }
    // Runs one of srecord's tools; its exit code.
    int srec(const std::string& tool, const std::vector<std::string>& arguments) {
        // The C locale keeps the tool's messages untranslated, which the search for "not in
        // strictly ascending order" in checkWithSrecord relies on.
        const RunResult result = clitest::runProgram(tool, arguments, scratch, {"LC_ALL=C"});
        lastSrecOutput = result.out + result.err;
        return result.exitCode;
    }
    // Both tools are needed together, so one empty path is enough to leave out the srecord checks.
    bool haveSrecord() const { return !srecInfo.empty() && !srecCmp.empty(); }

    fs::path dir;
    fs::path scratch;
    // Output and errors of the latest srec() call, replaced by the next one. The checks stream it
    // into their failure message, which is built after the call has returned.
    std::string lastSrecOutput;
};

// The one-line error contract of every failure.
void expectOneLineError(const RunResult& result, int exitCode) {
    // The tests pass 1 when a file or a device is the trouble and 2 when the command line is.
    // Standard output must stay empty in both cases, so a failed run cannot be taken for a result
    // by whatever reads it.
    EXPECT_EQ(result.exitCode, exitCode);
    EXPECT_EQ(lineCount(result.err), 1u) << result.err;
    EXPECT_EQ(result.err.rfind("cycle-timer-hex: ", 0), 0u) << result.err;
    EXPECT_EQ(result.out, "");
}

// ---------------------------------------------------------------------------
// lines

struct LinesCase {
    const char* name;
    FieldTexts given;   // on the command line
    FieldTexts fields;  // the values the window's fields hand on
};

// `given` and `fields` differ where the text is not plain decimal: "$ff" is handed on as 255,
// "0xF" as 15, "+7" as 7 and "007" as 7. The remaining rows pass through as they are, among them
// 3599 seconds and 61 minutes, which no one has to bring into range first.
const LinesCase linesCases[] = {
    {"all zero", {"0", "0", "0", "0", "0"}, {"0", "0", "0", "0", "0"}},
    {"one day", {"1", "0", "0", "0", "0"}, {"1", "0", "0", "0", "0"}},
    {"every field", {"3", "25", "61", "3599", "-42"}, {"3", "25", "61", "3599", "-42"}},
    {"the largest values", {"49710", "6", "28", "15", "999"}, {"49710", "6", "28", "15", "999"}},
    {"lowest correction", {"0", "0", "0", "1", "-99"}, {"0", "0", "0", "1", "-99"}},
    {"hex correction", {"0", "0", "0", "0", "$ff"}, {"0", "0", "0", "0", "255"}},
    {"0x correction", {"0", "0", "0", "0", "0xF"}, {"0", "0", "0", "0", "15"}},
    {"signed correction", {"0", "0", "0", "0", "+7"}, {"0", "0", "0", "0", "7"}},
    {"leading zeros", {"007", "0", "0", "0", "0"}, {"7", "0", "0", "0", "0"}},
    {"a cycle beyond 32 bits wraps", {"49711", "0", "0", "0", "0"}, {"49711", "0", "0", "0", "0"}},
    // The field's value of "4294967295" is -1 (32-bit wrap), not 4294967295.
    {"days wrap like the field's value",
     {"4294967295", "0", "0", "0", "0"},
     {"-1", "0", "0", "0", "0"}},
};

TEST_F(CycleTimerHexTest, LinesSavesExactlyTheBytesTheWindowSaves) {
    for (const LinesCase& c : linesCases) {
        SCOPED_TRACE(c.name);
        // The same file is written in each pass. Neighbouring rows give different records, so a
        // run that wrote nothing would leave the earlier row's bytes and fail the comparison.
        const fs::path output = dir / "Config_EEPROM_rori.txt";
        std::vector<std::string> arguments = {"lines"};
        for (const std::string& option : optionsFor(c.given)) arguments.push_back(option);
        arguments.insert(arguments.end(), {"--output", output.string()});
        const RunResult result = run(arguments);
        EXPECT_EQ(result.exitCode, 0) << result.err;
        EXPECT_EQ(result.out, "");
        // Compares raw bytes, which covers the header's code page, the CR LF ends and the checksum
        // along with the values.
        EXPECT_EQ(read(output), windowBytes(c.fields));
    }
}

TEST_F(CycleTimerHexTest, LinesOfTheKnownExamples) {
    const RunResult zero = run({"lines", "--output", (dir / "zero.txt").string()});
    ASSERT_EQ(zero.exitCode, 0) << zero.err;
    // Spelled out in full, so this check does not depend on the configurator. With all fields zero
    // the cycle bytes are 00 and the correction 0 is stored as 80 00. The record's bytes add up to
    // 0x1D1, and the two's complement of D1 is the checksum 2F.
    EXPECT_EQ(read(dir / "zero.txt"), headerCp1251 +
                                          "\r\n:104200000000000000000000000080000000FF002F\r\n"
                                          ":00000001FF\r\n");
    // Also covers the --name=value form of the options; the other test of saved lines passes the
    // values separately.
    const RunResult day = run({"lines", "--days=1", "--output=" + (dir / "day.txt").string()});
    ASSERT_EQ(day.exitCode, 0) << day.err;
    // One day is 86400 seconds, 0x00015180, and its bytes 00 01 51 80 stand at every other place
    // of the record, with zero bytes between them. The sum is 0x2A3, which gives the checksum 5D.
    EXPECT_EQ(read(dir / "day.txt"), headerCp1251 +
                                         "\r\n:104200000000010051008000000080000000FF005D\r\n"
                                         ":00000001FF\r\n");
}

TEST_F(CycleTimerHexTest, LinesPrintsInTheTerminalEncodingWithPlainLineEnds) {
    // Without --output the lines are meant for a terminal: the header in UTF-8 and LF ends, unlike
    // the code page 1251 and CR LF of the saved form.
    const std::string expected =
        headerUtf8 + "\n:104200000000010051008000000080000000FF005D\n:00000001FF\n";
    // The plain C locale names no UTF-8, yet the header has to come out as the same UTF-8 bytes.
    for (const char* locale : {"LC_ALL=C.UTF-8", "LC_ALL=C"}) {
        SCOPED_TRACE(locale);
        const RunResult result = run({"lines", "--days", "1"}, {locale});
        EXPECT_EQ(result.exitCode, 0) << result.err;
        EXPECT_EQ(result.out, expected);
        EXPECT_EQ(result.err, "");
    }
}

TEST_F(CycleTimerHexTest, ACycleBeyondThirtyTwoBitsIsWrittenAsTheWindowWritesItWithAWarning) {
    const RunResult result = run({"lines", "--days", "49711"});
    EXPECT_EQ(result.exitCode, 0);
    // 49711 days are 4295030400 seconds. Less 2^32 = 4294967296 that leaves 63104, or 0x0000F680,
    // so F6 and 80 are the cycle bytes that are not zero.
    EXPECT_EQ(recordLineOf(result.out), ":1042000000000000F6008000000080000000FF00B9");
    EXPECT_EQ(lineCount(result.err), 1u);
    EXPECT_NE(result.err.find("warning"), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("4295030400"), std::string::npos) << result.err;
    // The warning names the cycle the timer will really run: 63104 = 17 * 3600 + 31 * 60 + 44. The
    // full number of seconds, checked above, tells what was asked for.
    EXPECT_NE(result.err.find("0 days 17 hours 31 minutes 44 seconds"), std::string::npos)
        << result.err;

    // 49710 days, 6 hours, 28 minutes and 15 seconds make 4294967295 seconds, which is 2^32 - 1.
    // One second more would wrap to 0, so this is the exact edge at which no warning may appear.
    const RunResult longest =
        run({"lines", "--days", "49710", "--hours", "6", "--minutes", "28", "--seconds", "15"});
    EXPECT_EQ(longest.exitCode, 0);
    EXPECT_EQ(longest.err, "");  // the longest cycle the timer holds fits
}

TEST_F(CycleTimerHexTest, AFailedSaveIsAnErrorAndLeavesNoFile) {
    // The parent folder does not exist, so no file can be created at that place; the program must
    // not make the folder either.
    const RunResult missing = run({"lines", "--output", (dir / "missing" / "out.txt").string()});
    expectOneLineError(missing, 1);
    EXPECT_TRUE(filesInDir().empty());

    // /dev/full can be opened, but a write to it fails with "no space left". The error therefore
    // comes after a successful open, unlike the other two cases.
    const RunResult full = run({"lines", "--output", "/dev/full"});
    expectOneLineError(full, 1);

    const RunResult folder = run({"lines", "--output", dir.string()});
    expectOneLineError(folder, 1);
    EXPECT_TRUE(filesInDir().empty());
}

TEST_F(CycleTimerHexTest, SavingOverAnExistingFileReplacesItWhole) {
    const fs::path output = dir / "out.txt";
    // The saved lines are 104 bytes: a 44-character header, a 43-character record and an
    // 11-character end record, each with CR LF. Writing over 500 bytes without cutting the file
    // would leave 396 of the old ones behind.
    write(output, std::string(500, 'x'));  // longer than the lines
    // 0640 differs from the 0644 a new file gets under the common umask of 022, so a file that was
    // replaced without taking over the old permissions would show.
    ASSERT_EQ(::chmod(output.c_str(), 0640), 0);
    const RunResult result = run({"lines", "--output", output.string()});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(read(output), windowBytes({"0", "0", "0", "0", "0"}));
    EXPECT_EQ(fs::status(output).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    // The listing holds the output alone, so no temporary file may outlive a successful save.
    EXPECT_EQ(filesInDir(), std::vector<std::string>{"out.txt"});
}

TEST_F(CycleTimerHexTest, AWriteErrorOnStandardOutputIsAFailure) {
    // Standard input is empty and standard output is /dev/full. The write fails although the lines
    // were computed without trouble, so exit code 1 shows that the program checks its output
    // before it reports success.
    const RunResult result = clitest::runProgram(program, {"lines"}, scratch, {"LC_ALL=C.UTF-8"},
                                                 "/dev/null", "/dev/full");
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.err.find("write error"), std::string::npos) << result.err;
}

// A small firmware image: data below, around and above the configuration record,
// a second 64 KiB bank behind an extended linear address, the end-of-file record.
std::vector<std::string> firmwareLines(bool withConfig) {
    // The lines at 0x41F0 and 0x4210 touch the record's range 0x4200-0x420F from both sides
    // without entering it. The data at 0x4200 behind base 0x0001 lies at 0x14200, so a patch that
    // ignores the base would change the wrong line.
    std::vector<std::string> lines = {clitest::linearBase(0x0000),
                                      clitest::dataRecord(0x0000, 16, 0x00),
                                      clitest::dataRecord(0x0010, 16, 0x10),
                                      clitest::dataRecord(0x41F0, 16, 0x20),
                                      clitest::dataRecord(0x4210, 8, 0x40),
                                      clitest::linearBase(0x0001),
                                      clitest::dataRecord(0x4200, 16, 0x50),
                                      clitest::linearBase(0x0000),
                                      clitest::endOfFile};
    // The record goes in at index 4, between the data at 0x41F0 and 0x4210. The tests rely on this
    // position when they set expected[4], and a record inserted into the form without one must
    // land there too.
    if (withConfig) lines.insert(lines.begin() + 4, clitest::dataRecord(0x4200, 16, 0x30));
    return lines;
}

// ---------------------------------------------------------------------------
// where --output writes

// Names of standard output: written through the descriptor the shell opened, so
// ">> log.txt" appends and the file is not replaced. `link` makes the output a
// symbolic link to the name.
struct StandardOutputCase {
    const char* name;
    const char* output;
    // When true, --output gets the path of a symbolic link in the work folder that leads to
    // `output`, not the name itself.
    bool link;
};

// On Linux, opening one of the device names anew gives a descriptor that starts at offset 0
// without the shell's append mode. Written that way, the line already in the log would be
// overwritten, so each spelling has to be recognised, even behind a link.
const StandardOutputCase standardOutputs[] = {
    {"the device name", "/dev/stdout", false},
    {"a dash", "-", false},
    {"the descriptor's name", "/dev/fd/1", false},
    {"the descriptor under /proc", "/proc/self/fd/1", false},
    {"a link to the device name", "/dev/stdout", true},
};

TEST_F(CycleTimerHexTest, OutputToStandardOutputAppendsWhereTheShellAppends) {
    const std::string saved = windowBytes({"1", "0", "0", "0", "0"});
    for (const StandardOutputCase& c : standardOutputs) {
        SCOPED_TRACE(c.name);
        const fs::path log = dir / "log.txt";
        // Each pass starts from a log with this single line; its survival in front of the saved
        // bytes is what proves the append.
        write(log, "earlier line\n");
        std::string output = c.output;
        if (c.link) {
            fs::create_symlink(c.output, dir / "link");
            output = (dir / "link").string();
        }
        RunOptions options;
        options.stdoutPath = log.string();
        options.appendStdout = true;
        const RunResult result = runWith({"lines", "--days", "1", "--output", output}, options);
        EXPECT_EQ(result.exitCode, 0) << result.err;
        // The appended part is the saved form in code page 1251 with CR LF. Naming standard output
        // with --output selects that form, while leaving --output out prints the terminal form.
        EXPECT_EQ(read(log), "earlier line\n" + saved);
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(log)));
        fs::remove(log);
        // Removes the link itself and not what it leads to. Where no link was made the call finds
        // nothing and simply returns false, so the rows without a link need no test here.
        fs::remove(dir / "link");
    }
}

TEST_F(CycleTimerHexTest, OutputToAPipeGoesIntoThePipe) {
    const fs::path firmware = dir / "fw.hex";
    // Without the configuration record, so the patch has to insert one while it writes to the
    // pipe.
    const std::string original = clitest::joinLines(firmwareLines(false), "\r\n");
    write(firmware, original);
    for (const std::string output : {"/dev/stdout", "-"}) {
        SCOPED_TRACE(output);
        RunOptions options;
        options.pipeStdout = true;
        const RunResult lines = runWith({"lines", "--hours", "3", "--output", output}, options);
        EXPECT_EQ(lines.exitCode, 0) << lines.err;
        EXPECT_EQ(lines.err, "");
        // A pipe gets the same bytes as a saved file, code page and CR LF included.
        EXPECT_EQ(lines.out, windowBytes({"0", "3", "0", "0", "0"}));

        const RunResult patched =
            runWith({"patch", firmware.string(), "--hours", "3", "--output", output}, options);
        EXPECT_EQ(patched.exitCode, 0) << patched.err;
        std::vector<std::string> expected = firmwareLines(true);
        // The record was inserted at index 4 and is the same one that `lines` has just written for
        // 3 hours, so the two commands are checked against each other.
        expected[4] = recordLineOf(lines.out);
        EXPECT_EQ(patched.out, clitest::joinLines(expected, "\r\n"));
        // With --output given, the firmware file is input alone and keeps its bytes.
        EXPECT_EQ(read(firmware), original);
        EXPECT_EQ(filesInDir(), std::vector<std::string>{"fw.hex"});
    }
}

TEST_F(CycleTimerHexTest, OutputToAFifoOrADeviceIsWrittenDirectly) {
    const fs::path fifo = dir / "lines.fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Open at both ends here, so the program's open does not wait for a reader.
    const int reader = ::open(fifo.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    // The program's bytes stay in the FIFO after it ends, since this process still holds it open,
    // and 104 bytes are far below what a FIFO takes without a reader.
    const RunResult result = run({"lines", "--days", "2", "--output", fifo.string()});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    std::string received(4096, '\0');
    // The descriptor is non-blocking, so if the program wrote nothing this returns -1 instead of
    // waiting for ever; the resize below turns that into an empty string and the comparison
    // reports it.
    const ssize_t got = ::read(reader, received.data(), received.size());
    ::close(reader);
    received.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
    EXPECT_EQ(received, windowBytes({"2", "0", "0", "0", "0"}));
    // Writing a temporary file and renaming it over the name would turn the FIFO into a regular
    // file.
    EXPECT_TRUE(fs::is_fifo(fs::symlink_status(fifo)));
    EXPECT_EQ(filesInDir(), std::vector<std::string>{"lines.fifo"});

    const RunResult discarded = run({"lines", "--output", "/dev/null"});
    EXPECT_EQ(discarded.exitCode, 0) << discarded.err;
    // The device has to be written to and not replaced, which a process with enough rights could
    // otherwise do.
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
    const RunResult full = run({"lines", "--output", "/dev/full"});
    expectOneLineError(full, 1);
    // The message names the device as it was given on the command line.
    EXPECT_NE(full.err.find("cannot write /dev/full"), std::string::npos) << full.err;
}

// Symbolic links are followed to the file they name, whether it exists or not;
// the links stay links. `links` are made in order, each name to its target.
struct LinkCase {
    const char* name;
    // Each pair is the link's name in the work folder and the text stored in it. A link can be
    // made before its target exists, so a chain may be listed from its start.
    std::vector<std::pair<std::string, std::string>> links;
    const char* target;  // the file written, in the work folder
    // When true, the target is filled with other text first, so the run has to replace it.
    bool targetExists;
};

// A relative target counts from the folder that holds the link. In the chain, out.txt leads to
// sub/middle, whose "../target.txt" is read from sub and so names target.txt in the work folder;
// resolved from the work folder it would point outside.
const LinkCase linkCases[] = {
    {"an existing target", {{"out.txt", "target.txt"}}, "target.txt", true},
    {"a dangling link", {{"out.txt", "target.txt"}}, "target.txt", false},
    {"a chain ending in a dangling link",
     {{"out.txt", "sub/middle"}, {"sub/middle", "../target.txt"}},
     "target.txt",
     false},
};

TEST_F(CycleTimerHexTest, OutputThroughASymbolicLinkWritesTheFileItNamesExistingOrNot) {
    for (const char* command : {"lines", "patch"}) {
        for (const LinkCase& c : linkCases) {
            SCOPED_TRACE(std::string(command) + ": " + c.name);
            fs::create_directory(dir / "sub");
            for (const auto& [link, target] : c.links) fs::create_symlink(target, dir / link);
            if (c.targetExists) write(dir / c.target, "yesterday's lines\n");
            // The firmware lies in `scratch`, so the work folder contains just the links, the
            // folder sub and the target.
            const fs::path firmware = scratch / "fw.hex";
            write(firmware, clitest::joinLines(firmwareLines(true), "\n"));
            std::vector<std::string> arguments = {command};
            // `patch` needs its FILE as well, while `lines` takes options alone; the options after
            // it are the same for both.
            if (std::string(command) == "patch") arguments.push_back(firmware.string());
            arguments.insert(arguments.end(),
                             {"--minutes", "7", "--output", (dir / "out.txt").string()});
            const RunResult result = run(arguments);
            EXPECT_EQ(result.exitCode, 0) << result.err;

            for (const auto& link : c.links)
                EXPECT_TRUE(fs::is_symlink(dir / link.first)) << link.first;
            // Decoding the target by its own name shows that the bytes arrived there and not in a
            // new file put in place of a link.
            const RunResult decoded = run({"decode", (dir / c.target).string()});
            EXPECT_EQ(decoded.out, "days 0\nhours 0\nminutes 7\nseconds 0\ncorrection 0\n")
                << decoded.err;
            // Emptied between passes, since the next row makes links of the same names and a
            // dangling case needs the target to be gone.
            fs::remove_all(dir);
            fs::create_directory(dir);
        }
    }
}

TEST_F(CycleTimerHexTest, TheLongestFileNameIsWrittenAndPatchedInPlace) {
    // A temporary name made by adding to the full file name would be longer than 255 bytes and
    // could not be created, so it has to be formed in another way.
    const std::string name = std::string(251, 'n') + ".hex";  // 255 bytes, the usual limit
    const fs::path file = dir / name;
    const RunResult saved = run({"lines", "--days", "5", "--output", file.string()});
    ASSERT_EQ(saved.exitCode, 0) << saved.err;
    EXPECT_EQ(read(file), windowBytes({"5", "0", "0", "0", "0"}));

    // The input is the file `lines` saved, whose first line is the header text. A patch accepts
    // such a file and replaces its record in place.
    const RunResult patched = run({"patch", file.string(), "--days", "6"});
    ASSERT_EQ(patched.exitCode, 0) << patched.err;
    EXPECT_EQ(run({"decode", file.string()}).out,
              "days 6\nhours 0\nminutes 0\nseconds 0\ncorrection 0\n");
    EXPECT_EQ(filesInDir(), std::vector<std::string>{name});  // no temporary file left
}

// ---------------------------------------------------------------------------
// decode

struct RoundTripCase {
    const char* name;
    // Options left out count as zero, which is why the first row has none.
    std::vector<std::string> options;
    const char* decoded;
};

// What decode prints is normalised and need not repeat the options: 90061 seconds are 86400 + 3600
// + 60 + 1, one of each unit, and 49711 days come back as the 63104 seconds left after the wrap.
// "$1F" comes back as the decimal 31.
const RoundTripCase roundTripCases[] = {
    {"all zero", {}, "days 0\nhours 0\nminutes 0\nseconds 0\ncorrection 0\n"},
    {"one day", {"--days", "1"}, "days 1\nhours 0\nminutes 0\nseconds 0\ncorrection 0\n"},
    {"every field",
     {"--days", "12", "--hours", "23", "--minutes", "59", "--seconds", "58", "--correction", "-7"},
     "days 12\nhours 23\nminutes 59\nseconds 58\ncorrection -7\n"},
    {"the largest values",
     {"--days", "49710", "--hours", "6", "--minutes", "28", "--seconds", "15", "--correction",
      "999"},
     "days 49710\nhours 6\nminutes 28\nseconds 15\ncorrection 999\n"},
    {"the lowest correction",
     {"--correction", "-99"},
     "days 0\nhours 0\nminutes 0\nseconds 0\ncorrection -99\n"},
    {"hex correction",
     {"--correction", "$1F"},
     "days 0\nhours 0\nminutes 0\nseconds 0\ncorrection 31\n"},
    // Split into the largest units.
    {"90061 seconds",
     {"--seconds", "90061"},
     "days 1\nhours 1\nminutes 1\nseconds 1\ncorrection 0\n"},
    {"wrapped cycle",
     {"--days", "49711"},
     "days 0\nhours 17\nminutes 31\nseconds 44\ncorrection 0\n"},
};

TEST_F(CycleTimerHexTest, DecodeReturnsTheInputsThatLinesWasGiven) {
    for (const RoundTripCase& c : roundTripCases) {
        SCOPED_TRACE(c.name);
        const fs::path saved = dir / "saved.txt";
        std::vector<std::string> arguments = {"lines", "--output", saved.string()};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        ASSERT_EQ(run(arguments).exitCode, 0);
        // The saved file starts with the header text, so each row also checks that decode passes
        // over a line that is not a record.
        const RunResult decoded = run({"decode", saved.string()});
        EXPECT_EQ(decoded.exitCode, 0) << decoded.err;
        EXPECT_EQ(decoded.out, c.decoded);
        EXPECT_EQ(decoded.err, "");
    }
}

TEST_F(CycleTimerHexTest, EncodeDecodeEncodeIsTheIdentity) {
    // A fixed seed gives the same samples on each run with the same standard library, so a failing
    // sample can be had again; the trace names its five values.
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> days(0, 60000);  // also beyond the 32-bit cycle
    std::uniform_int_distribution<int> hours(0, 100);
    std::uniform_int_distribution<int> minutes(0, 200);
    std::uniform_int_distribution<int> seconds(0, 100000);
    // The range of a field of three characters: "-99" is the lowest number that fits and "999" the
    // highest.
    std::uniform_int_distribution<int> correction(-99, 999);
    for (int sample = 0; sample < 40; ++sample) {
        // The elements of a braced list are evaluated from left to right, so the random draws are
        // taken in a fixed order.
        const FieldTexts fields = {std::to_string(days(random)), std::to_string(hours(random)),
                                   std::to_string(minutes(random)), std::to_string(seconds(random)),
                                   std::to_string(correction(random))};
        SCOPED_TRACE(fields[0] + " " + fields[1] + " " + fields[2] + " " + fields[3] + " " +
                     fields[4]);
        std::vector<std::string> first = {"lines", "--output", (dir / "first.txt").string()};
        for (const std::string& option : optionsFor(fields)) first.push_back(option);
        ASSERT_EQ(run(first).exitCode, 0);

        const RunResult decoded = run({"decode", (dir / "first.txt").string()});
        ASSERT_EQ(decoded.exitCode, 0) << decoded.err;
        // "days 1\nhours 2\n..." back into options for a second encoding.
        std::vector<std::string> second = {"lines", "--output", (dir / "second.txt").string()};
        // decode's names are the option names without the dashes, so each printed pair becomes two
        // arguments.
        std::istringstream values(decoded.out);
        std::string name;
        std::string value;
        while (values >> name >> value) second.insert(second.end(), {"--" + name, value});
        // Three arguments for the command and its output, and two for each of the five printed
        // values. Any other count means that decode printed something else.
        ASSERT_EQ(second.size(), 13u) << decoded.out;
        ASSERT_EQ(run(second).exitCode, 0);

        // The files are compared and not the numbers, because decode may split the cycle otherwise
        // than it was given: 25 hours return as 1 day and 1 hour but encode to the same record.
        EXPECT_EQ(read(dir / "second.txt"), read(dir / "first.txt"));
    }
}

TEST_F(CycleTimerHexTest, DecodeReadsStandardInputAndWholeFirmwareFiles) {
    const fs::path saved = dir / "saved.txt";
    ASSERT_EQ(
        run({"lines", "--hours", "5", "--correction", "3", "--output", saved.string()}).exitCode,
        0);
    // The last argument is the file that becomes the program's standard input, which "-" tells
    // decode to read.
    const RunResult piped =
        clitest::runProgram(program, {"decode", "-"}, scratch, {"LC_ALL=C.UTF-8"}, saved.string());
    EXPECT_EQ(piped.exitCode, 0) << piped.err;
    EXPECT_EQ(piped.out, "days 0\nhours 5\nminutes 0\nseconds 0\ncorrection 3\n");

    // The record among other data, in lower case, behind a zero linear base.
    const std::string record = recordLineOf(read(saved));
    std::string lower = record;
    // tolower is undefined for negative values other than EOF, and char may be signed, hence the
    // cast. The colon is left as it is, and the checksum still holds since the digits keep their
    // values.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    write(dir / "fw.hex",
          clitest::joinLines({clitest::linearBase(0), clitest::dataRecord(0, 16), lower,
                              clitest::dataRecord(0x4210, 16), clitest::endOfFile},
                             "\n"));
    const RunResult firmware = run({"decode", (dir / "fw.hex").string()});
    EXPECT_EQ(firmware.exitCode, 0) << firmware.err;
    // The same answer as from the saved file, so neither the data around the record nor its letter
    // case may matter.
    EXPECT_EQ(firmware.out, piped.out);
}

// Shared by the decode and the patch tables. The lines are joined with CR LF before they are
// written, and the run must fail with exit code 1.
struct BadFileCase {
    const char* name;
    std::vector<std::string> lines;
    const char* mentions;  // in the error, after "FILE:" (with the line number where one applies)
};

// The record for a cycle of one day, in the layout decode expects: cycle bytes at offsets 0, 2, 4
// and 6, the correction code at 10 and 12, and zeros at the odd offsets.
const std::string dayRecord = ":104200000000010051008000000080000000FF005D";

// Some rows differ from a good file by one detail. The checksum 5E should be 5D; base 1 moves the
// record to 0x14200; a 4-byte record at 0x4208 ends at 0x420B, inside the range. A 1 at offset 1
// is reported as address 0x4201, and 12 and 34 at offsets 10 and 12 read as the code 1234. The
// limit of 521 characters is the colon and two digits for each of 1 + 2 + 1 + 255 + 1 bytes.
const BadFileCase badDecodeFiles[] = {
    {"bad checksum",
     {"header", ":104200000000010051008000000080000000FF005E", clitest::endOfFile},
     ":2: bad checksum"},
    {"malformed line", {"header", dayRecord, ":00000001F"}, ":3: odd number"},
    {"no record",
     {"header", clitest::dataRecord(0, 16), clitest::endOfFile},
     ": no 16-byte data record at 0x4200"},
    {"record above a linear base",
     {clitest::linearBase(1), dayRecord, clitest::endOfFile},
     ": no 16-byte data record at 0x4200"},
    {"overlapping data",
     {dayRecord, clitest::dataRecord(0x4208, 4), clitest::endOfFile},
     ":2: data at 0x4208-0x420B overlaps"},
    {"separator not zero",
     {clitest::hexRecord(0, 0x4200, {0, 1, 1, 0, 0x51, 0, 0x80, 0, 0, 0, 0x80, 0, 0, 0, 0xFF, 0}),
      clitest::endOfFile},
     ":1: byte 0x4201 is 01"},
    {"correction out of the field's range",
     {clitest::hexRecord(0, 0x4200, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x12, 0, 0x34, 0, 0xFF, 0}),
      clitest::endOfFile},
     ":1: the correction code 1234"},
    {"no end-of-file record", {"header", dayRecord}, ": no end-of-file record"},
    {"a line longer than any record",
     {"header", std::string(100000, 'A'), dayRecord, clitest::endOfFile},
     ":2: the line is longer than 521 characters"},
    // The longest record (255 data bytes) and a blank after it.
    {"a record line one character too long",
     {dayRecord, clitest::dataRecord(0, 255) + " ", clitest::endOfFile},
     ":2: the line is longer than 521 characters"},
};

TEST_F(CycleTimerHexTest, DecodeRefusesBrokenFilesNamingTheLine) {
    for (const BadFileCase& c : badDecodeFiles) {
        SCOPED_TRACE(c.name);
        const fs::path file = dir / "bad.hex";
        write(file, clitest::joinLines(c.lines, "\r\n"));
        const RunResult result = run({"decode", file.string()});
        expectOneLineError(result, 1);
        // The file's path and the expected text must follow each other directly, so a wrong line
        // number fails the check as much as a wrong message.
        EXPECT_NE(result.err.find(file.string() + c.mentions), std::string::npos) << result.err;
    }
    expectOneLineError(run({"decode", (dir / "absent.hex").string()}), 1);
}

TEST_F(CycleTimerHexTest, DecodeReadsTheLongestRecordLineAndAByteOrderMark) {
    const std::string longest = clitest::dataRecord(0, 255);
    // Makes sure that the fixture sits exactly on the limit; if it were shorter, the runs below
    // would pass without testing the edge.
    ASSERT_EQ(longest.size(), 521u);
    const std::string days = "days 1\nhours 0\nminutes 0\nseconds 0\ncorrection 0\n";
    // The line end does not count towards the 521 characters. With CR LF the line takes 523 bytes
    // in the file and must still be accepted.
    for (const std::string ending : {"\r\n", "\n"}) {
        write(dir / "fw.hex", clitest::joinLines({longest, dayRecord, clitest::endOfFile}, ending));
        const RunResult result = run({"decode", (dir / "fw.hex").string()});
        EXPECT_EQ(result.exitCode, 0) << result.err;
        EXPECT_EQ(result.out, days);
    }
    // A UTF-8 byte-order mark is not part of the first line, so the record is there.
    write(dir / "marked.hex",
          byteOrderMark + clitest::joinLines({dayRecord, clitest::endOfFile}, "\r\n"));
    const RunResult marked = run({"decode", (dir / "marked.hex").string()});
    EXPECT_EQ(marked.exitCode, 0) << marked.err;
    // The record is the first line here. Were the mark taken as part of that line, it would not
    // start with a colon and the record would not be found.
    EXPECT_EQ(marked.out, days);
}

// A file saved as UTF-16 text holds no Intel HEX lines as they are read; the message
// says what the file is, not that it is incomplete, and a patch leaves it as it was.
TEST_F(CycleTimerHexTest, AFileSavedAsUtf16TextIsNamedAsSuch) {
    const std::string text = clitest::joinLines({dayRecord, clitest::endOfFile}, "\r\n");
    for (const bool bigEndian : {false, true}) {
        for (const char* command : {"decode", "patch"}) {
            SCOPED_TRACE(std::string(command) + (bigEndian ? ", big-endian" : ", little-endian"));
            const fs::path file = dir / "fw.hex";
            // Both byte orders are made from the same valid lines, so the encoding is the one
            // thing wrong with the file.
            const std::string original = clitest::utf16Text(text, bigEndian);
            write(file, original);
            // Without --output the patch would write to the file itself, so the checks below show
            // that it gave up before changing it or leaving a temporary file.
            const RunResult result = run({command, file.string()});
            expectOneLineError(result, 1);
            EXPECT_NE(result.err.find(file.string() + ": the file is UTF-16 text"),
                      std::string::npos)
                << result.err;
            EXPECT_EQ(read(file), original);
            EXPECT_EQ(filesInDir(), std::vector<std::string>{"fw.hex"});
        }
    }
}

// What /dev/zero gives, but of a size that a reader gathering it all can hold.
std::string zeroBytes() { return std::string(4 << 20, '\0'); }

TEST_F(CycleTimerHexTest, DecodeOfNulBytesWithoutALineEndIsAnErrorNotACrash) {
    const fs::path zeros = dir / "zeros";
    write(zeros, zeroBytes());
    const RunResult file = run({"decode", zeros.string()});
    expectOneLineError(file, 1);
    EXPECT_NE(file.err.find(zeros.string() + ":1: the line is longer than 521"), std::string::npos)
        << file.err;
    const RunResult piped =
        clitest::runProgram(program, {"decode", "-"}, scratch, {"LC_ALL=C.UTF-8"}, zeros.string());
    expectOneLineError(piped, 1);
    EXPECT_NE(piped.err.find("standard input:1: the line is longer"), std::string::npos)
        << piped.err;
}

TEST_F(CycleTimerHexTest, AHugeFileOfEmptyLinesIsReadInLittleMemory) {
    // Four million empty lines: a reader that keeps every line needs hundreds of
    // megabytes for them; this one keeps none.
    const fs::path file = dir / "spaced.hex";
    {
        std::ofstream out(file, std::ios::binary);
        const std::string newlines(1 << 20, '\n');
        // Written in blocks of 1 MiB, so the test itself does not have to hold the whole file
        // either.
        for (int mebibyte = 0; mebibyte < 4; ++mebibyte) out << newlines;
        out << clitest::joinLines({dayRecord, clitest::endOfFile}, "\n");
    }
    const RunResult decoded = run({"decode", file.string()});
    EXPECT_EQ(decoded.exitCode, 0) << decoded.err;
    EXPECT_EQ(decoded.out, "days 1\nhours 0\nminutes 0\nseconds 0\ncorrection 0\n");
    const RunResult patched = run({"patch", file.string(), "--days", "2"});
    EXPECT_EQ(patched.exitCode, 0) << patched.err;
    // The new record is as long as the old one, so the size stays the same: 4 MiB of empty lines,
    // the two records and the 2 line ends after them. The empty lines must all have been copied.
    EXPECT_EQ(fs::file_size(file), (4u << 20) + dayRecord.size() + clitest::endOfFile.size() + 2);

    rusage usage{};
    // Covers the children of this test process that have ended and been waited for. ru_maxrss is
    // the largest of them and not a sum, so runs by earlier tests in the same process count as
    // well. Linux gives it in kilobytes, which makes the limit 128 MiB.
    ASSERT_EQ(::getrusage(RUSAGE_CHILDREN, &usage), 0);
    EXPECT_LT(usage.ru_maxrss, 128 * 1024) << "kilobytes at the peak of the largest run";
}

TEST_F(CycleTimerHexTest, AReadErrorIsReportedAsOne) {
    // A folder opens for reading and then fails to be read.
    const RunResult piped =
        clitest::runProgram(program, {"decode", "-"}, scratch, {"LC_ALL=C.UTF-8"}, dir.string());
    // The read fails with EISDIR although the open went well. Taking the failure for the end of
    // the input would give a misleading message about an absent record instead.
    expectOneLineError(piped, 1);
    EXPECT_NE(piped.err.find("cannot read standard input: Is a directory"), std::string::npos)
        << piped.err;
    for (const char* command : {"decode", "patch"}) {
        SCOPED_TRACE(command);
        const RunResult named = run({command, dir.string()});
        expectOneLineError(named, 1);
        EXPECT_NE(named.err.find("cannot read " + dir.string() + ": Is a directory"),
                  std::string::npos)
            << named.err;
        // For the patch this also shows that no temporary file stays beside or inside the folder
        // it was asked to read.
        EXPECT_EQ(filesInDir(), std::vector<std::string>{});
    }
}

// ---------------------------------------------------------------------------
// patch

class PatchTest : public CycleTimerHexTest {
protected:
    // The record the program computes for these options, from `lines`.
    std::string recordFor(const std::vector<std::string>& options) {
        // Without --output the record comes from the printed form, whose line end recordLineOf
        // removes. An empty list of options gives the record of all zeros.
        std::vector<std::string> arguments = {"lines"};
        arguments.insert(arguments.end(), options.begin(), options.end());
        const RunResult result = run(arguments);
        EXPECT_EQ(result.exitCode, 0);
        return recordLineOf(result.out);
    }

    // srecord agrees the output is a valid Intel HEX file, with its data records in
    // address order, that differs from the input in 0x4200-0x420F only, and holds
    // there the bytes of `record`.
    void checkWithSrecord(const fs::path& before, const fs::path& after,
                          const std::string& record) {
        // The skip returns from this helper alone. The calling test goes on with its own byte
        // comparisons and is reported as skipped at the end if nothing failed.
        if (!haveSrecord()) GTEST_SKIP() << "srecord's tools are not installed";
        // Reading the file at all makes the tool check the form and checksum of its records; the
        // order of addresses is a message in the output, searched for next, so the exit code is
        // not enough.
        EXPECT_EQ(srec(srecInfo, {after.string(), "-intel"}), 0) << lastSrecOutput;
        EXPECT_EQ(lastSrecOutput.find("not in strictly ascending order"), std::string::npos)
            << lastSrecOutput;
        // The upper bound is exclusive, so 0x4200 to 0x4210 leaves out the 16 bytes up to 0x420F.
        // Taking the range out of both files lets the same check serve where the input had no
        // record.
        EXPECT_EQ(srec(srecCmp, {before.string(), "-intel", "-exclude", "0x4200", "0x4210",
                                 after.string(), "-intel", "-exclude", "0x4200", "0x4210"}),
                  0)
            << lastSrecOutput;
        // The record becomes a file of its own, closed by an end record, in `scratch` so that the
        // work folder's listing stays as the tests expect.
        write(scratch / "record.hex", clitest::joinLines({record, clitest::endOfFile}, "\n"));
        // The opposite cut: just the 16 bytes of the range remain, to be compared with the record
        // alone. The two comparisons together cover each address of the output.
        EXPECT_EQ(srec(srecCmp, {after.string(), "-intel", "-crop", "0x4200", "0x4210",
                                 (scratch / "record.hex").string(), "-intel"}),
                  0)
            << lastSrecOutput;
    }
};

TEST_F(PatchTest, ReplacesOnlyTheRecordAt0x4200KeepingTheLineEnds) {
    // One day and -5 differ from the bytes the sample firmware holds at 0x4200, so an unchanged
    // copy would fail.
    const std::vector<std::string> options = {"--days", "1", "--correction", "-5"};
    const std::string record = recordFor(options);
    for (const std::string ending : {"\r\n", "\n"}) {
        SCOPED_TRACE(ending.size() == 2 ? "CR LF" : "LF");
        const fs::path input = dir / "fw.hex";
        const fs::path output = dir / "patched.hex";
        const std::string original = clitest::joinLines(firmwareLines(true), ending);
        write(input, original);

        std::vector<std::string> arguments = {"patch", input.string(), "--output", output.string()};
        arguments.insert(arguments.end(), options.begin(), options.end());
        const RunResult result = run(arguments);
        ASSERT_EQ(result.exitCode, 0) << result.err;
        // A successful patch says nothing on either stream.
        EXPECT_EQ(result.out + result.err, "");

        std::vector<std::string> expected = firmwareLines(true);
        expected[4] = record;
        EXPECT_EQ(read(output), clitest::joinLines(expected, ending));
        EXPECT_EQ(read(input), original);
        checkWithSrecord(input, output, record);
        if (haveSrecord()) {  // the comparison above can see a difference
            // Exit code 2 is how the tool reports a difference. Without this run, a comparison
            // that always answered 0 would go unnoticed.
            EXPECT_EQ(srec(srecCmp, {input.string(), "-intel", output.string(), "-intel"}), 2);
        }
    }
}

TEST_F(PatchTest, PatchesInPlaceKeepingThePermissions) {
    const fs::path firmware = dir / "fw.hex";
    write(firmware, clitest::joinLines(firmwareLines(true), "\r\n"));
    // A mode other than the usual 0644, so that losing the old permissions in the replacement is
    // visible.
    ASSERT_EQ(::chmod(firmware.c_str(), 0640), 0);
    const RunResult result = run({"patch", firmware.string(), "--hours", "2"});
    ASSERT_EQ(result.exitCode, 0) << result.err;

    std::vector<std::string> expected = firmwareLines(true);
    expected[4] = recordFor({"--hours", "2"});
    EXPECT_EQ(read(firmware), clitest::joinLines(expected, "\r\n"));
    EXPECT_EQ(fs::status(firmware).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(filesInDir(), std::vector<std::string>{"fw.hex"});  // no temporary file left

    const RunResult decoded = run({"decode", firmware.string()});
    EXPECT_EQ(decoded.out, "days 0\nhours 2\nminutes 0\nseconds 0\ncorrection 0\n");
}

// A firmware without the record gets it where the data stay in address order.
struct InsertionCase {
    const char* name;
    std::vector<std::string> lines;
    // Counts from 0, so 0 puts the record before the first line.
    std::size_t at;  // the line the record goes before
    const char* ending;
};

const InsertionCase insertionCases[] = {
    {"data around it", firmwareLines(false), 4, "\r\n"},
    {"data below it only",
     {clitest::dataRecord(0x0000, 16), clitest::dataRecord(0x4100, 16), clitest::endOfFile},
     2,
     "\r\n"},
    // An STM8 image: its program at 0x8000 and above.
    {"data above it only",
     {clitest::dataRecord(0x8000, 32), clitest::dataRecord(0x8020, 32), clitest::endOfFile},
     0,
     "\r\n"},
    {"a header line before the data",
     {"firmware 1.2", clitest::dataRecord(0x8000, 16), clitest::endOfFile},
     1,
     "\r\n"},
    // In the zero base, so ahead of the extended address record that leads on.
    {"data above it behind a linear base",
     {clitest::dataRecord(0x0000, 16), clitest::linearBase(0x0001), clitest::dataRecord(0, 16),
      clitest::linearBase(0x0000), clitest::endOfFile},
     1,
     "\r\n"},
    {"data above it behind a segment base",
     {clitest::dataRecord(0x0000, 16), clitest::segmentBase(0x1000), clitest::dataRecord(0, 16),
      clitest::segmentBase(0x0000), clitest::endOfFile},
     1,
     "\r\n"},
    {"lines ending in LF", firmwareLines(false), 4, "\n"},
};

TEST_F(PatchTest, InsertsTheRecordWhereTheDataStayInAddressOrder) {
    const std::string record = recordFor({"--minutes", "90"});
    for (const InsertionCase& c : insertionCases) {
        SCOPED_TRACE(c.name);
        const fs::path input = dir / "fw.hex";
        const fs::path output = dir / "patched.hex";
        write(input, clitest::joinLines(c.lines, c.ending));
        const RunResult result =
            run({"patch", input.string(), "--minutes", "90", "--output=" + output.string()});
        ASSERT_EQ(result.exitCode, 0) << result.err;
        std::vector<std::string> expected = c.lines;
        // The expected file is the input with one line more, so no other line may be changed or
        // moved.
        expected.insert(expected.begin() + static_cast<std::ptrdiff_t>(c.at), record);
        EXPECT_EQ(read(output), clitest::joinLines(expected, c.ending));
        checkWithSrecord(input, output, record);
    }
}

// A record that comes after higher data is the file's own: it is replaced where it
// stands, and none is added.
TEST_F(PatchTest, ARecordAfterHigherDataIsReplacedInPlace) {
    const std::string record = recordFor({"--days", "4"});
    // The record follows data at 0x8000, where a patch looking for the first higher address would
    // already have inserted its own. It has to know whether the file holds a record further on
    // before it settles for an insertion.
    const std::vector<std::string> lines = {clitest::dataRecord(0x8000, 16), dayRecord,
                                            clitest::dataRecord(0x9000, 16), clitest::endOfFile};
    const fs::path firmware = dir / "fw.hex";
    write(firmware, clitest::joinLines(lines, "\r\n"));
    const RunResult result = run({"patch", firmware.string(), "--days", "4"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    std::vector<std::string> expected = lines;
    expected[1] = record;
    EXPECT_EQ(read(firmware), clitest::joinLines(expected, "\r\n"));
}

TEST_F(PatchTest, AnInsertedLineEndsAsTheLineBeforeWhenTheLastLineHasNoEnd) {
    const fs::path firmware = dir / "fw.hex";
    // The last line has no line end, so the patch cannot take the ending from it. The inserted
    // line takes the LF of the line before, and the last line stays without one.
    write(firmware, clitest::dataRecord(0, 16) + "\n" + clitest::endOfFile);
    ASSERT_EQ(run({"patch", firmware.string()}).exitCode, 0);
    EXPECT_EQ(read(firmware),
              clitest::dataRecord(0, 16) + "\n" + recordFor({}) + "\n" + clitest::endOfFile);
}

// Ranges are given with their last address: 16 bytes from 0x41F8 end at 0x4207 and 32 bytes from
// 0x41F0 at 0x420F. The checksum 67 should be 68. With base 0x0800 still in force at the end
// record, a record put there would load above 0x08000000, so the patch refuses. Segment base
// 0x0420 times 16 is 0x4200, so offset 0 behind it reaches the record's address in another form.
const BadFileCase badFirmware[] = {
    {"other data overlaps the record",
     {clitest::dataRecord(0x41F8, 16), clitest::dataRecord(0x4200, 16), clitest::endOfFile},
     ":1: data at 0x41F8-0x4207 overlaps"},
    {"a longer record covers it",
     {clitest::dataRecord(0x41F0, 32), clitest::endOfFile},
     ":1: data at 0x41F0-0x420F overlaps"},
    {"bad checksum far from the record",
     {clitest::dataRecord(0, 16), ":10001000101112131415161718191A1B1C1D1E1F67",
      clitest::dataRecord(0x4200, 16), clitest::endOfFile},
     ":2: bad checksum 67"},
    {"malformed record",
     {clitest::dataRecord(0x4200, 16), ":1000200", clitest::endOfFile},
     ":2: odd number"},
    {"no end-of-file record",
     {clitest::dataRecord(0, 16), clitest::dataRecord(0x4200, 16)},
     ": no end-of-file record"},
    {"a non-zero base before the end, no record",
     {clitest::dataRecord(0, 16), clitest::linearBase(0x0800), clitest::endOfFile},
     ":3: an extended address record sets the base 0x08000000"},
    {"the record reached through a segment base",
     {clitest::segmentBase(0x0420), clitest::dataRecord(0, 16), clitest::endOfFile},
     ":2: the record for 0x4200 is addressed through the base 0x00004200"},
};

TEST_F(PatchTest, RefusesBrokenOrAmbiguousFilesAndLeavesThemUntouched) {
    for (const BadFileCase& c : badFirmware) {
        SCOPED_TRACE(c.name);
        const fs::path firmware = dir / "fw.hex";
        const std::string original = clitest::joinLines(c.lines, "\r\n");
        // Rewritten for each row, and the patch gets no --output, so the file at risk is the input
        // itself.
        write(firmware, original);
        const RunResult result = run({"patch", firmware.string(), "--days", "1"});
        expectOneLineError(result, 1);
        EXPECT_NE(result.err.find(firmware.string() + c.mentions), std::string::npos) << result.err;
        EXPECT_EQ(read(firmware), original);
        // A refusal may come late, at the end of the input, when the temporary file already
        // exists; it has to be gone again.
        EXPECT_EQ(filesInDir(), std::vector<std::string>{"fw.hex"});
    }
}

TEST_F(PatchTest, AFailedWriteLeavesTheFirmwareUntouched) {
    const fs::path firmware = dir / "fw.hex";
    const std::string original = clitest::joinLines(firmwareLines(true), "\r\n");
    write(firmware, original);
    const RunResult result =
        run({"patch", firmware.string(), "--output", (dir / "missing" / "out.hex").string()});
    expectOneLineError(result, 1);
    EXPECT_EQ(read(firmware), original);
    EXPECT_EQ(filesInDir(), std::vector<std::string>{"fw.hex"});

    expectOneLineError(run({"patch", (dir / "absent.hex").string()}), 1);
}

TEST_F(PatchTest, AByteOrderMarkStaysAndTheFirstRecordIsReplacedNotAddedTo) {
    const std::string record = recordFor({"--days", "3"});
    struct MarkedCase {
        const char* name;
        std::vector<std::string> lines;
        // Counts from 0. For an inserted record it is the new line's place, for a replaced one the
        // place of the old record.
        std::size_t recordAt;  // the line that holds the record after the patch
        bool inserted;
    };
    // The mark stands directly before the first line, so the rows with index 0 are the delicate
    // ones: in the first the record itself follows the mark, in the last a new record must go
    // between the mark and the data.
    const MarkedCase cases[] = {
        {"the record first", {dayRecord, clitest::endOfFile}, 0, false},
        {"a firmware file", firmwareLines(true), 4, false},
        {"no record yet", firmwareLines(false), 4, true},
        {"no record yet, data above it only",
         {clitest::dataRecord(0x8000, 16), clitest::endOfFile},
         0,
         true},
    };
    for (const MarkedCase& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path firmware = dir / "fw.hex";
        write(firmware, byteOrderMark + clitest::joinLines(c.lines, "\r\n"));
        const RunResult result = run({"patch", firmware.string(), "--days", "3"});
        ASSERT_EQ(result.exitCode, 0) << result.err;

        std::vector<std::string> expected = c.lines;
        if (c.inserted)
            expected.insert(expected.begin() + static_cast<std::ptrdiff_t>(c.recordAt), record);
        else
            expected[c.recordAt] = record;
        // The mark stays at the very start of the file and appears once, also where a line was
        // inserted at index 0.
        EXPECT_EQ(read(firmware), byteOrderMark + clitest::joinLines(expected, "\r\n"));
        const RunResult decoded = run({"decode", firmware.string()});
        EXPECT_EQ(decoded.out, "days 3\nhours 0\nminutes 0\nseconds 0\ncorrection 0\n")
            << decoded.err;
    }
}

TEST_F(PatchTest, AnOverlongLineLeavesNoFile) {
    const fs::path zeros = scratch / "zeros";
    // The input lies in `scratch`, so the work folder has to be empty at the end: neither the
    // output nor a temporary file may be there.
    write(zeros, zeroBytes());
    const RunResult result = run({"patch", zeros.string(), "--output", (dir / "out.hex").string()});
    expectOneLineError(result, 1);
    EXPECT_NE(result.err.find(zeros.string() + ":1: the line is longer"), std::string::npos)
        << result.err;
    EXPECT_EQ(filesInDir(), std::vector<std::string>{});
}

// Writes a large firmware into a FIFO on a thread of its own while the program reads
// it: `count` copies of `line`, then the end-of-file record unless `complete` is
// false. Gives up when no reader comes or the reader stops reading for a minute.
class FirmwareFeeder {
public:
    // The thread starts at once and works on its own copies of the arguments, so the caller's
    // strings and paths may go away while it runs.
    FirmwareFeeder(const fs::path& fifo, std::string line, std::size_t count, bool complete)
        : thread_([=, this] { feed(fifo, line, count, complete); }) {}
    // Waits for the thread, which ends when all is written, when the reader has gone or after a
    // time limit. Whoever reads the FIFO must therefore do so while the feeder is alive, or the
    // destructor waits for those limits.
    ~FirmwareFeeder() { thread_.join(); }
    // The running thread belongs to this one object, which joins it once.
    FirmwareFeeder(const FirmwareFeeder&) = delete;
    FirmwareFeeder& operator=(const FirmwareFeeder&) = delete;

private:
    static void feed(const fs::path& fifo, const std::string& line, std::size_t count,
                     bool complete) {
        // A reader that has gone makes a write fail here instead of ending the test.
        sigset_t pipeSignal;
        sigemptyset(&pipeSignal);
        // A SIGPIPE from a write goes to the thread that wrote, so it is enough to block it in
        // this thread; the write then returns -1 with EPIPE and the loop ends.
        sigaddset(&pipeSignal, SIGPIPE);
        ::pthread_sigmask(SIG_BLOCK, &pipeSignal, nullptr);
        const auto deadline = std::chrono::steady_clock::now() + 60s;
        int writer = -1;
        while (writer < 0 && std::chrono::steady_clock::now() < deadline) {
            // Opening a FIFO for writing without waiting fails as long as nobody has it open for
            // reading. The loop tries again until the deadline, where a blocking open could hang
            // for ever if the program never starts.
            writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (writer < 0) std::this_thread::sleep_for(5ms);  // no reader yet
        }
        if (writer < 0) return;
        std::string block;
        while (block.size() < 65536) block += line;
        // `line` must not be empty, or the block would never fill. A line of 45 bytes goes in 1457
        // times, 65565 bytes, so the block ends on a line boundary.
        const std::size_t perBlock = block.size() / line.size();
        std::string tail;
        // `left` counts lines not yet taken and `tail` holds bytes taken but not yet written; the
        // loop ends when both are used up. With a count of 0 nothing is written, not even the end
        // record.
        for (std::size_t left = count; left > 0 || !tail.empty();) {
            if (tail.empty()) {
                const std::size_t lines = std::min(left, perBlock);
                tail = block.substr(0, lines * line.size());
                left -= lines;
                // The end record joins the last block, so it is written exactly once and after all
                // the lines.
                if (left == 0 && complete) tail += clitest::endOfFile + "\r\n";
            }
            pollfd ready{writer, POLLOUT, 0};
            // Waits until the FIFO takes bytes again. A result of 0 means the reader has stopped
            // reading for the whole limit, and the feeder gives up.
            if (::poll(&ready, 1, testtime::scaledMs(60000)) <= 0) break;
            const ssize_t written = ::write(writer, tail.data(), tail.size());
            // Neither a full FIFO nor an interrupted call is the end of the reader, so the loop
            // goes back to waiting with `tail` unchanged.
            if (written < 0 && (errno == EAGAIN || errno == EINTR)) continue;
            if (written <= 0) break;
            // A non-blocking write may take a part of the bytes; what it took is removed and the
            // rest is tried again before a new block is made.
            tail.erase(0, static_cast<std::size_t>(written));
        }
        ::close(writer);
    }

    std::thread thread_;
};

// The most memory the running process has held at once (resident), in kilobytes;
// -1 when it cannot be read.
long peakKilobytesOf(pid_t pid) {
    // If the process has gone, the file does not open, no line is read and the result is -1. The
    // line wanted looks like "VmHWM:   5120 kB": past the six characters of the name, stol skips
    // the blanks and stops at the unit.
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

// Patches a firmware of `mebibytes` MiB that a FIFO feeds, with a patched line
// before the first line, so that all of the file moves once more, to `output`; the
// most memory the program held, read when the first bytes arrive: then the whole
// input has been read, and the program still runs, writing into a pipe that is not
// read yet. Checks what arrives and what the program says.
long patchWithPeak(const std::string& output, std::size_t mebibytes, const fs::path& work,
                   const fs::path& scratch, const fs::path& spool) {
    // Data at 0x8000 lies above 0x4200, so the new record belongs before the first line. That is
    // known at the first data line, but whether the file has a record of its own is not known
    // until the end.
    const std::string line = clitest::dataRecord(0x8000, 16) + "\r\n";
    const std::size_t count = (mebibytes << 20) / line.size();
    HeadlessConfigurator configurator;
    configurator.setHours("5");
    configurator.recompute();
    // What must arrive first: the record, at index 1 of the configurator's lines, and then the
    // firmware's first line. The last firmware line and the end record make up `tail` in the same
    // way.
    const std::string head = configurator.lines()[1].str() + "\r\n" + line;
    const std::string tail = line + clitest::endOfFile + "\r\n";
    const fs::path fifo = work / "fw.fifo";
    const fs::path outputFifo = work / "out.fifo";
    for (const fs::path& name : {fifo, outputFifo}) {
        // The same work folder serves several calls in one test, so the FIFOs of the first call
        // are used again.
        if (!fs::exists(name)) {
            EXPECT_EQ(::mkfifo(name.c_str(), 0600), 0);
        }
    }
    const std::string target = output.empty() ? outputFifo.string() : output;

    RunOptions options;
    // The sanitizer's quarantine of freed memory would grow with the input.
    options.environment = {"LC_ALL=C.UTF-8", "TMPDIR=" + spool.string(),
                           "ASAN_OPTIONS=quarantine_size_mb=0"};
    // Either the program's standard output is a pipe to this test, or, for an empty `output`, the
    // program opens the FIFO by name.
    options.pipeStdout = !output.empty();
    // Opened before the program opens it, so that its open does not wait.
    const int fifoReader =
        options.pipeStdout ? -1 : ::open(outputFifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    // Created before the program, since the feeder itself waits for a reader. It is destroyed when
    // this function returns, after the output has been read to its end, so the join finds a thread
    // that has finished.
    const FirmwareFeeder feeder(fifo, line, count, true);
    const clitest::Started started = clitest::startProgram(
        program, {"patch", fifo.string(), "--hours", "5", "--output", target}, scratch, options);
    EXPECT_GT(started.pid, 0);
    if (started.pid <= 0) return -1;
    const int reader = options.pipeStdout ? started.stdoutPipe : fifoReader;
    std::string received;  // the first bytes and the last
    std::size_t total = 0;
    long peak = -1;
    for (char buffer[65536];;) {
        pollfd ready{reader, POLLIN, 0};
        // The program writes on while it runs: a long silence means it stopped.
        if (::poll(&ready, 1, testtime::scaledMs(60000)) <= 0) break;
        const ssize_t got = ::read(reader, buffer, sizeof buffer);
        // Neither errno means the end of the output, so the loop polls again; a result of 0 below
        // does, when the program has closed its end.
        if (got < 0 && (errno == EAGAIN || errno == EINTR)) continue;
        if (got <= 0) break;
        // Taken once, at the first bytes. The output is much larger than a pipe holds, so the
        // program is still busy writing and its entry under /proc can be read.
        if (peak < 0) peak = peakKilobytesOf(started.pid);
        total += static_cast<std::size_t>(got);
        received.append(buffer, static_cast<std::size_t>(got));
        // Keeps the head and the latest bytes, so the test does not gather the whole output. One
        // read adds at most 65536 bytes, so removing one buffer's worth after the head is enough
        // each time, and more than 65536 of the last bytes remain for the check of `tail`.
        if (received.size() > 2 * sizeof buffer + head.size())
            received.erase(head.size(), sizeof buffer);
    }
    ::close(reader);
    const auto status = clitest::waitForEnd(started.pid, 60s);
    EXPECT_TRUE(status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0);
    // The first and the last firmware line are part of `head` and `tail`, hence count - 2. The sum
    // is the input plus one record, so no line may be lost or doubled in the middle that is not
    // kept.
    EXPECT_EQ(total, head.size() + (count - 2) * line.size() + tail.size());
    EXPECT_EQ(received.substr(0, head.size()), head);
    EXPECT_TRUE(received.ends_with(tail));
    // The program was given this folder as TMPDIR; whatever it put there has to be gone once it
    // has ended.
    EXPECT_TRUE(fs::is_empty(spool));
    EXPECT_GT(peak, 0);
    return peak;
}

// Standard output, a pipe or a device gets the patched file only when it is
// complete, yet the program does not hold it in memory meanwhile: 16 MiB more of
// firmware cost it less than half of that.
TEST_F(PatchTest, APatchToStandardOutputOrADeviceHoldsLittleMemory) {
    const fs::path spool = scratch / "tmp";
    fs::create_directory(spool);
    // A run with 1 MiB is the base line. It takes out the memory the program needs whatever the
    // input, which differs between builds.
    const long small = patchWithPeak("-", 1, dir, scratch, spool);
    // A FIFO to write is a device; "" stands for it.
    for (const char* output : {"-", "/dev/stdout", ""}) {
        SCOPED_TRACE(*output ? output : "a FIFO");
        // The input grows by 15 MiB and the peak may grow by less than 8 MiB, which is 8 * 1024
        // kilobytes. A program that held the firmware in memory would go beyond that.
        EXPECT_LT(patchWithPeak(output, 16, dir, scratch, spool), small + 8 * 1024)
            << "kilobytes at the peak, " << small << " with 1 MiB";
    }
}

// A reader of the program's output gets nothing from a patch that fails, however
// much of the firmware was read before; a temporary folder that cannot be used is
// a failure of its own.
TEST_F(PatchTest, APatchToStandardOutputThatFailsWritesNothing) {
    const std::string line = clitest::dataRecord(0x0000, 16) + "\r\n";
    const fs::path fifo = dir / "fw.fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const fs::path spool = scratch / "tmp";
    fs::create_directory(spool);
    struct FailureCase {
        const char* name;
        fs::path temporaryFolder;
        // Tells the feeder whether to send the end-of-file record.
        bool complete;
        std::string mentions;
    };
    // The first row fails at the very end of 4 MiB of good data, when output begun early would
    // already be in the pipe. The second has a complete firmware, so the folder is its one cause
    // of failure.
    const FailureCase cases[] = {
        {"no end-of-file record", spool, false, fifo.string() + ": no end-of-file record"},
        {"no temporary folder", scratch / "absent", true,
         "cannot create a temporary file in " + (scratch / "absent").string()},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        RunOptions options;
        options.environment = {"LC_ALL=C.UTF-8", "TMPDIR=" + c.temporaryFolder.string()};
        options.pipeStdout = true;
        RunResult result;
        {
            // The inner scope joins the feeder before the next pass opens the same FIFO, so bytes
            // from two passes cannot mix. `result` is declared outside it because the checks come
            // after the join.
            const FirmwareFeeder feeder(fifo, line, (4u << 20) / line.size(), c.complete);
            result = runWith({"patch", fifo.string(), "--output", "-"}, options);
        }
        // Includes the check that standard output is empty, which is the point of this test: not
        // one line of the firmware may have reached the pipe.
        expectOneLineError(result, 1);
        EXPECT_NE(result.err.find(c.mentions), std::string::npos) << result.err;
        EXPECT_TRUE(fs::is_empty(spool));
    }
}

// The firmware is a FIFO that stays open and empty, so the patch waits for its
// input with the temporary file made; the signal must take that file away and end
// the program as the signal does.
TEST_F(PatchTest, AnInterruptedPatchRemovesItsTemporaryFile) {
    for (const int signalNumber : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(signalNumber == SIGINT ? "SIGINT" : "SIGTERM");
        const fs::path fifo = dir / "fw.fifo";
        ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
        // Open for reading and writing, so the open does not wait for the other side, and as long
        // as this descriptor lives the program sees no end of its input.
        const int writer = ::open(fifo.c_str(), O_RDWR | O_CLOEXEC);
        ASSERT_GE(writer, 0);
        const std::string start = clitest::joinLines({clitest::dataRecord(0, 16)}, "\r\n");
        // One record of 45 bytes, which fits into the empty FIFO, so the write does not block
        // although nobody reads yet.
        ASSERT_EQ(::write(writer, start.data(), start.size()), static_cast<ssize_t>(start.size()));

        const clitest::Started started = clitest::startProgram(
            program, {"patch", fifo.string(), "--output", (dir / "out.hex").string()}, scratch,
            RunOptions{});
        ASSERT_GT(started.pid, 0);
        // Wait, within bounds, for the temporary file.
        const auto deadline = std::chrono::steady_clock::now() + testtime::scaled(20s);
        // The FIFO is one entry and the temporary file the second. Sending the signal earlier
        // could hit the program before there was anything to remove.
        while (filesInDir().size() < 2 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(5ms);
        EXPECT_EQ(filesInDir().size(), 2u);

        ASSERT_EQ(::kill(started.pid, signalNumber), 0);
        const auto status = clitest::waitForEnd(started.pid, 20s);
        ::close(writer);
        ASSERT_TRUE(status.has_value()) << "the program did not end on the signal";
        // The program has to die of the signal itself. An ordinary exit, even with a code such as
        // 130, would hide from a shell or a script that it was interrupted.
        EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == signalNumber)
            << "wait status " << *status;
        // Both the temporary file and out.hex must be absent: an interrupted patch leaves no
        // partial output under the final name.
        EXPECT_EQ(filesInDir(), std::vector<std::string>{"fw.fifo"});
        // The next signal's pass makes a FIFO of the same name, which would fail if this one were
        // still there.
        fs::remove(fifo);
    }
}

// ---------------------------------------------------------------------------
// the command line

struct UsageCase {
    const char* name;
    std::vector<std::string> arguments;
    const char* mentions;
};

// The correction takes three characters as typed, sign and prefix included, so "-100" and "0x1F"
// are refused for their fourth although "0xF" is accepted. "--day" shows that a shortened option
// name is not completed to --days.
const UsageCase usageCases[] = {
    {"unknown command", {"encode"}, "'encode'"},
    {"no command", {}, "no command"},
    {"unknown option", {"lines", "--day", "1"}, "'--day'"},
    {"missing value", {"lines", "--hours"}, "'--hours' needs a value"},
    {"non-numeric value", {"lines", "--minutes", "ten"}, "'ten' for --minutes"},
    {"fraction", {"patch", "fw.hex", "--seconds", "1.5"}, "'1.5' for --seconds"},
    {"a fourth correction character", {"lines", "--correction", "-100"}, "'-100' for --correction"},
    {"a fourth hex character", {"lines", "--correction", "0x1F"}, "'0x1F' for --correction"},
    {"decode without a file", {"decode"}, "needs a FILE"},
};

TEST_F(CycleTimerHexTest, AWrongCommandLineIsOneLineAndExitCodeTwo) {
    const fs::path output = dir / "out.txt";
    for (const UsageCase& c : usageCases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> arguments = c.arguments;
        // The output goes in right after the command and not at the end, because in the row with a
        // missing value "--hours" has to stay the last argument. Only `lines` rows get it.
        if (!arguments.empty() && arguments[0] == "lines")
            arguments.insert(arguments.begin() + 1, {"--output", output.string()});
        const RunResult result = run(arguments);
        // The firmware named in the `patch` row does not exist in any of these folders; exit code
        // 2 and not 1 shows that the options are judged before a file is opened.
        expectOneLineError(result, 2);
        EXPECT_NE(result.err.find(c.mentions), std::string::npos) << result.err;
        EXPECT_FALSE(fs::exists(output));  // nothing is written
    }
}

TEST_F(CycleTimerHexTest, HelpAndVersion) {
    const RunResult help = run({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    // rfind with position 0 can match at the start alone, so this tests how the text begins.
    EXPECT_EQ(help.out.rfind("Usage: cycle-timer-hex COMMAND", 0), 0u) << help.out;
    for (const char* command : {"lines", "decode", "patch"}) {
        SCOPED_TRACE(command);
        // The two blanks before and the one after the name look for the command's own entry in the
        // list, not for the word somewhere in a sentence.
        EXPECT_NE(help.out.find(std::string("  ") + command + " "), std::string::npos);
        const RunResult commandHelp = run({command, "--help"});
        EXPECT_EQ(commandHelp.exitCode, 0);
        EXPECT_EQ(commandHelp.out.rfind(std::string("Usage: cycle-timer-hex ") + command, 0), 0u)
            << commandHelp.out;
        EXPECT_EQ(commandHelp.err, "");
    }
    const RunResult version = run({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    // Checks the program's name and no number, so a new version needs no change here.
    EXPECT_EQ(version.out.rfind("cycle-timer-hex ", 0), 0u) << version.out;
}

}  // namespace
