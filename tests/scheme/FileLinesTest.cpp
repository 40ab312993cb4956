// The firmware file lines: the start event, then each line's number reported only
// once its text is in place, in file order, from the EEPROM code text.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "runtime/SchemeLink.h"
#include "runtime/SubSchemeBuild.h"
#include "scheme/zoMultiElement_253CF10.h"
#include "tests/logic/ElementProbes.h"
#include "tests/scheme/SchemeProbes.h"

namespace {

using probes::integerRecord;
using probes::sameValue;
using probes::Source;
using probes::textRecord;
using schemeprobes::headerBytes;
using schemeprobes::isValidDataRecord;
using schemeprobes::LinePuller;
using Numbered = std::vector<std::pair<std::int32_t, std::string>>;

// Logs the start event into the same sequence as the numbered lines.
class StartLog : public TObject {
public:
    explicit StartLog(Numbered& log) : log_(log) {}
    std::vector<TData> calls;
    void workStart(TData& data, std::uint16_t) {
        calls.push_back(data);
        log_.emplace_back(-1, "start");
    }

private:
    Numbered& log_;
};

class FileLinesTest : public probes::Started {
protected:
    void SetUp() override {
        link<&Source::varAnswer>(block->dataInput[0], &code);
        link<&StartLog::workStart>(block->eventOutput[0], &start);
        link<&LinePuller::workLine>(block->eventOutput[1], &lines);
        link<&TZOMultiElement::varOutput>(lines.dataLine, block, 0);
        block->setFactory(&buildSubScheme<TClassMultiElement_253CF10>);
        link<&TZOMultiElement::workInput>(produce, block, 0);
    }

    Source code;
    LinePuller lines;
    StartLog start{lines.got};
    std::unique_ptr<TZOMultiElement> block = newContainer(nullptr, nullptr, 2, 1);
    TPointRec produce;
};

TEST_F(FileLinesTest, StartThenTheThreeLinesInFileOrder) {
    code.answer = textRecord("00015180008000FF");
    TData incoming = integerRecord(42);
    fireEvent(produce, incoming);

    const Numbered expected = {
        {-1, "start"},
        {0, headerBytes},
        {1, ":104200000000010051008000000080000000FF005D"},
        {2, ":00000001FF"},
    };
    EXPECT_EQ(lines.got, expected);
    ASSERT_EQ(start.calls.size(), 1u);
    EXPECT_TRUE(sameValue(start.calls[0], integerRecord(42)));  // a copy of what came
}

TEST_F(FileLinesTest, RunsAreIndependent) {
    code.answer = textRecord("00000000007FF6FF");
    fireEmpty(produce);
    const Numbered first = lines.got;
    lines.got.clear();
    fireEmpty(produce);
    EXPECT_EQ(lines.got, first);
    ASSERT_EQ(first.size(), 4u);
    EXPECT_TRUE(isValidDataRecord(first[2].second)) << first[2].second;
}

TEST_F(FileLinesTest, ALongCodeIsCutAtSixteenCharacters) {
    code.answer = textRecord("000151800010000FF");  // a five-digit correction code
    fireEmpty(produce);
    ASSERT_EQ(lines.got.size(), 4u);
    // The first 16 characters are "000151800010000F": the bytes shift, B8 is 0F and
    // the trailing FF is lost.
    EXPECT_EQ(lines.got[2].second, ":1042000000000100510080000000100000000F00BD");
    EXPECT_TRUE(isValidDataRecord(lines.got[2].second));
}

TEST_F(FileLinesTest, AShortCodeGivesAShorterRecordWhoseChecksumStillMatches) {
    code.answer = textRecord("00FF");  // what the texts are before any computation
    fireEmpty(produce);
    ASSERT_EQ(lines.got.size(), 4u);
    const std::string record = lines.got[2].second;
    EXPECT_EQ(record, ":104200000000FF00000000000000AF");
    // Its byte count no longer matches, but its bytes still sum to 0 modulo 256.
    int sum = 0;
    for (const int b : schemeprobes::recordBytes(record)) sum += b;
    EXPECT_EQ(sum % 256, 0);
}

}  // namespace
