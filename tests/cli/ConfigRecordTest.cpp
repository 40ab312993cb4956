// The configuration record read back: its bytes turned into the field values that
// produce it, the layout and correction range it must keep, and where in a file it
// is found (and what other data may not share its addresses).
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "cli/ConfigRecord.h"
#include "cli/IntelHex.h"
#include "tests/cli/HexFixtures.h"

namespace {

using configrecord::Settings;

// The 16 data bytes for a cycle and a correction code, written out from the
// record's layout: each EEPROM byte followed by 00.
std::vector<std::uint8_t> configData(std::uint32_t cycle, std::uint16_t code) {
    // The cycle is split with its highest byte first, and each cast keeps the low 8 bits of the
    // shifted value. 86400 is hex 00015180, so with code 8000 the bytes are 00 01 51 80 00 80 00
    // FF.
    const std::uint8_t eeprom[8] = {static_cast<std::uint8_t>(cycle >> 24),
                                    static_cast<std::uint8_t>(cycle >> 16),
                                    static_cast<std::uint8_t>(cycle >> 8),
                                    static_cast<std::uint8_t>(cycle),
                                    0x00,
                                    static_cast<std::uint8_t>(code >> 8),
                                    static_cast<std::uint8_t>(code),
                                    0xFF};
    std::vector<std::uint8_t> data;
    // EEPROM byte n lands at data place 2n and its separator at 2n + 1, which is how the broken
    // cases below choose their places.
    for (const std::uint8_t byte : eeprom) {
        data.push_back(byte);
        data.push_back(0x00);
    }
    return data;
}

// Takes the data bytes out of a complete record line. It is called while decodeCases is
// initialised, before a test body runs.
std::vector<std::uint8_t> dataOf(const std::string& line) {
    std::string problem;
    const auto record = intelhex::parseRecord(line, problem);
    // EXPECT is used because ASSERT needs a function that returns void; the empty vector below
    // then avoids reading an empty optional.
    EXPECT_TRUE(record.has_value()) << problem;
    return record ? record->data : std::vector<std::uint8_t>{};
}

// The expected values stand in the order days, hours, minutes, seconds, correction. The cycle is a
// count of seconds, and the correction is hex 8000 minus the code: 8000 - 7FF6 = 10.
struct DecodeCase {
    const char* name;
    std::vector<std::uint8_t> data;
    Settings expected;
};

// Full lines and configData are both used as sources. The longest cycle is FFFFFFFF, 4294967295
// seconds: 49710 days leave 23295 seconds, which are 6 hours, 28 minutes and 15 seconds.
const DecodeCase decodeCases[] = {
    {"all zero (the window's first lines)",
     dataOf(":104200000000000000000000000080000000FF002F"),
     {0, 0, 0, 0, 0}},
    {"one day", dataOf(":104200000000010051008000000080000000FF005D"), {1, 0, 0, 0, 0}},
    {"correction 10 is the code 7FF6",
     dataOf(":10420000000000000000000000007F00F600FF003A"),
     {0, 0, 0, 0, 10}},
    {"the longest cycle",
     dataOf(":10420000FF00FF00FF00FF00000080000000FF0033"),
     {49710, 6, 28, 15, 0}},
    {"an hour, a minute and a second", configData(0x00000E4D, 0x8000), {0, 1, 1, 1, 0}},
    {"one second short of a day", configData(86399, 0x8000), {0, 23, 59, 59, 0}},
    {"lowest correction the field holds", configData(60, 0x8063), {0, 0, 1, 0, -99}},
    {"highest correction the field holds", configData(3600, 0x7C19), {0, 1, 0, 0, 999}},
};

TEST(ConfigRecordTest, DecodesTheFieldValuesThatProduceTheRecord) {
    for (const DecodeCase& c : decodeCases) {
        SCOPED_TRACE(c.name);
        std::string problem;
        const auto settings = configrecord::decode(c.data, problem);
        // ASSERT stops here because the next line dereferences the result.
        ASSERT_TRUE(settings.has_value()) << problem;
        EXPECT_EQ(*settings, c.expected);
    }
}

// The last field is a part of the expected message, so the rest of the wording may change without
// breaking the case.
struct BrokenCase {
    const char* name;
    std::vector<std::uint8_t> data;
    const char* problemMentions;
};

std::vector<std::uint8_t> withByte(std::size_t place, std::uint8_t value) {
    // Starts from a record for one day with correction 0, so the replaced byte is the one thing
    // wrong with it.
    std::vector<std::uint8_t> data = configData(86400, 0x8000);
    data[place] = value;
    return data;
}

// The address in a message is 4200 plus the data place, both in hex: place 15 is 420F. The codes
// lie just outside the range or at the ends of 16 bits: 8000 - 8064 is -100 and 8000 - 7C18 is
// 1000 in decimal.
const BrokenCase brokenCases[] = {
    {"separator after the first byte", withByte(1, 0x01), "byte 0x4201 is 01"},
    {"separator after the last byte", withByte(15, 0x20), "byte 0x420F is 20"},
    {"fifth EEPROM byte not 00", withByte(8, 0x01), "byte 0x4208 is 01"},
    {"last EEPROM byte not FF", withByte(14, 0xFE), "byte 0x420E is FE"},
    // The window's field holds -99 ... 999; other codes come from no input.
    {"correction below -99", configData(0, 0x8064), "correction of -100"},
    {"correction above 999", configData(0, 0x7C18), "correction of 1000"},
    {"correction code 0000", configData(0, 0x0000), "correction of 32768"},
    {"correction code FFFF", configData(0, 0xFFFF), "correction of -32767"},
    {"short record", std::vector<std::uint8_t>(8, 0x00), "8 data bytes"},
};

TEST(ConfigRecordTest, RefusesBytesThatNoFieldValuesProduce) {
    for (const BrokenCase& c : brokenCases) {
        SCOPED_TRACE(c.name);
        std::string problem;
        EXPECT_FALSE(configrecord::decode(c.data, problem).has_value());
        // Checks the reason too, so a record refused for some other fault does not pass.
        EXPECT_NE(problem.find(c.problemMentions), std::string::npos) << problem;
    }
}

struct LocateCase {
    const char* name;
    std::vector<std::string> lines;
    std::optional<std::size_t> foundAt;  // index of the record's line
    std::size_t errorLine;               // 0: no error
};

// Has to stay above locateCases, which copies it during initialisation; within one source file
// that runs in order of definition.
const std::string configLine = ":104200000000010051008000000080000000FF005D";

// The record covers 4200 to 420F. A neighbour of 16 bytes at 41F0 ends at 41FF and is fine, while
// one at 41F8 ends at 4207 and overlaps. Segment base 0420 times 16 gives 4200, but linear base
// 0001 moves the offset to 14200, which is another place. All these addresses are hex.
const LocateCase locateCases[] = {
    {"saved snippet", {"header text", configLine, clitest::endOfFile}, 1, 0},
    {"no record there", {clitest::dataRecord(0x0000, 16), clitest::endOfFile}, std::nullopt, 0},
    {"neighbours that touch it",
     {clitest::dataRecord(0x41F0, 16), configLine, clitest::dataRecord(0x4210, 16),
      clitest::endOfFile},
     1,
     0},
    {"a second record for the same bytes",
     {configLine, clitest::dataRecord(0x0000, 16), configLine, clitest::endOfFile},
     0,
     3},
    {"a record running into it",
     {clitest::dataRecord(0x41F8, 16), configLine, clitest::endOfFile},
     std::nullopt,
     1},
    {"a longer record at 0x4200",
     {clitest::dataRecord(0x4200, 32), clitest::endOfFile},
     std::nullopt,
     1},
    {"a single byte inside it",
     {configLine, clitest::dataRecord(0x420F, 1), clitest::endOfFile},
     0,
     2},
    {"offset 0x4200 above a linear base",
     {clitest::linearBase(0x0001), configLine, clitest::endOfFile},
     std::nullopt,
     0},
    {"0x4200 reached through a segment base",
     {clitest::segmentBase(0x0420), clitest::dataRecord(0x0000, 16), clitest::endOfFile},
     1,
     0},
    {"after the end-of-file record", {clitest::endOfFile, configLine}, std::nullopt, 0},
};

TEST(ConfigRecordTest, LocatesTheRecordAndRefusesOverlappingData) {
    for (const LocateCase& c : locateCases) {
        SCOPED_TRACE(c.name);
        const auto parsed = intelhex::parseFile(clitest::joinLines(c.lines, "\r\n"));
        // Every case must parse, overlaps included, so that an error seen below comes from locate.
        // The message is read only when the check fails, which is when an error exists.
        ASSERT_FALSE(parsed.error.has_value()) << parsed.error->message;
        const auto location = configrecord::locate(parsed.file);
        if (c.errorLine == 0) {
            EXPECT_FALSE(location.error.has_value()) << location.error->message;
            EXPECT_EQ(location.line, c.foundAt);
        } else {
            // Guards the two dereferences that follow.
            ASSERT_TRUE(location.error.has_value());
            EXPECT_EQ(location.error->lineNumber, c.errorLine);
            EXPECT_NE(location.error->message.find("overlaps"), std::string::npos);
        }
    }
}

}  // namespace
