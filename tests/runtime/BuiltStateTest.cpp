// The runtime before the scheme starts: both dispatch slots hold the empty
// procedure, so nothing fired or pulled reaches a handler. A binary of its own,
// because installing the dispatchers cannot be undone within a process.
#include <gtest/gtest.h>

#include "runtime/SchemeLink.h"
#include "runtime/Share.h"
#include "runtime/zoEditMulti.h"
#include "runtime/zoMultiBase.h"
#include "runtime/zoMultiElement.h"
#include "tests/runtime/Probes.h"

namespace {

using probes::integerRecord;
using probes::Recorder;
using probes::Source;

TEST(BuiltState, NothingReachesAHandlerBeforeTheDispatchersAreInstalled) {
    ASSERT_EQ(eventDispatcher, &dispatchNothing);
    ASSERT_EQ(pullDispatcher, &dispatchNothing);
    EXPECT_FALSE(schemeStarted);

    Recorder recorder;
    TPointRec event;
    link<&Recorder::workRecord>(event, &recorder);
    TData data = integerRecord(1);
    fireEvent(event, data);
    fireInteger(event, 2);
    EXPECT_TRUE(recorder.calls.empty());

    Source source;
    source.answer = integerRecord(9);
    TPointRec pulled;
    link<&Source::varAnswer>(pulled, &source);
    TData input = integerRecord(7);
    // A linked point's empty answer wins over the default and the input.
    EXPECT_EQ(readInteger(input, pulled, 5), 0);
    EXPECT_EQ(input.intValue, 7);
    EXPECT_EQ(input.kind, kindInteger);
    EXPECT_EQ(pullInteger(pulled), 0);
    EXPECT_EQ(source.pulls, 0);

    // Nor does an answer without a record.
    probes::Lender lender;
    lender.answer = integerRecord(9);
    TPointRec lent;
    link<&probes::Lender::varAnswer>(lent, &lender);
    EXPECT_EQ(readInteger(input, lent, 5), 0);
    TText scratch;
    EXPECT_EQ(readTextView(input, lent, "dflt", scratch), "");
    EXPECT_EQ(input.kind, kindInteger);
}

TEST(BuiltState, StartingInstallsTheDispatchers) {
    Recorder recorder;
    TPointRec event;
    link<&Recorder::workRecord>(event, &recorder);
    installDispatchers();
    runStartHandlers();
    EXPECT_TRUE(schemeStarted);
    fireInteger(event, 3);
    ASSERT_EQ(recorder.calls.size(), 1u);
    EXPECT_EQ(recorder.calls[0].intValue, 3);
}

}  // namespace
