// Points, event dispatch with the redirect loop, pulls, the read rules and the start
// handler list, in the started state (the dispatchers installed).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "runtime/SchemeLink.h"
#include "runtime/Share.h"
#include "tests/runtime/Probes.h"
#include "tests/runtime/SmallStack.h"

namespace {

using probes::integerRecord;
using probes::Recorder;
using probes::Relay;
using probes::runOnSmallStack;
using probes::Source;
using probes::textRecord;

// The dispatcher slots are global to the process, so they are set again before each test, whatever
// an earlier one left in them. The start handler list and schemeStarted are global too and are not
// reset here.
class Dispatch : public ::testing::Test {
protected:
    void SetUp() override { installDispatchers(); }
};

TEST_F(Dispatch, UnassignedPointsDoNothing) {
    TPointRec unlinked;
    TData data = textRecord("kept");
    fireEvent(unlinked, data);
    EXPECT_EQ(data.kind, kindText);
    EXPECT_EQ(data.textValue, "kept");
    // These three calls have no result to compare; they only have to return without reaching a
    // handler.
    fireCopy(unlinked, data);
    fireInteger(unlinked, 1);
    fireEmpty(unlinked);
    EXPECT_EQ(pullInteger(unlinked), 0);
}

// The handler writes through its reference, which shows whose record it was given: with fireCopy
// the caller's text survives, with fireEvent it is replaced.
TEST_F(Dispatch, FireEventSharesTheRecordAndFireCopyDoesNot) {
    struct Overwriter : TObject {
        void work(TData& data, std::uint16_t) { makeText(data, "changed"); }
    } overwriter;
    TPointRec point;
    link<&Overwriter::work>(point, &overwriter);

    TData copied = textRecord("mine");
    fireCopy(point, copied);
    EXPECT_EQ(copied.textValue, "mine");

    TData shared = textRecord("mine");
    fireEvent(point, shared);
    EXPECT_EQ(shared.textValue, "changed");
}

TEST_F(Dispatch, MakersBuildTheRecordHandedToTheHandler) {
    Recorder recorder;
    TPointRec point;
    // The 7 is stored in the point and reaches the handler as its index argument on each call,
    // which is how one method can serve several numbered points.
    link<&Recorder::workRecord>(point, &recorder, 7);
    fireInteger(point, -3);
    fireReal(point, 0.25);
    fireText(point, "abc");
    fireEmpty(point);
    ASSERT_EQ(recorder.calls.size(), 4u);
    EXPECT_EQ(recorder.calls[0].kind, kindInteger);
    EXPECT_EQ(recorder.calls[0].intValue, -3);
    EXPECT_EQ(recorder.calls[1].kind, kindReal);
    // 0.25 has an exact binary form, so comparing with plain equality is sound.
    EXPECT_EQ(recorder.calls[1].realValue, 0.25);
    EXPECT_EQ(recorder.calls[2].textValue, "abc");
    EXPECT_EQ(recorder.calls[3].kind, kindEmpty);
    EXPECT_EQ(recorder.indexes, (std::vector<std::uint16_t>{7, 7, 7, 7}));
}

// Each relay adds its step and asks for a redirect to its eventResult instead of calling on, and
// the dispatcher loops until a handler asks for none. From 0 the values are 1, 11 and 111, and the
// recorder ends the chain.
TEST_F(Dispatch, RedirectChainRunsInOrderAndLeavesTheLastValue) {
    std::vector<std::int32_t> trace;
    Relay first, second, third;
    first.Step = 1;
    second.Step = 10;
    third.Step = 100;
    for (Relay* relay : {&first, &second, &third}) relay->trace = &trace;
    Recorder end;
    TPointRec start;
    link<&Relay::workAdd>(start, &first);
    link<&Relay::workAdd>(first.eventResult, &second);
    link<&Relay::workAdd>(second.eventResult, &third);
    link<&Recorder::workRecord>(third.eventResult, &end);

    TData data = integerRecord(0);
    fireEvent(start, data);
    EXPECT_EQ(trace, (std::vector<std::int32_t>{1, 11, 111}));
    ASSERT_EQ(end.calls.size(), 1u);
    EXPECT_EQ(end.calls[0].intValue, 111);
    EXPECT_EQ(data.kind, kindInteger);  // flag removed at every step
    EXPECT_EQ(data.intValue, 111);
}

// The relay asks for a redirect, but there is nowhere to go. The dispatcher must still strip the
// flag, or the caller would get back a kind that no longer equals kindInteger. The default step of
// 1 turns 4 into 5.
TEST_F(Dispatch, RedirectToAnUnlinkedPointEndsWithTheFlagRemoved) {
    Relay relay;  // eventResult stays unlinked
    TPointRec start;
    link<&Relay::workAdd>(start, &relay);
    TData data = integerRecord(4);
    fireEvent(start, data);
    EXPECT_EQ(data.kind, kindInteger);
    EXPECT_EQ(data.intValue, 5);
}

// A pull has no redirect loop: the relay makes 2 out of 1, its request is not followed, and the
// flag stays in the kind the puller sees. A handler meant for pulls therefore has to answer in the
// record itself.
TEST_F(Dispatch, PullCallsOneHandlerAndIgnoresTheRedirectFlag) {
    Relay relay;
    Recorder recorder;
    link<&Recorder::workRecord>(relay.eventResult, &recorder);
    TPointRec point;
    link<&Relay::workAdd>(point, &relay);
    TData data = integerRecord(1);
    pullOrNoLink(data, point);
    EXPECT_TRUE(recorder.calls.empty());
    EXPECT_EQ(data.kind, kindInteger | redirectFlag);
    EXPECT_EQ(data.intValue, 2);
}

// The old text and number stay behind under kindNoLink, so a reader must look at the kind before
// it uses any value.
TEST_F(Dispatch, PullOrNoLinkOnAnUnlinkedPointChangesOnlyTheKind) {
    TPointRec unlinked;
    TData data = textRecord("12");
    data.intValue = 3;
    pullOrNoLink(data, unlinked);
    EXPECT_EQ(data.kind, kindNoLink);
    EXPECT_EQ(data.textValue, "12");
    EXPECT_EQ(data.intValue, 3);
}

TEST_F(Dispatch, PullIntegerConvertsTheAnswer) {
    Source source;
    source.answer = textRecord("12x");
    TPointRec point;
    link<&Source::varAnswer>(point, &source);
    EXPECT_EQ(pullInteger(point), 12);
}


// The lambda run on the small stack captures nothing, so its result, like the chain and the start
// point, has to live in static storage.
std::int32_t chainResult = 0;

TEST_F(Dispatch, LongRedirectChainRunsWithAFlatStack) {
    constexpr int chainLength = 100000;
    // The vector gets its full size before anything is linked, because the points hold the
    // addresses of its elements and growing it would leave them dangling.
    static std::vector<Relay> chain(chainLength);
    static TPointRec start;
    link<&Relay::workAdd>(start, &chain[0]);
    // The loop stops one short, so the last relay's result stays unlinked and ends the chain. Each
    // relay adds the default 1, so starting from 0 the result equals the chain length only if none
    // was skipped.
    for (int i = 0; i + 1 < chainLength; ++i) link<&Relay::workAdd>(chain[i].eventResult, &chain[i + 1]);

    // 256 KiB: 100 000 nested calls would need megabytes.
    runOnSmallStack(256 * 1024, [] {
        TData data = integerRecord(0);
        fireEvent(start, data);
        chainResult = data.intValue;
    });
    EXPECT_EQ(chainResult, chainLength);
}

// --- read rules ------------------------------------------------------------

enum class Link { none, answers, noLink, empty };

// The kind left in the input shows whether the read consumed it: kindEmpty once the input was
// used, unchanged when the link or the default answered.
struct ReadCase {
    const char* name;
    Link link;
    TData answer;
    std::int32_t defaultValue;
    TData input;
    std::int32_t expected;
    std::uint8_t inputKindAfter;
};

// A default of 0 counts as no default, which is why the no-link case with 0 goes on to the input
// and yields 7. An empty answer from a linked point still counts as an answer: it gives 0 although
// the default is 5.
TEST_F(Dispatch, ReadIntegerTakesLinkThenDefaultThenInput) {
    TData noLink;
    noLink.kind = kindNoLink;
    const ReadCase cases[] = {
        {"linked point wins", Link::answers, integerRecord(9), 5, integerRecord(7), 9, kindInteger},
        {"linked empty answer wins", Link::empty, TData{}, 5, integerRecord(7), 0, kindInteger},
        {"no-link answer falls back to default", Link::noLink, noLink, 5, integerRecord(7), 5,
         kindInteger},
        {"no-link answer falls back to input", Link::noLink, noLink, 0, integerRecord(7), 7,
         kindEmpty},
        {"default wins over input", Link::none, TData{}, 5, integerRecord(7), 5, kindInteger},
        {"input text is converted and consumed", Link::none, TData{}, 0, textRecord("12"), 12,
         kindEmpty},
        {"empty input gives the default", Link::none, TData{}, 0, TData{}, 0, kindEmpty},
    };
    for (const auto& c : cases) {
        Source source;
        source.answer = c.answer;
        TPointRec point;
        // Only none changes the wiring; the other three values differ just in the record the
        // source holds.
        if (c.link != Link::none) link<&Source::varAnswer>(point, &source);
        // A read may consume its input, so it works on a copy of the constant case.
        TData input = c.input;
        EXPECT_EQ(readInteger(input, point, c.defaultValue), c.expected) << c.name;
        EXPECT_EQ(input.kind, c.inputKindAfter) << c.name;
    }
}

TEST_F(Dispatch, ReadTextAndReadRealFollowTheSameRule) {
    Source empty;  // answers kindEmpty
    TPointRec emptyPoint;
    link<&Source::varAnswer>(emptyPoint, &empty);
    TData input = textRecord("in");
    // The same input serves all three text reads, so their order matters: the first two must leave
    // it alone for the third to find it.
    EXPECT_EQ(readText(input, emptyPoint, "default"), "");
    EXPECT_EQ(input.kind, kindText);  // not consumed

    Source noLink;
    noLink.answer.kind = kindNoLink;
    TPointRec noLinkPoint;
    link<&Source::varAnswer>(noLinkPoint, &noLink);
    EXPECT_EQ(readText(input, noLinkPoint, "default"), "default");
    EXPECT_EQ(readText(input, noLinkPoint, ""), "in");
    EXPECT_EQ(input.kind, kindEmpty);

    TPointRec unlinked;
    TData real = integerRecord(3);
    EXPECT_EQ(readReal(real, unlinked, 0.5), 0.5);
    // As with integers, a zero default means none, so the record is converted to 3.0 and used up.
    // The read before, with 0.5, did not touch it.
    EXPECT_EQ(readReal(real, unlinked, 0.0), 3.0);
    EXPECT_EQ(readReal(real, unlinked, 0.0), 0.0);  // consumed by the read before
}

// Reading the input moves the next record of the chain into its place, so repeated reads give 10,
// 20, 30 and then 0 from an empty record. The links are plain pointers: the later records must
// outlive the input.
TEST_F(Dispatch, ChainedInputFeedsSuccessiveReads) {
    TData third = integerRecord(30);
    TData second = integerRecord(20);
    second.nextValue = &third;
    TData input = integerRecord(10);
    input.nextValue = &second;
    TPointRec unlinked;
    EXPECT_EQ(readInteger(input, unlinked, 0), 10);
    EXPECT_EQ(readInteger(input, unlinked, 0), 20);
    EXPECT_EQ(readInteger(input, unlinked, 0), 30);
    EXPECT_EQ(readInteger(input, unlinked, 0), 0);
    EXPECT_EQ(input.kind, kindEmpty);
}

TEST_F(Dispatch, ReadDataCopiesAndClearsTheChainLink) {
    TPointRec unlinked;
    TData second = textRecord("two");
    TData input = integerRecord(1);
    input.nextValue = &second;
    TData result;
    readData(input, unlinked, nullptr, result);
    EXPECT_EQ(result.kind, kindInteger);
    EXPECT_EQ(result.intValue, 1);
    // The link is cut in the result, or whoever received this one value would also hold the rest
    // of the caller's chain.
    EXPECT_EQ(result.nextValue, nullptr);
    EXPECT_EQ(input.kind, kindText);  // the input became the second record
    EXPECT_EQ(input.textValue, "two");

    TData chainedDefault = integerRecord(5);
    chainedDefault.nextValue = &second;
    readData(input, unlinked, &chainedDefault, result);
    EXPECT_EQ(result.intValue, 5);
    EXPECT_EQ(result.nextValue, &second);  // a default is copied whole
    EXPECT_EQ(input.textValue, "two");     // and the input is left alone

    // An empty head ends the chain: the read drops the link, and the text record behind it is not
    // reached.
    TData empty;
    empty.nextValue = &second;
    readData(empty, unlinked, nullptr, result);
    EXPECT_EQ(result.kind, kindEmpty);
    EXPECT_EQ(empty.nextValue, nullptr);

    Source source;
    source.answer = textRecord("pulled");
    source.answer.nextValue = &second;
    TPointRec linked;
    link<&Source::varAnswer>(linked, &source);
    // The linked answer beats the default of 5, and unlike a default it loses its chain link on
    // the way.
    readData(input, linked, &chainedDefault, result);
    EXPECT_EQ(result.textValue, "pulled");
    EXPECT_EQ(result.nextValue, nullptr);
}

TEST_F(Dispatch, RedirectDataCarriesTheSourceChain) {
    TData tail = integerRecord(2);
    TData source = integerRecord(1);
    source.nextValue = &tail;
    TPointRec next;
    TData data = textRecord("x");
    redirectData(data, next, source);
    EXPECT_EQ(data.kind, kindInteger | redirectFlag);
    EXPECT_EQ(data.nextValue, &tail);
    // The record keeps the address of the point, not a copy, so the point must still exist when
    // the dispatcher follows the redirect.
    EXPECT_EQ(data.nextPoint, &next);

    // The same record is reused on purpose: the link left by redirectData shows that redirectEmpty
    // keeps it and redirectText clears it.
    redirectEmpty(data, next);
    EXPECT_EQ(data.kind, redirectFlag);
    EXPECT_EQ(data.nextValue, &tail);  // untouched by redirectEmpty
    redirectText(data, next, "t");
    EXPECT_EQ(data.kind, kindText | redirectFlag);
    EXPECT_EQ(data.nextValue, nullptr);
}

// --- start handlers and methods -------------------------------------------

std::vector<int> startOrder;

void secondStart(void*) { startOrder.push_back(2); }
// Registering from inside a handler makes the list grow while it is being run, so the runner has
// to cope with that and still reach the new entry.
void firstStart(void* data) {
    startOrder.push_back(*static_cast<int*>(data));
    registerStartHandler(&secondStart, nullptr);
}

TEST_F(Dispatch, StartHandlerRegisteredWhileRunningRunsInTheSamePass) {
    // The order list is global, so it is cleared in case the test is repeated in one process.
    startOrder.clear();
    int one = 1;
    // The handler gets this address back when it runs, so the variable must live until then.
    registerStartHandler(&firstStart, &one);
    runStartHandlers();
    EXPECT_EQ(startOrder, (std::vector<int>{1, 2}));
    EXPECT_TRUE(schemeStarted);
    runStartHandlers();  // the list was emptied
    EXPECT_EQ(startOrder.size(), 2u);
}

// A default-constructed method is unassigned, and calling it yields 0. Once it holds a function
// and its object, the object is passed first: 100 + 1 + 2 = 103.
TEST_F(Dispatch, CallMethodIfAssignedCallsOnlyAnAssignedMethod) {
    struct Adder {
        std::int32_t base;
        static std::int32_t add(void* object, std::int32_t a, std::int32_t b) {
            return static_cast<Adder*>(object)->base + a + b;
        }
    } adder{100};
    TMethod<std::int32_t, std::int32_t> method;
    EXPECT_EQ(callMethodIfAssigned(1, 2, method), 0);
    method = {&Adder::add, &adder};
    EXPECT_EQ(callMethodIfAssigned(1, 2, method), 103);
}

}  // namespace
