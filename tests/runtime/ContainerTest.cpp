// Sub-scheme containers: calls and pulls across boundaries in both directions,
// nesting, redirect chains through boundaries, deferred builds, and ownership.
// The test schemes are written the way the generated scheme classes are: elements
// in creation order, then the links one per line, then the finishing calls.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "runtime/SchemeLink.h"
#include "runtime/Share.h"
#include "runtime/SubSchemeBuild.h"
#include "runtime/zoEditMulti.h"
#include "runtime/zoMultiBase.h"
#include "runtime/zoMultiElement.h"
#include "tests/runtime/Probes.h"
#include "tests/runtime/SmallStack.h"

namespace {

using probes::Adder;
using probes::Census;
using probes::integerRecord;
using probes::Recorder;
using probes::Relay;
using probes::runOnSmallStack;
using probes::Source;

struct SchemeTally {
    static inline int built = 0;
    static inline int destroyed = 0;
    SchemeTally() { ++built; }
    ~SchemeTally() { ++destroyed; }
    SchemeTally(const SchemeTally&) = delete;
    SchemeTally& operator=(const SchemeTally&) = delete;
};

// Innermost: adds 100 to a call, answers its input pulled from outside plus 1000.
class InnerScheme : public TClassMultiBase {
public:
    InnerScheme(TZOMultiElement* container, TParentHandle, TObject* owner) : OwnerScheme(owner) {
        editMulti = newBoundary(1, 1);
        relay = std::make_unique<Relay>();
        relay->Step = 100;
        adder = std::make_unique<Adder>();
        adder->Step = 1000;

        attachBoundary(*this, *editMulti, container);

        link<&Relay::workAdd>(editMulti->eventInput[0], relay);
        link<&TZOEditMulti::workOutput>(relay->eventResult, editMulti, 0);
        link<&Adder::varSum>(editMulti->dataOutput[0], adder);
        link<&TZOEditMulti::varInput>(adder->dataIn, editMulti, 0);
    }

    SchemeTally tally;
    TObject* OwnerScheme;
    std::unique_ptr<TZOEditMulti> editMulti;
    std::unique_ptr<Relay> relay;
    std::unique_ptr<Adder> adder;
};

// Middle: work 0 adds 1 and goes out; work 1 goes through the inner scheme; var 0 is
// the inner scheme's answer; var 1 and work 2 are unlinked inside.
class MiddleScheme : public TClassMultiBase {
public:
    MiddleScheme(TZOMultiElement* container, TParentHandle parent, TObject* owner)
        : OwnerScheme(owner) {
        editMulti = newBoundary(3, 2);
        relay = std::make_unique<Relay>();
        relay->Step = 1;
        innerBlock = newContainer(parent, this, 1, 1);

        attachBoundary(*this, *editMulti, container);

        link<&Relay::workAdd>(editMulti->eventInput[0], relay);
        link<&TZOEditMulti::workOutput>(relay->eventResult, editMulti, 0);
        link<&TZOMultiElement::workInput>(editMulti->eventInput[1], innerBlock, 0);
        link<&TZOEditMulti::workOutput>(innerBlock->eventOutput[0], editMulti, 0);
        link<&TZOMultiElement::varOutput>(editMulti->dataOutput[0], innerBlock, 0);
        link<&TZOEditMulti::varInput>(innerBlock->dataInput[0], editMulti, 1);

        innerBlock->setFactory(&buildSubScheme<InnerScheme>);
    }

    SchemeTally tally;
    TObject* OwnerScheme;
    std::unique_ptr<TZOEditMulti> editMulti;
    std::unique_ptr<Relay> relay;
    std::unique_ptr<TZOMultiElement> innerBlock;
};

// Top level: the container's output runs through a relay (+10000) into a recorder;
// its second input answers 7, its first is unlinked.
class OuterScheme : public TObject {
public:
    explicit OuterScheme(std::uint8_t deferred = 0) {
        recorder = std::make_unique<Recorder>();
        outputRelay = std::make_unique<Relay>();
        outputRelay->Step = 10000;
        source = std::make_unique<Source>();
        source->answer = integerRecord(7);
        block = newContainer(nullptr, this, 1, 2);
        block->Deferred = deferred;

        link<&Relay::workAdd>(block->eventOutput[0], outputRelay);
        link<&Recorder::workRecord>(outputRelay->eventResult, recorder);
        link<&Source::varAnswer>(block->dataInput[1], source);

        block->setFactory(&buildSubScheme<MiddleScheme>);
    }

    MiddleScheme& middle() { return *static_cast<MiddleScheme*>(block->boundary->scheme); }

    std::unique_ptr<Recorder> recorder;
    std::unique_ptr<Relay> outputRelay;
    std::unique_ptr<Source> source;
    std::unique_ptr<TZOMultiElement> block;
};

class Containers : public ::testing::Test {
protected:
    void SetUp() override {
        installDispatchers();
        Census::reset();
        SchemeTally::built = SchemeTally::destroyed = 0;
    }
};

TEST_F(Containers, CallGoesInAndComesOutThroughTheOuterRedirectChain) {
    OuterScheme scheme;
    TPointRec call;
    link<&TZOMultiElement::workInput>(call, scheme.block, 0);
    TData data = integerRecord(5);
    fireEvent(call, data);
    // +1 inside, out through workOutput, +10000 outside, all before the call returns.
    ASSERT_EQ(scheme.recorder->calls.size(), 1u);
    EXPECT_EQ(scheme.recorder->calls[0].intValue, 10006);
    EXPECT_EQ(data.kind, kindInteger);
    EXPECT_EQ(data.intValue, 10006);  // the caller's record holds the chain's last value
}

TEST_F(Containers, CallCrossesTwoNestedBoundariesBothWays) {
    OuterScheme scheme;
    TPointRec call;
    link<&TZOMultiElement::workInput>(call, scheme.block, 1);
    TData data = integerRecord(5);
    fireEvent(call, data);
    ASSERT_EQ(scheme.recorder->calls.size(), 1u);
    EXPECT_EQ(scheme.recorder->calls[0].intValue, 10105);
    EXPECT_EQ(data.intValue, 10105);
}

TEST_F(Containers, CallIntoAnUnlinkedInnerPointFiresNothing) {
    OuterScheme scheme;
    TPointRec call;
    link<&TZOMultiElement::workInput>(call, scheme.block, 2);
    TData data = integerRecord(5);
    fireEvent(call, data);
    EXPECT_TRUE(scheme.recorder->calls.empty());
    EXPECT_EQ(data.kind, kindInteger);
    EXPECT_EQ(data.intValue, 5);
}

TEST_F(Containers, PullReachesThreeLevelsInAndOutAgain) {
    OuterScheme scheme;
    TPointRec pull;
    link<&TZOMultiElement::varOutput>(pull, scheme.block, 0);
    TData none;
    // outer var 0 -> middle -> inner adder, whose input goes back out to the source (7).
    EXPECT_EQ(readInteger(none, pull, 3), 1007);
    EXPECT_EQ(scheme.source->pulls, 1);
}

// A sub-scheme that only hands its outer input 0 back out as its var 0, as a chain
// of record cells hands the record text from cell to cell.
class PassScheme : public TClassMultiBase {
public:
    PassScheme(TZOMultiElement* container, TParentHandle, TObject* owner) : OwnerScheme(owner) {
        editMulti = newBoundary(0, 1);
        attachBoundary(*this, *editMulti, container);
        link<&TZOEditMulti::varInput>(editMulti->dataOutput[0], editMulti, 0);
    }
    TObject* OwnerScheme;
    std::unique_ptr<TZOEditMulti> editMulti;
};

// Containers in series: container i's input 0 is container i-1's var 0, the first
// one's is the source (or nothing). Every other container is deferred.
struct PassChain {
    explicit PassChain(std::size_t length, bool sourceLinked) {
        source.answer = integerRecord(42);
        for (std::size_t i = 0; i < length; ++i) {
            blocks.push_back(newContainer(nullptr, nullptr, 0, 1));
            blocks[i]->Deferred = i % 2;
            if (i > 0)
                link<&TZOMultiElement::varOutput>(blocks[i]->dataInput[0], blocks[i - 1], 0);
            else if (sourceLinked)
                link<&Source::varAnswer>(blocks[0]->dataInput[0], &source);
        }
        for (auto& block : blocks) block->setFactory(&buildSubScheme<PassScheme>);
        link<&TZOMultiElement::varOutput>(end, blocks.back(), 0);
    }
    Source source;
    std::vector<std::unique_ptr<TZOMultiElement>> blocks;
    TPointRec end;
};

TEST_F(Containers, PullThroughContainersInSeriesRunsWithAFlatStackAndBuildsDeferredOnes) {
    static std::unique_ptr<PassChain> chain;
    chain = std::make_unique<PassChain>(20000, true);
    EXPECT_EQ(chain->blocks[1]->boundary, nullptr);
    static std::int32_t answer = 0;
    // 256 KiB: 40 000 nested boundary crossings would need megabytes.
    runOnSmallStack(256 * 1024, [] {
        TData none;
        answer = readInteger(none, chain->end, 3);
    });
    EXPECT_EQ(answer, 42);
    EXPECT_EQ(chain->source.pulls, 1);
    for (const auto& block : chain->blocks) ASSERT_NE(block->boundary, nullptr);

    // Nothing at the far end: the reader gets kindNoLink and falls back to its default.
    const PassChain open(50, false);
    TData none;
    EXPECT_EQ(readInteger(none, open.end, 3), 3);
    chain.reset();
}

// A sub-scheme that hands its work 0 straight back out, as the record cells hand the
// recomputation on from cell to cell.
class EventPassScheme : public TClassMultiBase {
public:
    EventPassScheme(TZOMultiElement* container, TParentHandle, TObject* owner)
        : OwnerScheme(owner) {
        editMulti = newBoundary(1, 0);
        attachBoundary(*this, *editMulti, container);
        link<&TZOEditMulti::workOutput>(editMulti->eventInput[0], editMulti, 0);
    }
    TObject* OwnerScheme;
    std::unique_ptr<TZOEditMulti> editMulti;
};

TEST_F(Containers, CallsThroughContainersInSeriesRunWithAFlatStack) {
    struct EventPassChain {
        std::vector<std::unique_ptr<TZOMultiElement>> blocks;
        Recorder recorder;
        TPointRec start;
    };
    static std::unique_ptr<EventPassChain> chain;
    chain = std::make_unique<EventPassChain>();
    const std::size_t length = 20000;
    for (std::size_t i = 0; i < length; ++i)
        chain->blocks.push_back(newContainer(nullptr, nullptr, 1, 0));
    for (std::size_t i = 0; i + 1 < length; ++i)
        link<&TZOMultiElement::workInput>(chain->blocks[i]->eventOutput[0], chain->blocks[i + 1],
                                          0);
    link<&Recorder::workRecord>(chain->blocks.back()->eventOutput[0], &chain->recorder);
    for (auto& block : chain->blocks) block->setFactory(&buildSubScheme<EventPassScheme>);
    link<&TZOMultiElement::workInput>(chain->start, chain->blocks.front(), 0);
    // 256 KiB: 40 000 nested boundary crossings would need megabytes.
    runOnSmallStack(256 * 1024, [] { fireInteger(chain->start, 9); });
    ASSERT_EQ(chain->recorder.calls.size(), 1u);
    EXPECT_EQ(chain->recorder.calls[0].intValue, 9);
    chain.reset();
}

// A pull across boundaries keeps where it ends; any link change anywhere must make it
// look again, or a relinked scheme would go on reading from where it used to.
TEST_F(Containers, APullAcrossBoundariesFollowsEveryLinkChange) {
    PassChain chain(6, true);
    TData none;
    ASSERT_EQ(readInteger(none, chain.end, 3), 42);

    Source other;
    other.answer = integerRecord(7);
    link<&Source::varAnswer>(chain.blocks[0]->dataInput[0], &other);
    EXPECT_EQ(readInteger(none, chain.end, 3), 7);

    // Unlinked inside the fourth sub-scheme: a pull from behind it ends at nothing, a
    // pull from before it still reaches the source.
    auto& fourth = static_cast<PassScheme&>(*chain.blocks[3]->boundary->scheme);
    fourth.editMulti->dataOutput[0] = TPointRec{};
    EXPECT_EQ(readInteger(none, chain.end, 3), 3);
    TPointRec beforeBreak;
    link<&TZOMultiElement::varOutput>(beforeBreak, chain.blocks[2], 0);
    EXPECT_EQ(readInteger(none, beforeBreak, 3), 7);

    link<&Source::varAnswer>(fourth.editMulti->dataOutput[0], &chain.source);
    EXPECT_EQ(readInteger(none, chain.end, 3), 42);
    TData direct;
    chain.blocks.back()->varOutput(direct, 0);
    EXPECT_EQ(direct.intValue, 42);

    // Points that move (their vector grows) are found at their new place; the old
    // place is freed (the sanitizer build reads it as an error).
    chain.blocks[0]->dataInput.resize(64);
    fourth.editMulti->dataOutput[0] = TPointRec{};
    EXPECT_EQ(readInteger(none, beforeBreak, 3), 7);
    fourth.editMulti->dataOutput.resize(64);
    EXPECT_EQ(readInteger(none, chain.end, 3), 3);
}

// The same for calls: the dispatcher skips the hops that only cross a boundary, and
// a relinked point inside or outside a sub-scheme is followed at once.
TEST_F(Containers, ACallAcrossBoundariesFollowsEveryLinkChange) {
    OuterScheme scheme;
    TPointRec call;
    link<&TZOMultiElement::workInput>(call, scheme.block, 0);
    TData data = integerRecord(5);
    fireEvent(call, data);
    ASSERT_EQ(scheme.recorder->calls.size(), 1u);

    // Inside, work 0 now goes straight out, past the relay that adds 1.
    TZOEditMulti& inner = *scheme.middle().editMulti;
    link<&TZOEditMulti::workOutput>(inner.eventInput[0], &inner, 0);
    data = integerRecord(5);
    fireEvent(call, data);
    ASSERT_EQ(scheme.recorder->calls.size(), 2u);
    EXPECT_EQ(scheme.recorder->calls[1].intValue, 10005);

    // Outside, the container's output now goes to the recorder, past the relay.
    link<&Recorder::workRecord>(scheme.block->eventOutput[0], scheme.recorder);
    data = integerRecord(5);
    fireEvent(call, data);
    ASSERT_EQ(scheme.recorder->calls.size(), 3u);
    EXPECT_EQ(scheme.recorder->calls[2].intValue, 5);

    // Unlinked inside: nothing is called and the record stays as it was.
    inner.eventInput[0] = TPointRec{};
    data = integerRecord(5);
    fireEvent(call, data);
    EXPECT_EQ(scheme.recorder->calls.size(), 3u);
    EXPECT_EQ(data.kind, kindInteger);
    EXPECT_EQ(data.intValue, 5);
}

// A pull dispatcher of another program's making sees each crossing, as it sees every
// other pull.
TEST_F(Containers, AReplacedPullDispatcherSeesEveryBoundaryCrossing) {
    static int dispatched;
    dispatched = 0;
    pullDispatcher = [](const TPointRec& point, TData& data) {
        ++dispatched;
        dispatchPull(point, data);
    };
    const PassChain chain(5, true);
    TData none;
    const std::int32_t answer = readInteger(none, chain.end, 3);
    installDispatchers();
    EXPECT_EQ(answer, 42);
    // Per container its var point and its boundary's var point; then the source.
    EXPECT_EQ(dispatched, 2 * 5 + 1);
}

TEST_F(Containers, UnlinkedPointsAcrossABoundaryAnswerNoLink) {
    OuterScheme scheme;
    TPointRec innerUnlinked;
    link<&TZOMultiElement::varOutput>(innerUnlinked, scheme.block, 1);
    TData answer;
    pullOrNoLink(answer, innerUnlinked);
    EXPECT_EQ(answer.kind, kindNoLink);
    TData none;
    EXPECT_EQ(readInteger(none, innerUnlinked, 3), 3);

    // Inside, a pull of the container's unlinked outer input 0 falls back too.
    TPointRec outerUnlinked;
    link<&TZOEditMulti::varInput>(outerUnlinked, scheme.middle().editMulti, 0);
    EXPECT_EQ(readInteger(none, outerUnlinked, 4), 4);
    TPointRec outerLinked;
    link<&TZOEditMulti::varInput>(outerLinked, scheme.middle().editMulti, 1);
    EXPECT_EQ(readInteger(none, outerLinked, 4), 7);
}

TEST_F(Containers, DestroyingTheSchemeDestroysEachSubSchemeOnceInReverseOrder) {
    {
        OuterScheme scheme;
        EXPECT_EQ(SchemeTally::built, 2);
        Census::destructionOrder.clear();
    }
    EXPECT_EQ(SchemeTally::destroyed, 2);
    EXPECT_EQ(Census::destroyed, Census::constructed);
    // Creation: recorder 1, outputRelay 2, source 3, middle relay 4, inner relay 5,
    // inner adder 6. Each scheme goes in reverse: the block (with the middle and inner
    // schemes inside it) first, then source, relay, recorder.
    EXPECT_EQ(Census::destructionOrder, (std::vector<int>{6, 5, 4, 3, 2, 1}));
}

int deferredStarts = 0;

// A sub-scheme whose element registers a start handler when it is built, as the
// main form element does.
class StartingScheme : public TClassMultiBase {
public:
    StartingScheme(TZOMultiElement* container, TParentHandle, TObject* owner) : OwnerScheme(owner) {
        editMulti = newBoundary(1, 0);
        relay = std::make_unique<Relay>();
        attachBoundary(*this, *editMulti, container);
        link<&Relay::workAdd>(editMulti->eventInput[0], relay);
        link<&TZOEditMulti::workOutput>(relay->eventResult, editMulti, 0);
        registerStartHandler([](void*) { ++deferredStarts; }, nullptr);
    }
    SchemeTally tally;
    TObject* OwnerScheme;
    std::unique_ptr<TZOEditMulti> editMulti;
    std::unique_ptr<Relay> relay;
};

TEST_F(Containers, DeferredContainerBuildsOnFirstUseAndRunsTheStartHandlers) {
    runStartHandlers();  // the scheme has started
    deferredStarts = 0;
    Recorder recorder;
    TZOMultiElement block(nullptr);
    block.Deferred = 1;
    block.eventOutput.resize(1);
    link<&Recorder::workRecord>(block.eventOutput[0], &recorder);
    block.setFactory(&buildSubScheme<StartingScheme>);
    EXPECT_EQ(block.boundary, nullptr);
    EXPECT_EQ(SchemeTally::built, 0);

    TPointRec call;
    link<&TZOMultiElement::workInput>(call, &block, 0);
    fireInteger(call, 1);
    EXPECT_EQ(SchemeTally::built, 1);
    EXPECT_EQ(deferredStarts, 1);
    EXPECT_TRUE(schemeStarted);
    ASSERT_EQ(recorder.calls.size(), 1u);
    EXPECT_EQ(recorder.calls[0].intValue, 2);

    fireInteger(call, 1);  // built once
    EXPECT_EQ(SchemeTally::built, 1);
    EXPECT_EQ(deferredStarts, 1);
}

TEST_F(Containers, BuildBeforeStartLeavesTheStartHandlersForTheStart) {
    schemeStarted = false;
    deferredStarts = 0;
    {
        TZOMultiElement block(nullptr);
        block.setFactory(&buildSubScheme<StartingScheme>);  // Deferred 0: built at once
        EXPECT_NE(block.boundary, nullptr);
        EXPECT_EQ(deferredStarts, 0);
        EXPECT_FALSE(schemeStarted);
        runStartHandlers();
        EXPECT_EQ(deferredStarts, 1);
    }
    EXPECT_EQ(SchemeTally::destroyed, 1);
}

}  // namespace
