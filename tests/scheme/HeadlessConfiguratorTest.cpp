// The whole computation without a window: inputs as the fields give them, one
// recomputation as the start-up tick makes it, the code texts, the three lines and
// the saved file, byte for byte.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "scheme/HeadlessConfigurator.h"
#include "tests/TempFolder.h"
#include "tests/scheme/SchemeProbes.h"

namespace {

namespace fs = std::filesystem;

using schemeprobes::headerBytes;
using schemeprobes::isValidDataRecord;
using schemeprobes::recordBytes;

// Drives one configurator object through its public calls and compares the texts, lines and saved
// bytes with fixed or separately calculated values. The setters only store field texts; the code
// text and the line list change at recompute(), so each check of a computed result comes after
// that call. save() and savedBytes() then work from the line list as the last recompute() left it,
// which is empty before the first one. A table covers the edge cases, a fixture with its own
// folder covers the file output, and a seeded random run recalculates the record bytes without the
// scheme.
struct EndToEndCase {
    const char* name;
    const char* days;
    const char* hours;
    const char* minutes;
    const char* seconds;
    const char* correction;
    const char* display;
    const char* eeprom;
    const char* record;
};

// The display text is the total seconds modulo 2^32 as eight hex digits, then 00, then 32768 minus
// the correction in at least four digits. The EEPROM text joins the same digits and appends FF.
// For 49711 days, 4295030400 seconds wrap to 63104, which is 0000F680. A correction of -32768
// gives 65536, or 10000 in hex; that fifth digit makes the EEPROM text 17 characters long, and the
// record takes just the first 16, so its last data byte is 0F instead of FF.
const EndToEndCase endToEndCases[] = {
    {"all zero", "0", "0", "0", "0", "0", "00000000  00  8000", "00000000008000FF",
     ":104200000000000000000000000080000000FF002F"},
    {"one day", "1", "0", "0", "0", "0", "00015180  00  8000", "00015180008000FF",
     ":104200000000010051008000000080000000FF005D"},
    {"correction 10", "0", "0", "0", "0", "10", "00000000  00  7FF6", "00000000007FF6FF",
     ":10420000000000000000000000007F00F600FF003A"},
    {"fractional hours", "0", "1.5", "0", "0", "0", "00001518  00  8000", "00001518008000FF",
     ":104200000000000015001800000080000000FF0002"},
    {"negative total", "0", "0", "0", "-1", "0", "FFFFFFFF  00  8000", "FFFFFFFF008000FF",
     ":10420000FF00FF00FF00FF00000080000000FF0033"},
    {"total beyond 32 bits", "49711", "0", "0", "0", "0", "0000F680  00  8000", "0000F680008000FF",
     ":1042000000000000F6008000000080000000FF00B9"},
    {"five-digit correction code is cut", "1", "0", "0", "0", "-32768", "00015180  00  10000",
     "000151800010000FF", ":1042000000000100510080000000100000000F00BD"},
    {"empty fields count as zero", "", "", "", "", "", "00000000  00  8000", "00000000008000FF",
     ":104200000000000000000000000080000000FF002F"},
};

TEST(HeadlessConfiguratorTest, RecomputesTheCodesAndTheThreeLines) {
    // One object serves every row, so each row must set all five fields or it would inherit values
    // from the row before. The last row relies on this: its empty texts have to replace the 1 day
    // and the -32768 correction left by the previous row.
    HeadlessConfigurator configurator;
    for (const EndToEndCase& c : endToEndCases) {
        SCOPED_TRACE(c.name);
        configurator.setDays(c.days);
        configurator.setHours(c.hours);
        configurator.setMinutes(c.minutes);
        configurator.setSeconds(c.seconds);
        configurator.setCorrection(c.correction);

        configurator.recompute();

        EXPECT_EQ(configurator.displayText(), c.display);
        EXPECT_EQ(configurator.eepromCodeText(), c.eeprom);
        const std::vector<TText> expected = {headerBytes, c.record, ":00000001FF"};
        EXPECT_EQ(configurator.lines(), expected);
    }
}

// Setting a field does not start a computation: after setDays("1") the display still holds its
// initial "0" and the list has no lines.
TEST(HeadlessConfiguratorTest, NothingIsComputedBeforeTheFirstRecompute) {
    HeadlessConfigurator configurator;
    configurator.setDays("1");
    EXPECT_EQ(configurator.displayText(), "0");
    EXPECT_TRUE(configurator.lines().empty());
    configurator.recompute();
    EXPECT_EQ(configurator.displayText(), "00015180  00  8000");
}

// The second correction replaces the first instead of adding to it: 32768 + 1 is 8001 in hex,
// while a running sum of 1 and -1 would show 8000.
TEST(HeadlessConfiguratorTest, ACorrectionCountsFromItsChangeOn) {
    HeadlessConfigurator configurator;
    configurator.setCorrection("1");
    configurator.recompute();
    EXPECT_EQ(configurator.displayText(), "00000000  00  7FFF");
    configurator.setCorrection("-1");
    configurator.recompute();
    EXPECT_EQ(configurator.displayText(), "00000000  00  8001");
}

// A temporary folder for the saved files.
class HeadlessSaveTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = testfiles::makeTempFolder("headless");
        // A fatal failure here makes googletest skip the test body, so no test saves into an empty
        // path.
        ASSERT_FALSE(dir.empty());
    }
    void TearDown() override {
        std::error_code ignored;
        // The overload with an error code keeps a failed removal from throwing out of the
        // teardown.
        fs::remove_all(dir, ignored);
    }
    // Binary mode keeps the CR LF pairs as they are on Windows too. A file that cannot be opened
    // also reads as an empty string, so callers check the result of save() first.
    static std::string read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    fs::path dir;
    // googletest builds a new fixture for each test, so every save test starts with a configurator
    // that has not computed yet.
    HeadlessConfigurator configurator;
};

// The comparison is on raw bytes, and the last line must end with CR LF like the others.
TEST_F(HeadlessSaveTest, TheFileHoldsTheThreeLinesInCodePage1251WithCrLf) {
    configurator.setDays("1");
    configurator.recompute();
    ASSERT_TRUE(configurator.save((dir / "Config_EEPROM_rori.txt").string()));
    EXPECT_EQ(read(dir / "Config_EEPROM_rori.txt"),
              headerBytes + "\r\n" + ":104200000000010051008000000080000000FF005D\r\n" +
                  ":00000001FF\r\n");
}

TEST_F(HeadlessSaveTest, SavingTwiceWritesTheSameLinesToEachFile) {
    configurator.recompute();
    configurator.recompute();  // the list is refilled, not appended to
    ASSERT_TRUE(configurator.save((dir / "a.txt").string()));
    ASSERT_TRUE(configurator.save((dir / "b.txt").string()));
    EXPECT_EQ(read(dir / "a.txt"), read(dir / "b.txt"));
    // Two empty reads would also be equal, so the content itself is compared as well.
    EXPECT_EQ(read(dir / "a.txt"),
              headerBytes + "\r\n:104200000000000000000000000080000000FF002F\r\n:00000001FF\r\n");
}

TEST_F(HeadlessSaveTest, SavingBeforeTheFirstRecomputeWritesAnEmptyFile) {
    ASSERT_TRUE(configurator.save((dir / "early.txt").string()));
    // Existence and size are checked directly because read() returns the same empty string for a
    // missing file.
    EXPECT_TRUE(fs::exists(dir / "early.txt"));
    EXPECT_EQ(fs::file_size(dir / "early.txt"), 0u);
}

TEST_F(HeadlessSaveTest, AFailedSaveIsReported) {
    configurator.recompute();
    // The folder "missing" is never created, so the file cannot be opened for writing.
    EXPECT_FALSE(configurator.save((dir / "missing" / "out.txt").string()));
    EXPECT_TRUE(configurator.save((dir / "out.txt").string()));  // the next one is judged anew
}

TEST_F(HeadlessSaveTest, SavedBytesAreTheBytesOfASavedFile) {
    const auto early = configurator.savedBytes();
    ASSERT_TRUE(early.has_value());
    EXPECT_EQ(*early, "");  // an empty list saves nothing, like the file before the first tick

    configurator.setMinutes("7");
    configurator.setCorrection("-3");
    configurator.recompute();
    ASSERT_TRUE(configurator.save((dir / "file.txt").string()));
    const auto bytes = configurator.savedBytes();
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(*bytes, read(dir / "file.txt"));
    EXPECT_EQ(bytes->substr(0, headerBytes.size() + 2), headerBytes + "\r\n");
}

TEST(HeadlessConfiguratorTest, EveryRecordOfWellFormedInputsIsAValidDataRecord) {
    // Well-formed: whole numbers, a total below 2^32 seconds, a correction the
    // three-character field can hold. The expected bytes are worked out here.
    HeadlessConfigurator configurator;
    // The fixed seed repeats the same samples on a given standard library. The largest possible
    // total is 4237806339 seconds, below 2^32, and the correction code stays between 7C19 and
    // 8063, so it keeps four digits.
    std::mt19937 random(4242);
    std::uniform_int_distribution<std::int64_t> days(0, 49000);
    std::uniform_int_distribution<std::int64_t> hours(0, 999);
    std::uniform_int_distribution<std::int64_t> minutesOrSeconds(0, 9999);
    std::uniform_int_distribution<std::int64_t> correction(-99, 999);
    for (int sample = 0; sample < 150; ++sample) {
        const std::int64_t d = days(random), h = hours(random), m = minutesOrSeconds(random),
                           s = minutesOrSeconds(random), c = correction(random);
        SCOPED_TRACE(std::to_string(d) + "d " + std::to_string(h) + "h " + std::to_string(m) +
                     "m " + std::to_string(s) + "s, correction " + std::to_string(c));
        configurator.setDays(std::to_string(d));
        configurator.setHours(std::to_string(h));
        configurator.setMinutes(std::to_string(m));
        configurator.setSeconds(std::to_string(s));
        configurator.setCorrection(std::to_string(c));
        configurator.recompute();

        ASSERT_EQ(configurator.lines().size(), 3u);
        const std::string record = configurator.lines()[1].str();
        // A colon and 21 bytes of two hex digits make 43 characters: one count byte, two address
        // bytes, one type byte, 16 data bytes and the checksum.
        EXPECT_EQ(record.size(), 43u);
        EXPECT_EQ(record.substr(0, 9), ":10420000");
        EXPECT_TRUE(isValidDataRecord(record)) << record;

        const auto cycle = static_cast<std::uint32_t>(d * 86400 + h * 3600 + m * 60 + s);
        const auto code = static_cast<std::uint32_t>(32768 - c);
        // The total goes in high byte first: 86400 seconds is 00015180 in hex and gives 00, 01,
        // 51, 80. A correction of 10 gives 7FF6, split into 7F and F6.
        const int eeprom[8] = {int(cycle >> 24),
                               int((cycle >> 16) & 0xFF),
                               int((cycle >> 8) & 0xFF),
                               int(cycle & 0xFF),
                               0x00,
                               int(code >> 8),
                               int(code & 0xFF),
                               0xFF};
        const std::vector<int> bytes = recordBytes(record);
        ASSERT_EQ(bytes.size(), 21u);
        // Data starts at index 4, after the count, address and type. Each EEPROM byte is followed
        // by a zero byte, so B1 is at index 4, B2 at 6 and B8 at 18, with the last zero at 19 just
        // before the checksum.
        for (int k = 0; k < 8; ++k) {
            EXPECT_EQ(bytes[4 + 2 * k], eeprom[k]) << "byte B" << k + 1;
            EXPECT_EQ(bytes[5 + 2 * k], 0);
        }
    }
}

}  // namespace
