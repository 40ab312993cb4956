// The Intel HEX data record: the record body from the code digits, one record byte
// cell, the checksum chain of twenty cells and the line store.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <typeinfo>
#include <vector>

#include "runtime/SchemeLink.h"
#include "runtime/SubSchemeBuild.h"
#include "scheme/zoMultiElement_253D1D0.h"
#include "scheme/zoMultiElement_3E45020.h"
#include "scheme/zoMultiElement_RecordByteCell.h"
#include "tests/logic/ElementProbes.h"
#include "tests/scheme/SchemeProbes.h"

namespace {

using probes::integerRecord;
using probes::Recorder;
using probes::sameValue;
using probes::Source;
using probes::textRecord;
using schemeprobes::isValidDataRecord;

class RecordTest : public probes::Started {};

// Record body: data 0 answers the code digits; event 0 is recorded.
struct BodyBlock {
    // The block is declared after both probes and so destroyed before them, which keeps its links
    // pointing at live objects for its whole life.
    Source digits;
    Recorder fired;
    std::unique_ptr<TZOMultiElement> block = newContainer(nullptr, nullptr, 1, 1);
    BodyBlock() {
        link<&Source::varAnswer>(block->dataInput[0], &digits);
        link<&Recorder::workRecord>(block->eventOutput[0], &fired);
        block->setFactory(&buildSubScheme<TClassMultiElement_3E45020>);
    }
    // Runs the block once for a code and returns the text its event carried. Clearing the recorder
    // first lets one block serve many cases. Any event count other than one comes back as a
    // readable text, so a missing or doubled event shows up in the caller's string comparison.
    std::string build(const std::string& code) {
        digits.answer = textRecord(code);
        fired.calls.clear();
        TPointRec call;
        link<&TZOMultiElement::workInput>(call, block, 0);
        // The event's own text plays no part in the expected bodies: the code reaches the block
        // only through the data link to digits.
        fireText(call, "ignored");
        return fired.calls.size() == 1 ? toText(fired.calls[0]).str()
                                       : "<fired " + std::to_string(fired.calls.size()) + " times>";
    }
};

struct BodyCase {
    const char* code;
    const char* body;
};

// The body is the fixed start ":10420000" plus eight two-digit groups of the code, each followed
// by "00". For "00015180008000FF" the groups 00, 01, 51, 80 give 0000 0100 5100 8000. For "ABC"
// they are AB, C and six empty ones, giving AB00, C00 and six times 00, so a short code yields a
// shorter body.
const BodyCase bodyCases[] = {
    {"00015180008000FF", ":104200000000010051008000000080000000FF00"},
    {"0123456789ABCDEF", ":1042000001002300450067008900AB00CD00EF00"},
    {"000151800010000F", ":1042000000000100510080000000100000000F00"},
    {"ABC", ":10420000AB00C00000000000000"},  // short: empty groups give "00" only
    {"0", ":1042000000000000000000000"},
};

TEST_F(RecordTest, BodyInterleavesTheCodeBytesWithZeros) {
    BodyBlock body;
    for (const BodyCase& c : bodyCases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(body.build(c.code), c.body);
    }
    // A full body has 41 characters: the colon, 8 header digits and 8 groups of 4 digits. That is
    // 20 bytes, one for each cell of the checksum chain.
    EXPECT_EQ(std::string(bodyCases[0].body).size(), 41u);
}

TEST_F(RecordTest, BodyOfAnEmptyCodeIsNeverFired) {
    BodyBlock body;
    EXPECT_EQ(body.build(""), "<fired 0 times>");  // an empty text stops the first copy
}

// One cell: data 0 record, data 1 position, data 2 sum so far.
TEST_F(RecordTest, CellAddsItsByteAndAdvancesThePosition) {
    // Position counts characters from 1, so position 2 is the first digit after the colon. The
    // cell reads two characters there as hex and adds them to the sum.
    struct CellCase {
        const char* record;
        std::int32_t position;
        std::int32_t sum;
        std::int32_t newSum;
    };
    // In the second case position 4 of ":10420000" holds 42, and 0x10 + 0x42 = 0x52. The third
    // reads ff and gives 1 + 255 = 256, which shows that a cell does not reduce the sum to one
    // byte.
    const CellCase cases[] = {
        {":10420000", 2, 0, 0x10}, {":10420000", 4, 0x10, 0x52},
        {":1042ff", 6, 1, 256},    {":10", 4, 7, 7},  // beyond the end: an empty group is worth 0
        {":1G", 2, 0, 1},  // a group that is not hex counts its leading digits
    };
    for (const CellCase& c : cases) {
        SCOPED_TRACE(std::string(c.record) + " at " + std::to_string(c.position));
        Source record, position, sum;
        record.answer = textRecord(c.record);
        position.answer = integerRecord(c.position);
        sum.answer = integerRecord(c.sum);
        Recorder fired;
        auto cell = newContainer(nullptr, nullptr, 1, 3);
        link<&Source::varAnswer>(cell->dataInput[0], &record);
        link<&Source::varAnswer>(cell->dataInput[1], &position);
        link<&Source::varAnswer>(cell->dataInput[2], &sum);
        link<&Recorder::workRecord>(cell->eventOutput[0], &fired);
        cell->setFactory(&buildSubScheme<TClassMultiElement_253D280>);
        TPointRec call;
        link<&TZOMultiElement::workInput>(call, cell, 0);

        fireEmpty(call);

        // Must be an ASSERT, since the next line indexes the first recorded call.
        ASSERT_EQ(fired.calls.size(), 1u);
        EXPECT_TRUE(sameValue(fired.calls[0], integerRecord(c.newSum)));
        TData out;
        cell->varOutput(out, 0);
        EXPECT_TRUE(sameValue(out, textRecord(c.record)));  // forwarded from data 0
        // The three outputs have the same order as the three data inputs: record, position, sum.
        // The position grows by 2, one hex pair, so a following cell fed from these outputs reads
        // the next byte.
        cell->varOutput(out, 1);
        EXPECT_TRUE(sameValue(out, integerRecord(c.position + 2)));
        cell->varOutput(out, 2);
        EXPECT_TRUE(sameValue(out, integerRecord(c.newSum)));
    }
}

// Checksum and line store: data 0 answers the record body.
struct ChecksumBlock {
    Source body;
    Recorder fired;
    std::unique_ptr<TZOMultiElement> block = newContainer(nullptr, nullptr, 1, 1);
    // Event input 0 pulls the body, computes its checksum and stores the completed line; input 1
    // stores the text that arrives with the event itself.
    TPointRec withChecksum;
    TPointRec passThrough;
    ChecksumBlock() {
        link<&Source::varAnswer>(block->dataInput[0], &body);
        link<&Recorder::workRecord>(block->eventOutput[0], &fired);
        block->setFactory(&buildSubScheme<TClassMultiElement_253D1D0>);
        link<&TZOMultiElement::workInput>(withChecksum, block, 0);
        link<&TZOMultiElement::workInput>(passThrough, block, 1);
    }
    // Reads the stored line back through data output 0, so the store is checked apart from the
    // text the event carried.
    std::string kept() {
        TData line;
        block->varOutput(line, 0);
        return toText(line).str();
    }
};

struct LineCase {
    const char* body;
    const char* line;
};

// In the first case the header gives 0x10 + 0x42 = 0x52 and the data 01 + 51 + 80 + 80 + FF =
// 0x251, together 0x2A3. The low byte A3 negated is 5D. Bodies shorter than 20 bytes work too,
// because cells beyond the end add 0. The checksum is appended and the body's own letters keep
// their case.
const LineCase lineCases[] = {
    {":104200000000010051008000000080000000FF00", ":104200000000010051008000000080000000FF005D"},
    {":1042000000000000000000000000000000000000", ":1042000000000000000000000000000000000000AE"},
    {":104200000000000000000000000080000000FF00", ":104200000000000000000000000080000000FF002F"},
    {":10420000ff00", ":10420000ff00AF"},  // lower case is read as upper case
    {":00000000", ":0000000000"},          // a sum of 0 gives "00"
};

TEST_F(RecordTest, ChecksumIsTheLowByteOfTheNegatedSum) {
    ChecksumBlock checksum;
    for (const LineCase& c : lineCases) {
        SCOPED_TRACE(c.body);
        checksum.body.answer = textRecord(c.body);
        // The block is reused for all cases, so old calls must go or the count of one below would
        // fail from the second case on.
        checksum.fired.calls.clear();

        fireEmpty(checksum.withChecksum);

        ASSERT_EQ(checksum.fired.calls.size(), 1u);
        EXPECT_TRUE(sameValue(checksum.fired.calls[0], textRecord(c.line)));
        EXPECT_EQ(checksum.kept(), c.line);
    }
}

TEST_F(RecordTest, PassThroughKeepsTheIncomingLineUnchanged) {
    ChecksumBlock checksum;
    // This text would spoil the result if it were pulled; the zero pull count at the end proves
    // that data input 0 is left alone on this path.
    checksum.body.answer = textRecord("not read");
    fireText(checksum.passThrough, ":00000001FF");
    ASSERT_EQ(checksum.fired.calls.size(), 1u);
    EXPECT_TRUE(sameValue(checksum.fired.calls[0], textRecord(":00000001FF")));
    EXPECT_EQ(checksum.kept(), ":00000001FF");
    EXPECT_EQ(checksum.body.pulls, 0);
}

// The cell test above runs only the first of these classes, so this one pins which class sits at
// each of the twenty places.
TEST_F(RecordTest, EveryCellHoldsTheClassOfItsPlace) {
    ChecksumBlock checksum;
    // The cast gives null if the container was built with another scheme class, and the ASSERT
    // then stops before the cells are reached.
    auto* scheme = dynamic_cast<TClassMultiElement_253D1D0*>(checksum.block->boundary->scheme);
    ASSERT_NE(scheme, nullptr);
    const TZOMultiElement* cells[] = {
        scheme->cell1.get(),  scheme->cell2.get(),  scheme->cell3.get(),  scheme->cell4.get(),
        scheme->cell5.get(),  scheme->cell6.get(),  scheme->cell7.get(),  scheme->cell8.get(),
        scheme->cell9.get(),  scheme->cell10.get(), scheme->cell11.get(), scheme->cell12.get(),
        scheme->cell13.get(), scheme->cell14.get(), scheme->cell15.get(), scheme->cell16.get(),
        scheme->cell17.get(), scheme->cell18.get(), scheme->cell19.get(), scheme->cell20.get(),
    };
    const std::type_info* types[] = {
        &typeid(TClassMultiElement_253D280), &typeid(TClassMultiElement_253D330),
        &typeid(TClassMultiElement_253D3E0), &typeid(TClassMultiElement_253D490),
        &typeid(TClassMultiElement_253D540), &typeid(TClassMultiElement_253D5F0),
        &typeid(TClassMultiElement_253D6A0), &typeid(TClassMultiElement_253D750),
        &typeid(TClassMultiElement_253D800), &typeid(TClassMultiElement_253D8B0),
        &typeid(TClassMultiElement_3E447E0), &typeid(TClassMultiElement_3E44890),
        &typeid(TClassMultiElement_3E44940), &typeid(TClassMultiElement_3E449F0),
        &typeid(TClassMultiElement_3E44AA0), &typeid(TClassMultiElement_3E44B50),
        &typeid(TClassMultiElement_3E44C00), &typeid(TClassMultiElement_3E44CB0),
        &typeid(TClassMultiElement_3E44D60), &typeid(TClassMultiElement_3E44E10),
    };
    for (std::size_t k = 0; k < 20; ++k) {
        SCOPED_TRACE(k + 1);
        // Dereferencing makes typeid report the class of the object actually built, not the
        // declared type of the pointer.
        EXPECT_EQ(typeid(*cells[k]->boundary->scheme), *types[k]);
        EXPECT_EQ(cells[k]->OwnerScheme, scheme);
    }
}

TEST_F(RecordTest, BodyAndChecksumMakeValidRecordsForAnyCode) {
    BodyBlock body;
    ChecksumBlock checksum;
    // The fixed seed makes the generator repeat its sequence on each run; the trace below names
    // the failing code.
    std::mt19937 random(20240601);
    std::uniform_int_distribution<int> digit(0, 15);
    for (int sample = 0; sample < 200; ++sample) {
        std::string code;
        for (int i = 0; i < 16; ++i) code += "0123456789ABCDEF"[digit(random)];
        SCOPED_TRACE(code);
        // Chains the two blocks by hand: the text fired by the body block becomes the answer the
        // checksum block pulls.
        checksum.body.answer = textRecord(body.build(code));
        fireEmpty(checksum.withChecksum);
        const std::string line = checksum.kept();
        // The 41 characters of a full body plus two checksum digits.
        EXPECT_EQ(line.size(), 43u);
        EXPECT_TRUE(isValidDataRecord(line)) << line;
        // The data bytes are the code's groups, each followed by 00.
        for (std::size_t k = 0; k < 8; ++k) {
            // Data starts at offset 9, after the colon and 8 header digits, and each group takes 4
            // characters. For k = 1 the digits at 13 must equal the code's digits at 2, with the
            // zeros at 15.
            EXPECT_EQ(line.substr(9 + 4 * k, 2), code.substr(2 * k, 2));
            EXPECT_EQ(line.substr(11 + 4 * k, 2), "00");
        }
    }
}

}  // namespace
