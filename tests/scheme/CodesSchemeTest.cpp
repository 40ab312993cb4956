// Cycle and correction codes: the sub-scheme built in a container, fed through a
// duration cable and a correction source as the top level feeds it, and read back
// through its code cable.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeinfo>

#include "elements/logic/zoCableData.h"
#include "elements/logic/zoCableVar.h"
#include "runtime/SchemeLink.h"
#include "runtime/SubSchemeBuild.h"
#include "runtime/zoEditMulti.h"
#include "scheme/zoMultiElement_253C990.h"
#include "scheme/zoMultiElement_253CAF0.h"
#include "scheme/zoMultiElement_253CC50.h"
#include "tests/logic/ElementProbes.h"

namespace {

using probes::integerRecord;
using probes::Recorder;
using probes::sameValue;
using probes::Source;
using probes::textRecord;

// The codes block with its outer neighbours: four duration sources on a cable, a
// correction source, a recorder on its event and a cable reader on its var point.
class CodesSchemeTest : public probes::Started {
protected:
    // The sources start at zero, so a test that changes one input gets codes that depend on that
    // input alone: with nothing changed, a recompute gives 00000000 and 8000. The reader and the
    // call point are linked last because they point into the finished container.
    void SetUp() override {
        durations.setWireCount(4);
        for (std::size_t i = 0; i < 4; ++i)
            link<&Source::varAnswer>(durations.dataWire[i], &duration[i]);
        for (Source& d : duration) d.answer = textRecord("0");
        correction.answer = integerRecord(0);

        block = newContainer(nullptr, nullptr, 1, 2);
        link<&TZOCableData::varCable>(block->dataInput[0], &durations);
        link<&Source::varAnswer>(block->dataInput[1], &correction);
        link<&Recorder::workRecord>(block->eventOutput[0], &done);
        block->setFactory(&buildSubScheme<TClassMultiElement_253C990>);

        link<&TZOMultiElement::varOutput>(codes.dataCable, block, 0);
        link<&TZOMultiElement::workInput>(recompute, block, 0);
    }

    // Changes only what the sources will answer; the codes follow when `recompute` is fired.
    void set(const char* days, const char* hours, const char* minutes, const char* seconds) {
        duration[0].answer = textRecord(days);
        duration[1].answer = textRecord(hours);
        duration[2].answer = textRecord(minutes);
        duration[3].answer = textRecord(seconds);
    }
    // Reads one wire of the block's code cable, 0 for the cycle code and 1 for the correction
    // code. Reading does not recompute, so before the first recompute the answer is an empty
    // record.
    TData code(std::uint16_t wire) {
        TData answer;
        codes.varWire(answer, wire);
        return answer;
    }

    TZOCableData durations;
    Source duration[4];
    Source correction;
    Recorder done;
    // Members are destroyed in reverse order, so the block goes after the reader and the call
    // point linked to it, and before the cable, sources and recorder it is linked to itself.
    std::unique_ptr<TZOMultiElement> block;
    TZOCableVar codes;
    TPointRec recompute;
};

struct CycleCase {
    const char* days;
    const char* hours;
    const char* minutes;
    const char* seconds;
    const char* cycle;
};

// The total is days * 86400 + hours * 3600 + minutes * 60 + seconds, as eight hex digits. The
// second row is 3600 + 60 + 1 = 3661, or E4D, and -1 wraps to FFFFFFFF. In the last row "1x"
// counts as 1, "abc" and "" as 0, so 86400 + 7 = 86407, or 15187.
const CycleCase cycleCases[] = {
    {"1", "0", "0", "0", "00015180"},
    {"0", "1", "1", "1", "00000E4D"},
    {"", "", "", "", "00000000"},
    {"0", "1.5", "0", "0", "00001518"},
    {"0", "0", "0.5", "0", "0000001E"},
    {"0.00001", "0", "0", "0", "00000001"},  // 0.864 rounds to 1
    {"0", "0", "0", "2.5", "00000002"},      // ties to even
    {"0", "0", "0", "3.5", "00000004"},
    {"0", "0", "0", "-1", "FFFFFFFF"},
    {"49711", "0", "0", "0", "0000F680"},  // 4295030400 seconds wrap modulo 2^32
    {"2", "3", "4", "5", "0002CE25"},      // 172800 + 10800 + 240 + 5
    {"1x", "abc", "", "7", "00015187"},    // texts count as the text rules read them
};

TEST_F(CodesSchemeTest, CycleCodeIsTheTotalInSecondsAsHex) {
    for (const CycleCase& c : cycleCases) {
        SCOPED_TRACE(std::string(c.days) + "/" + c.hours + "/" + c.minutes + "/" + c.seconds);
        set(c.days, c.hours, c.minutes, c.seconds);
        fireEmpty(recompute);
        EXPECT_TRUE(sameValue(code(0), textRecord(c.cycle)));
    }
}

struct CorrectionCase {
    TData correction;
    const char* code;
};

// The offset puts zero at 8000, so -10 gives 32758, or 7FF6. The width is not held to four digits:
// 32768 + 32768 = 65536 needs five, and -32769 + 32768 = -1 gives eight. The text 2.5 ends as
// 32770, and an empty record counts as 0.
const CorrectionCase correctionCases[] = {
    {integerRecord(0), "8000"},      {integerRecord(1), "8001"},
    {integerRecord(-1), "7FFF"},     {integerRecord(-10), "7FF6"},
    {integerRecord(32768), "10000"}, {integerRecord(-32769), "FFFFFFFF"},
    {textRecord("2.5"), "8002"},     {probes::emptyRecord(), "8000"},
};

TEST_F(CodesSchemeTest, CorrectionCodeIsTheCorrectionPlus32768AsHex) {
    for (const CorrectionCase& c : correctionCases) {
        SCOPED_TRACE(c.code);
        correction.answer = c.correction;
        done.calls.clear();
        fireEmpty(recompute);
        EXPECT_TRUE(sameValue(code(1), textRecord(c.code)));
        // The block's event carries the correction code once both are rebuilt.
        ASSERT_EQ(done.calls.size(), 1u);
        EXPECT_TRUE(sameValue(done.calls[0], textRecord(c.code)));
    }
}

TEST_F(CodesSchemeTest, EachInputIsPulledOnceWhenItsStepRuns) {
    set("1", "2", "3", "4");
    fireEmpty(recompute);
    // Checked before the code is read, so the count is that of the recompute alone. The total is
    // 86400 + 7200 + 180 + 4 = 93784, or 16E58.
    for (const Source& d : duration) EXPECT_EQ(d.pulls, 1);
    EXPECT_EQ(correction.pulls, 1);
    EXPECT_TRUE(sameValue(code(0), textRecord("00016E58")));
}

TEST_F(CodesSchemeTest, CodesAreEmptyBeforeTheFirstRecompute) {
    EXPECT_EQ(code(0).kind, kindEmpty);
    EXPECT_EQ(code(1).kind, kindEmpty);
    TData input;
    TPointRec wire;
    link<&TZOCableVar::varWire>(wire, &codes, 0);
    // The wire is linked and answers with an empty record, which reads as an empty text; the
    // default is not used in its place.
    EXPECT_EQ(readText(input, wire, "default"), "");
}

TEST_F(CodesSchemeTest, AnUnlinkedDurationWireTakesTheValueThatCameWithTheCall) {
    // An empty point unlinks the wire, so the "0" that `set` gives the days source is never
    // pulled. The 2 sent with the call stands in for it: 2 * 86400 = 172800, or 2A300.
    durations.dataWire[0] = TPointRec{};  // days
    set("0", "0", "0", "0");
    fireInteger(recompute, 2);
    EXPECT_TRUE(sameValue(code(0), textRecord("0002A300")));  // 2 days
}

TEST_F(CodesSchemeTest, IntegerInputsWorkAsTheNumberFieldsGiveThem) {
    duration[0].answer = integerRecord(1);
    duration[1].answer = integerRecord(1);
    duration[2].answer = integerRecord(1);
    duration[3].answer = integerRecord(1);
    fireEmpty(recompute);
    // 86400 + 3600 + 60 + 1 = 90061, or 15FCD, the same as texts of "1" would give.
    EXPECT_TRUE(sameValue(code(0), textRecord("00015FCD")));
}

TEST_F(CodesSchemeTest, InnerBlocksHoldTheirOwnSchemeClasses) {
    auto* scheme = dynamic_cast<TClassMultiElement_253C990*>(block->boundary->scheme);
    ASSERT_NE(scheme, nullptr);
    // The outer scheme has no owner, while the duration block inside it names this scheme as its
    // owner.
    EXPECT_EQ(scheme->OwnerScheme, nullptr);
    // Named first: clang warns of a typeid whose operand calls a function.
    const auto& durationScheme = *scheme->durationBlock->boundary->scheme;
    const auto& correctionScheme = *scheme->correctionBlock->boundary->scheme;
    EXPECT_EQ(typeid(durationScheme), typeid(TClassMultiElement_253CAF0));
    EXPECT_EQ(typeid(correctionScheme), typeid(TClassMultiElement_253CC50));
    EXPECT_EQ(scheme->durationBlock->OwnerScheme, scheme);
}

}  // namespace
