// The Intel HEX reader: single records (well formed and every way of being wrong),
// files cut into lines with their own line ends, and the addresses records reach
// under extended segment and linear bases.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/IntelHex.h"
#include "tests/cli/HexFixtures.h"

namespace {

using intelhex::AddressContext;
using intelhex::parseFile;
using intelhex::parseRecord;
using intelhex::Record;

// One well-formed line and the three fields parseRecord must read from it. The byte count and
// checksum have no field here, since the parser only checks them.
struct GoodRecordCase {
    const char* name;
    const char* line;
    std::uint8_t type;
    std::uint16_t offset;
    std::vector<std::uint8_t> data;
};

// Each checksum makes the sum of all the bytes 0 modulo 256. For ":0300300002337A1E" the bytes
// before it add up to 0xE2, and 0x100 - 0xE2 = 0x1E. A new case needs a checksum worked out the
// same way, or it is refused for that instead of testing what its name says.
const GoodRecordCase goodRecords[] = {
    {"end of file", ":00000001FF", 0x01, 0x0000, {}},
    {"extended linear address", ":020000040001F9", 0x04, 0x0000, {0x00, 0x01}},
    {"extended segment address", ":020000021000EC", 0x02, 0x0000, {0x10, 0x00}},
    {"start linear address", ":0400000500001234B1", 0x05, 0x0000, {0x00, 0x00, 0x12, 0x34}},
    {"configuration record",
     ":104200000000010051008000000080000000FF005D",
     0x00,
     0x4200,
     {0x00, 0x00, 0x01, 0x00, 0x51, 0x00, 0x80, 0x00, 0x00, 0x00, 0x80, 0x00, 0x00, 0x00, 0xFF,
      0x00}},
    {"lower-case digits", ":0300300002337a1e", 0x00, 0x0030, {0x02, 0x33, 0x7A}},
    {"blanks and a stray CR around it", "  :0300300002337A1E \r", 0x00, 0x0030, {0x02, 0x33, 0x7A}},
    {"empty data record", ":00123400BA", 0x00, 0x1234, {}},
};

// The name goes into the trace because all the cases share these assertions. The ASSERT has to
// come before the fields are read, as an empty optional must not be dereferenced; it also ends the
// test at the first case refused.
TEST(IntelHexRecordTest, ReadsWellFormedRecords) {
    for (const GoodRecordCase& c : goodRecords) {
        SCOPED_TRACE(c.name);
        std::string problem;
        const auto record = parseRecord(c.line, problem);
        ASSERT_TRUE(record.has_value()) << problem;
        EXPECT_EQ(record->type, c.type);
        EXPECT_EQ(record->offset, c.offset);
        EXPECT_EQ(record->data, c.data);
    }
}

// A line parseRecord must refuse. Only a fragment of the explanation is compared, so the wording
// around it may change freely.
struct BadRecordCase {
    const char* line;
    const char* problemMentions;  // a word the explanation must contain
};

// Apart from the fault they name, the later lines are kept correct, so that no other check can
// refuse them first. ":0100000100FE" adds up to 0x100 and its byte count matches its data, which
// leaves only the length rule for type 01 to break. The line with a blank inside has 11 characters
// after the colon, an odd number, yet the explanation must name the blank.
const BadRecordCase badRecords[] = {
    {"10420000", "':'"},                               // no start code
    {":", "short"},                                    // nothing after it
    {":00000001F", "odd"},                             // half a byte
    {":00000001FG", "'G' is not a hex digit"},         // not hex
    {":00 000001FF", "byte 0x20 is not a hex digit"},  // a blank inside
    {":000001FF", "short"},                            // four bytes only
    {":0200000000FE", "the byte count says 2 data bytes, the record holds 1"},
    {":0000000100", "bad checksum 00, the record's bytes need FF"},
    {":104200000000010051008000000080000000FF005E", "checksum"},  // last digit off by one
    {":00000006FA", "unknown record type 06"},
    {":0100000100FE", "type 01 holds 0 data bytes, this one 1"},      // end of file with data
    {":0100000400FB", "type 04 holds 2 data bytes, this one 1"},      // short linear base
    {":03000005000000F8", "type 05 holds 4 data bytes, this one 3"},  // short start address
};

// Both checks are EXPECTs, so one wrong explanation does not hide the cases after it. The text
// that was actually given is printed on a mismatch.
TEST(IntelHexRecordTest, RefusesMalformedRecordsAndSaysWhy) {
    for (const BadRecordCase& c : badRecords) {
        SCOPED_TRACE(c.line);
        std::string problem;
        EXPECT_FALSE(parseRecord(c.line, problem).has_value());
        EXPECT_NE(problem.find(c.problemMentions), std::string::npos) << problem;
    }
}

// The reverse of parsing: the record holds only type, offset and data, so formatRecord has to
// derive the byte count and the checksum itself. The last two records also appear among the
// well-formed lines above, where one is given in lower case; written out, it must come back in
// upper case.
TEST(IntelHexRecordTest, FormatsRecordsInUpperCaseWithTheirChecksum) {
    Record record;
    record.type = 0x00;
    record.offset = 0x4200;
    record.data = {0x00, 0x00, 0x01, 0x00, 0x51, 0x00, 0x80, 0x00,
                   0x00, 0x00, 0x80, 0x00, 0x00, 0x00, 0xFF, 0x00};
    EXPECT_EQ(intelhex::formatRecord(record), ":104200000000010051008000000080000000FF005D");
    EXPECT_EQ(intelhex::formatRecord(Record{0x01, 0, {}}), ":00000001FF");
    EXPECT_EQ(intelhex::formatRecord(Record{0x00, 0x0030, {0x02, 0x33, 0x7A}}),
              ":0300300002337A1E");
}

TEST(IntelHexFileTest, KeepsEveryLineWithItsOwnLineEnd) {
    // Four lines with three kinds of ending: CR LF, LF, and none. The header bytes are not valid
    // UTF-8, so this also shows that text lines are taken as plain bytes.
    const std::string content =
        "\xC7\xE0\xEC\xE5\xED\xE8\xF2\xE5 header\r\n"  // text in code page 1251
        ":0300300002337A1E\n"
        "\n"
        ":00000001FF";  // no line end at the very end
    const auto parsed = parseFile(content);
    ASSERT_FALSE(parsed.error.has_value());
    const auto& lines = parsed.file.lines;
    ASSERT_EQ(lines.size(), 4u);

    const std::vector<std::string> ends = {"\r\n", "\n", "\n", ""};
    std::string rebuilt;
    // A line's begin and end are offsets into the content, and end lies past the line end. The
    // header is 15 bytes plus CR LF, so it covers 0 to 17 and the next line starts at 17. Were the
    // line end left out of the span, the rebuilt text would lose it.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(i);
        // Line numbers count from 1, the index in the vector from 0.
        EXPECT_EQ(lines[i].number, i + 1);
        EXPECT_EQ(intelhex::lineEnd(content, lines[i]), ends[i]);
        rebuilt += content.substr(lines[i].begin, lines[i].end - lines[i].begin);
    }
    EXPECT_EQ(rebuilt, content);  // the lines cover the file exactly, in order

    EXPECT_FALSE(lines[0].record.has_value());  // the header is text, not a record
    ASSERT_TRUE(lines[1].record.has_value());
    EXPECT_EQ(lines[1].record->offset, 0x0030);
    EXPECT_FALSE(lines[2].record.has_value());
    // This is an index into lines, not a line number: 3 means the fourth line.
    EXPECT_EQ(parsed.file.endOfFile, 3u);
}

TEST(IntelHexFileTest, AByteOrderMarkIsNotPartOfTheFirstLine) {
    const std::string content =
        "\xEF\xBB\xBF" + clitest::joinLines({":0300300002337A1E", clitest::endOfFile}, "\r\n");
    const auto parsed = parseFile(content);
    ASSERT_FALSE(parsed.error.has_value()) << parsed.error->message;
    const auto& lines = parsed.file.lines;
    ASSERT_EQ(lines.size(), 2u);
    // Offsets still count from the start of the content, so the three bytes of the mark are
    // skipped, not removed.
    EXPECT_EQ(lines[0].begin, 3u);
    // Checking for an error alone would not be enough: with the mark still in front, the line
    // would not start with a colon and could pass as text, like a header, without any error.
    ASSERT_TRUE(lines[0].record.has_value());  // the first line is a record
    EXPECT_EQ(lines[0].record->offset, 0x0030);
    EXPECT_EQ(parsed.file.endOfFile, 1u);
}

TEST(IntelHexFileTest, ReportsTheFirstMalformedRecordWithItsLineNumber) {
    const std::string content =
        clitest::joinLines({"header", clitest::dataRecord(0x0000, 16), ":0300300002337A1F",
                            ":00000006FA", clitest::endOfFile},
                           "\r\n");
    const auto parsed = parseFile(content);
    ASSERT_TRUE(parsed.error.has_value());
    EXPECT_EQ(parsed.error->lineNumber, 3u);
    EXPECT_NE(parsed.error->message.find("checksum"), std::string::npos);
}

TEST(IntelHexFileTest, LinesAfterTheEndOfFileRecordAreNotRead) {
    // The second line has a wrong checksum, which would be an error anywhere before the
    // end-of-file record. Here it must stay in the list of lines, without a record and without an
    // error.
    const std::string content =
        clitest::joinLines({clitest::endOfFile, ":0300300002337A1F", "trailer"}, "\n");
    const auto parsed = parseFile(content);
    ASSERT_FALSE(parsed.error.has_value());
    EXPECT_EQ(parsed.file.endOfFile, 0u);
    EXPECT_EQ(parsed.file.lines.size(), 3u);
    EXPECT_FALSE(parsed.file.lines[1].record.has_value());
}

// A base record takes effect only from the next line on, so its own context is still the old one.
// The linear value 0x0001 is shifted left by 16 bits to 0x10000, the segment value 0x0420 by 4
// bits to 0x4200.
TEST(IntelHexFileTest, EachRecordCarriesTheBaseInEffectBeforeIt) {
    const std::string content = clitest::joinLines(
        {clitest::dataRecord(0x4200, 16), clitest::linearBase(0x0001),
         clitest::dataRecord(0x4200, 16), clitest::segmentBase(0x0420),
         clitest::dataRecord(0x0000, 16), clitest::linearBase(0x0000), clitest::endOfFile},
        "\n");
    const auto parsed = parseFile(content);
    ASSERT_FALSE(parsed.error.has_value());
    const auto& lines = parsed.file.lines;
    struct Expected {
        std::uint32_t base;
        bool linear;
    };
    // The first and last entries both have base 0 but differ in the flag: an explicit linear base
    // of zero is not the same as no base, because data running past offset 0xFFFF is placed
    // differently.
    const Expected expected[] = {{0, false},      {0, false},      {0x10000, true}, {0x10000, true},
                                 {0x4200, false}, {0x4200, false}, {0, true}};
    ASSERT_EQ(lines.size(), std::size(expected));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(lines[i].context.base, expected[i].base);
        EXPECT_EQ(lines[i].context.linear, expected[i].linear);
    }
}

// The ranges are listed in the order of the data bytes, not by address, so after a wrap the second
// range lies below the first.
struct RangeCase {
    const char* name;
    AddressContext context;
    std::uint16_t offset;
    std::size_t count;
    std::vector<intelhex::AddressRange> ranges;
};

// Both ends are inclusive: 16 bytes at 0x4200 end at 0x420F. In the segment wrap, offset 0xFFF8
// leaves room for 8 bytes up to 0x1FFFF, and the other 8 go to 0x10000. Inclusive ends also let a
// range stop at 0xFFFFFFFF, where an exclusive end would not fit in 32 bits.
const RangeCase rangeCases[] = {
    {"zero base", {0, false}, 0x4200, 16, {{0x4200, 0x420F}}},
    {"linear base", {0x10000, true}, 0x4200, 16, {{0x14200, 0x1420F}}},
    {"segment base", {0x4200, false}, 0x0000, 16, {{0x4200, 0x420F}}},
    // Within a segment the offset wraps to the segment's start...
    {"segment wrap", {0x10000, false}, 0xFFF8, 16, {{0x1FFF8, 0x1FFFF}, {0x10000, 0x10007}}},
    // ...a linear address runs on into the next 64 KiB...
    {"linear carry", {0x10000, true}, 0xFFF8, 16, {{0x1FFF8, 0x20007}}},
    // ...and wraps only at 4 GiB.
    {"linear wrap", {0xFFFF0000, true}, 0xFFFC, 8, {{0xFFFFFFFC, 0xFFFFFFFF}, {0x0, 0x3}}},
    {"no data", {0, false}, 0x4200, 0, {}},
};

TEST(IntelHexFileTest, DataRangesFollowTheAddressingRules) {
    for (const RangeCase& c : rangeCases) {
        SCOPED_TRACE(c.name);
        Record record;
        record.offset = c.offset;
        // Only the number of bytes affects the ranges; the value is filler.
        record.data.assign(c.count, 0xAA);
        const auto ranges = intelhex::dataRanges(record, c.context);
        // The sizes must agree before the loop indexes both lists.
        ASSERT_EQ(ranges.size(), c.ranges.size());
        for (std::size_t i = 0; i < ranges.size(); ++i) {
            EXPECT_EQ(ranges[i].first, c.ranges[i].first);
            EXPECT_EQ(ranges[i].last, c.ranges[i].last);
        }
    }
}

}  // namespace
