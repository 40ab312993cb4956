// The two code texts: the display text and the EEPROM code text, each built in a
// container from a two-wire code cable, as the top level builds them.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "elements/logic/zoCableData.h"
#include "runtime/SchemeLink.h"
#include "runtime/SubSchemeBuild.h"
#include "scheme/zoMultiElement_253C8E0.h"
#include "scheme/zoMultiElement_3E45230.h"
#include "tests/logic/ElementProbes.h"

namespace {

using probes::Recorder;
using probes::sameValue;
using probes::Source;
using probes::textRecord;

// Builds a text block in a container fed by a two-wire cable and checks the text in three places:
// the caller's record, the fired event and the var output. Wire 0 carries the cycle code and wire
// 1 the correction code, each answered by a source that the test fills. A test builds the block,
// sets the answers and then calls run, which makes the block pull the wires and join the text.
// Blocks built in one test share the recorder, so its calls stand in the order of the runs.
class CodeTextsTest : public probes::Started {
protected:
    void SetUp() override {
        codeCable.setWireCount(2);
        link<&Source::varAnswer>(codeCable.dataWire[0], &cycle);
        link<&Source::varAnswer>(codeCable.dataWire[1], &correction);
    }

    std::unique_ptr<TZOMultiElement> build(TFactory factory) {
        auto block = newContainer(nullptr, nullptr, 1, 1);
        link<&TZOCableData::varCable>(block->dataInput[0], &codeCable);
        link<&Recorder::workRecord>(block->eventOutput[0], &fired);
        block->setFactory(factory);
        return block;
    }

    // Calls the block with `incoming` and returns what the caller's record holds after.
    TData run(TZOMultiElement& block, const std::string& incoming) {
        TPointRec call;
        link<&TZOMultiElement::workInput>(call, &block, 0);
        TData record = textRecord(incoming);
        fireEvent(call, record);
        return record;
    }

    // Reads the var output without calling the block, so it gives the text of the latest run, or
    // an empty text before the first.
    static std::string lastText(TZOMultiElement& block) {
        TData answer;
        block.varOutput(answer, 0);
        return toText(answer).str();
    }

    TZOCableData codeCable;
    Source cycle;
    Source correction;
    Recorder fired;
};

struct TextsCase {
    const char* cycle;
    const char* correction;
    const char* display;
    const char* eeprom;
};

// The EEPROM text is cycle, "00", correction, "FF" with no spaces. Codes are neither padded nor
// cut: the correction 10000 gives 8 + 2 + 5 + 2 = 17 characters, and two empty codes leave just
// the fixed parts.
const TextsCase textsCases[] = {
    {"00015180", "8000", "00015180  00  8000", "00015180008000FF"},
    {"00000000", "7FF6", "00000000  00  7FF6", "00000000007FF6FF"},
    {"00015180", "10000", "00015180  00  10000", "000151800010000FF"},  // 17 characters
    {"", "", "  00  ", "00FF"},                                         // nothing computed yet
};

TEST_F(CodeTextsTest, TextsAreTheCodesJoinedAsTheyAre) {
    auto display = build(&buildSubScheme<TClassMultiElement_253C8E0>);
    auto eeprom = build(&buildSubScheme<TClassMultiElement_3E45230>);
    EXPECT_EQ(lastText(*display), "");  // nothing built yet
    EXPECT_EQ(lastText(*eeprom), "");

    for (const TextsCase& c : textsCases) {
        SCOPED_TRACE(c.display);
        cycle.answer = textRecord(c.cycle);
        correction.answer = textRecord(c.correction);
        // The recorder keeps calls from earlier cases, which would break the count of two below.
        fired.calls.clear();

        // The incoming value is never used; the caller's record ends as the text.
        EXPECT_TRUE(sameValue(run(*display, "junk"), textRecord(c.display)));
        EXPECT_TRUE(sameValue(run(*eeprom, "junk"), textRecord(c.eeprom)));

        ASSERT_EQ(fired.calls.size(), 2u);
        EXPECT_TRUE(sameValue(fired.calls[0], textRecord(c.display)));
        EXPECT_TRUE(sameValue(fired.calls[1], textRecord(c.eeprom)));
        EXPECT_EQ(lastText(*display), c.display);
        EXPECT_EQ(lastText(*eeprom), c.eeprom);
    }
}

TEST_F(CodeTextsTest, EachWireIsPulledOncePerText) {
    auto eeprom = build(&buildSubScheme<TClassMultiElement_3E45230>);
    cycle.answer = textRecord("00015180");
    correction.answer = textRecord("8000");
    run(*eeprom, "");
    // The sources are new in each test, so a pull made while building the block would be counted
    // here too.
    EXPECT_EQ(cycle.pulls, 1);
    EXPECT_EQ(correction.pulls, 1);
}

}  // namespace
