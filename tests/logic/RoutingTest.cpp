// Hubs, cables and do-data: copies per hub output, cable requests that reach the
// far end through container boundaries, and the value a do-data element fires.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "elements/logic/zoCableData.h"
#include "elements/logic/zoCableVar.h"
#include "elements/logic/zoDoData.h"
#include "elements/logic/zoHub.h"
#include "elements/logic/zoMath.h"
#include "elements/logic/zoMemory.h"
#include "runtime/SchemeLink.h"
#include "runtime/zoEditMulti.h"
#include "runtime/zoMultiBase.h"
#include "runtime/zoMultiElement.h"
#include "tests/logic/ElementProbes.h"

namespace {

using probes::integerRecord;
using probes::noLinkRecord;
using probes::Recorder;
using probes::sameValue;
using probes::Source;
using probes::textRecord;

class RoutingTest : public probes::Started {};

// Takes the incoming value away (as a reader does) and records what it got.
class Consumer : public TObject {
public:
    std::vector<std::int32_t> got;
    void workConsume(TData& data, std::uint16_t) {
        got.push_back(readInteger(data, TPointRec{}, 0));
    }
};

TEST_F(RoutingTest, HubGivesEveryOutputItsOwnCopyInOrder) {
    TZOHub hub;
    hub.InputCount = 1;
    hub.setOutputCount(3);
    Consumer consumer;  // shared, so the order of calls shows in `got`
    link<&Consumer::workConsume>(hub.eventOut[0], &consumer);
    link<&Consumer::workConsume>(hub.eventOut[1], &consumer);
    link<&Consumer::workConsume>(hub.eventOut[2], &consumer);
    TPointRec in;
    link<&TZOHub::workIn>(in, &hub, 0);

    TData value = integerRecord(5);
    fireEvent(in, value);

    EXPECT_EQ(consumer.got, (std::vector<std::int32_t>{5, 5, 5}));
    EXPECT_TRUE(sameValue(value, integerRecord(5)));  // the input is left as it came
}

// Writes its tag into a shared log when called.
class Tag : public TObject {
public:
    Tag(int tag, std::vector<int>& log) : tag_(tag), log_(log) {}
    void workTag(TData&, std::uint16_t) { log_.push_back(tag_); }

private:
    int tag_;
    std::vector<int>& log_;
};

TEST_F(RoutingTest, HubFinishesEachOutputBeforeTheNext) {
    // Output 0 leads to a second hub with two tagged outputs; output 1 is tagged 3.
    std::vector<int> log;
    Tag tag1(1, log), tag2(2, log), tag3(3, log);
    TZOHub first;
    first.setOutputCount(2);
    TZOHub second;
    second.setOutputCount(2);
    link<&TZOHub::workIn>(first.eventOut[0], &second);
    link<&Tag::workTag>(second.eventOut[0], &tag1);
    link<&Tag::workTag>(second.eventOut[1], &tag2);
    link<&Tag::workTag>(first.eventOut[1], &tag3);
    TPointRec in;
    link<&TZOHub::workIn>(in, &first);

    fireText(in, "x");

    EXPECT_EQ(log, (std::vector<int>{1, 2, 3}));
}

TEST_F(RoutingTest, HubSkipsUnlinkedOutputsAndZeroOutputsDoNothing) {
    TZOHub hub;
    hub.setOutputCount(3);
    Recorder recorder;
    link<&Recorder::workRecord>(hub.eventOut[2], &recorder);
    TPointRec in;
    link<&TZOHub::workIn>(in, &hub);
    fireInteger(in, 1);
    EXPECT_EQ(recorder.calls.size(), 1u);

    TZOHub idle;
    idle.setOutputCount(0);
    EXPECT_TRUE(idle.eventOut.empty());
    link<&TZOHub::workIn>(in, &idle);
    fireInteger(in, 1);  // nothing to fire, nothing breaks
}

TEST_F(RoutingTest, HubOutputCountKeepsTheLowByte) {
    TZOHub hub;
    hub.setOutputCount(258);
    EXPECT_EQ(hub.eventOut.size(), 258u);
    EXPECT_EQ(hub.OutputCount, 2);
}

// A cable with a data end of two wires and a var end reading it.
struct TwoWireCable {
    TZOCableData data;
    TZOCableVar var;
    Source wire0;
    Source wire1;
    TwoWireCable() {
        data.setWireCount(2);
        var.setWireCount(2);
        link<&TZOCableData::varCable>(var.dataCable, &data);
        link<&Source::varAnswer>(data.dataWire[0], &wire0);
        link<&Source::varAnswer>(data.dataWire[1], &wire1);
        wire0.answer = textRecord("cycle");
        wire1.answer = textRecord("correction");
    }
};

TEST_F(RoutingTest, CableWireAnswersItsSourceAndOutOfRangeLeavesTheReaderEmpty) {
    TwoWireCable cable;
    TPointRec wire;
    TData input;

    link<&TZOCableVar::varWire>(wire, &cable.var, 1);
    EXPECT_EQ(readText(input, wire, "default"), "correction");
    link<&TZOCableVar::varWire>(wire, &cable.var, 0);
    EXPECT_EQ(readText(input, wire, "default"), "cycle");
    // Beyond the cable: the request is not answered, the reader's record stays
    // empty, and an empty answer of a linked point beats the default.
    link<&TZOCableVar::varWire>(wire, &cable.var, 2);
    EXPECT_EQ(readText(input, wire, "default"), "");
}

TEST_F(RoutingTest, UnlinkedWireFallsBackLikeAnUnlinkedPoint) {
    TwoWireCable cable;
    cable.data.dataWire[0] = TPointRec{};
    TPointRec wire;
    link<&TZOCableVar::varWire>(wire, &cable.var, 0);

    TData input;
    EXPECT_EQ(readText(input, wire, "default"), "default");
    TData input2 = textRecord("incoming");
    EXPECT_EQ(readText(input2, wire, ""), "incoming");
    EXPECT_EQ(input2.kind, kindEmpty);  // consumed, as with an unlinked point
}

TEST_F(RoutingTest, CableVarWithoutCableOrWithAnotherEndLeavesTheRecordEmpty) {
    TZOCableVar loose;
    TData answer;
    loose.varWire(answer, 0);
    EXPECT_EQ(answer.kind, kindEmpty);

    // A var point that is not a cable's data end answers into the request, not the reader.
    TZOCableVar misrouted;
    Source other;
    other.answer = textRecord("not a cable");
    link<&Source::varAnswer>(misrouted.dataCable, &other);
    TData answer2;
    misrouted.varWire(answer2, 0);
    EXPECT_EQ(other.pulls, 1);
    EXPECT_EQ(answer2.kind, kindEmpty);
}

TEST_F(RoutingTest, CableDataIgnoresAnythingButARequest) {
    TwoWireCable cable;
    TData plain = integerRecord(4);
    cable.data.varCable(plain, 0);
    EXPECT_TRUE(sameValue(plain, integerRecord(4)));
    EXPECT_EQ(cable.wire0.pulls + cable.wire1.pulls, 0);
}

TEST_F(RoutingTest, WireBaseShiftsTheWireNumbers) {
    TwoWireCable cable;
    cable.data.WireBase = 3;
    cable.var.WireBase = 3;  // both ends agree: var point 1 is wire 4, data index 1
    TPointRec wire;
    link<&TZOCableVar::varWire>(wire, &cable.var, 1);
    TData input;
    EXPECT_EQ(readText(input, wire, ""), "correction");

    cable.var.WireBase = 0;  // wire 1 is below the data end's base: not answered
    EXPECT_EQ(readText(input, wire, "default"), "");
}

// A sub-scheme whose cable var reads through the boundary: the request crosses it
// unchanged and the far data end fills the reader's record.
class CableReader : public TClassMultiBase {
public:
    CableReader(TZOMultiElement* container, TParentHandle, TObject*) {
        editMulti = std::make_unique<TZOEditMulti>();
        editMulti->eventInput.resize(1);
        editMulti->dataOutput.resize(2);
        wires = std::make_unique<TZOCableVar>();
        wires->setWireCount(2);
        boundary = editMulti.get();
        editMulti->scheme = this;
        editMulti->container = container;
        link<&TZOEditMulti::varInput>(wires->dataCable, editMulti, 0);
        link<&TZOCableVar::varWire>(editMulti->dataOutput[0], wires, 0);
        link<&TZOCableVar::varWire>(editMulti->dataOutput[1], wires, 1);
    }
    std::unique_ptr<TZOEditMulti> editMulti;
    std::unique_ptr<TZOCableVar> wires;
};

TEST_F(RoutingTest, CableRequestCrossesContainerBoundaries) {
    TwoWireCable cable;  // its data end is what the container's data input reaches
    cable.data.dataWire[1] = TPointRec{};
    TZOMultiElement block(nullptr);
    block.dataInput.resize(1);
    block.eventOutput.resize(0);
    link<&TZOCableData::varCable>(block.dataInput[0], &cable.data);
    block.setFactory(&buildSubScheme<CableReader>);

    TPointRec out0;
    TPointRec out1;
    link<&TZOMultiElement::varOutput>(out0, &block, 0);
    link<&TZOMultiElement::varOutput>(out1, &block, 1);
    TData input;
    EXPECT_EQ(readText(input, out0, "default"), "cycle");
    EXPECT_EQ(readText(input, out1, "default"), "default");  // unlinked wire: kindNoLink

    TData raw;
    pullOrNoLink(raw, out1);
    EXPECT_EQ(raw.kind, kindNoLink);
}

TEST_F(RoutingTest, AWireReadsAsItsSourceReadDirectlyAlsoWhereTheSourceLendsItsAnswer) {
    // A memory cell lends its record and the arithmetic its number: through the cable
    // (and through a boundary on the cable's way) every read gives the same.
    TZOCableData data;
    data.setWireCount(3);
    TZOMemory cell;
    makeText(cell.Value, "12.5");
    TZOMath math;
    math.ResultType = 1;
    math.InitialResult(2.5);
    Source source;
    source.answer = integerRecord(7);
    link<&TZOMemory::varValue>(data.dataWire[0], &cell);
    link<&TZOMath::varResult>(data.dataWire[1], &math);
    link<&Source::varAnswer>(data.dataWire[2], &source);
    TZOCableVar var;
    var.setWireCount(3);
    link<&TZOCableData::varCable>(var.dataCable, &data);
    TZOMultiElement block(nullptr);
    block.dataInput.resize(1);
    link<&TZOCableData::varCable>(block.dataInput[0], &data);
    block.setFactory(&buildSubScheme<CableReader>);

    for (const std::uint8_t resultType : {0, 1}) {
        math.ResultType = resultType;
        for (std::uint16_t w = 0; w < 3; ++w) {
            SCOPED_TRACE(::testing::Message()
                         << "wire " << w << ", result type " << int(resultType));
            TPointRec viaCable, viaBoundary;
            link<&TZOCableVar::varWire>(viaCable, &var, w);
            link<&TZOMultiElement::varOutput>(viaBoundary, &block, w);
            const TPointRec& direct = data.dataWire[w];
            for (const TPointRec* point : {&viaCable, w < 2 ? &viaBoundary : &viaCable}) {
                TData in = textRecord("in"), inDirect = textRecord("in");
                EXPECT_EQ(readText(in, *point, "d"), readText(inDirect, direct, "d"));
                TText a, b;
                EXPECT_EQ(readTextView(in, *point, {}, a), readTextView(inDirect, direct, {}, b));
                EXPECT_EQ(readInteger(in, *point, 3), readInteger(inDirect, direct, 3));
                EXPECT_EQ(readReal(in, *point, 0.5), readReal(inDirect, direct, 0.5));
                TData got = textRecord("old"), gotDirect = textRecord("old");
                readData(in, *point, nullptr, got);
                readData(inDirect, direct, nullptr, gotDirect);
                EXPECT_TRUE(sameValue(got, gotDirect));
                EXPECT_EQ(got.intValue, gotDirect.intValue);
                EXPECT_EQ(got.realValue, gotDirect.realValue);
                EXPECT_EQ(got.textValue, gotDirect.textValue);
                EXPECT_TRUE(sameValue(in, inDirect));
            }
        }
    }
    // The source without an answer of its own was pulled by its handler each time.
    EXPECT_EQ(source.pulls, 2 * 2 * 5 * 2);
}

struct DoDataCase {
    const char* name;
    std::optional<TData> linked;  // answer of dataValue's source, when linked
    TData data;                   // the Data setting
    TData input;
    TData fired;
};

const DoDataCase doDataCases[] = {
    {"Data fires whatever came", std::nullopt, integerRecord(2), textRecord("ignored"),
     integerRecord(2)},
    {"linked source wins", textRecord("00"), integerRecord(2), integerRecord(9), textRecord("00")},
    {"no-link answer falls back to Data", noLinkRecord(), integerRecord(1), {}, integerRecord(1)},
    {"nothing fires an empty record", std::nullopt, {}, integerRecord(9), {}},
};

TEST_F(RoutingTest, DoDataFiresItsOwnValueInsteadOfTheIncomingOne) {
    for (const DoDataCase& c : doDataCases) {
        SCOPED_TRACE(c.name);
        TZODoData doData;
        doData.Data = c.data;
        Source source;
        if (c.linked) {
            source.answer = *c.linked;
            link<&Source::varAnswer>(doData.dataValue, &source);
        }
        Recorder recorder;
        link<&Recorder::workRecord>(doData.eventResult, &recorder);
        TPointRec work;
        link<&TZODoData::workDo>(work, &doData);

        TData record = c.input;
        fireEvent(work, record);

        ASSERT_EQ(recorder.calls.size(), 1u);
        EXPECT_TRUE(sameValue(recorder.calls[0], c.fired));
        // A redirect: the caller's record is the value afterwards, flag removed.
        EXPECT_TRUE(sameValue(record, c.fired));
    }
}

}  // namespace
