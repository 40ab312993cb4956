// The arithmetic element: operand sources and their order, the three operations,
// integer rounding of results and the moment the result is stored.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "elements/logic/zoMath.h"
#include "runtime/SchemeLink.h"
#include "tests/logic/ElementProbes.h"

namespace {

using probes::emptyRecord;
using probes::integerRecord;
using probes::noLinkRecord;
using probes::realRecord;
using probes::Recorder;
using probes::sameValue;
using probes::Source;
using probes::textRecord;

// The fixture adds no state of its own. It takes the base's suite set-up, which installs the
// dispatchers before the first test, and each test builds its own element and links.
class MathTest : public probes::Started {};

// One calculation and its expected outcome. An empty linked1 or linked2 leaves that point
// unlinked, which is not the same as a source that answers an empty record: the first lets the
// default or the input in, the second counts as 0.
struct MathCase {
    const char* name;
    std::uint8_t operation;
    double operand1;
    double operand2;
    // 0 gives an integer result, rounded half to even; 1 keeps the real value.
    std::uint8_t resultType;
    std::optional<TData> linked1;  // answer of dataOperand1's source, when linked
    std::optional<TData> linked2;
    TData input;
    TData fired;  // what eventResult carries; varResult answers the same afterwards
};

// Together the cases fix where an operand comes from: a linked source's answer first, then a
// default other than 0, then the incoming record, then 0. With a default of 10 for the first
// operand and an input of 3, the input is left for the second and 10 - 3 gives 7; with a default
// of 2 for the second, an input of 9 becomes the first and 9 - 2 gives 7.
const MathCase mathCases[] = {
    {"subtract linked operands",
     TZOMath::opSubtract,
     0,
     0,
     0,
     integerRecord(0),
     integerRecord(291),
     {},
     integerRecord(-291)},
    {"text operand times default",
     TZOMath::opMultiply,
     0,
     86400,
     0,
     textRecord("2"),
     std::nullopt,
     {},
     integerRecord(172800)},
    {"fractional text operand",
     TZOMath::opMultiply,
     0,
     3600,
     0,
     textRecord("1.5"),
     std::nullopt,
     {},
     integerRecord(5400)},
    {"2.5 rounds to 2",
     TZOMath::opAdd,
     2.5,
     0,
     0,
     std::nullopt,
     std::nullopt,
     {},
     integerRecord(2)},
    {"3.5 rounds to 4",
     TZOMath::opAdd,
     3.5,
     0,
     0,
     std::nullopt,
     std::nullopt,
     {},
     integerRecord(4)},
    {"-2.5 rounds to -2",
     TZOMath::opAdd,
     -2.5,
     0,
     0,
     std::nullopt,
     std::nullopt,
     {},
     integerRecord(-2)},
    {"1e10 keeps the low 32 bits",
     TZOMath::opMultiply,
     1e5,
     1e5,
     0,
     std::nullopt,
     std::nullopt,
     {},
     integerRecord(1410065408)},
    {"real result is not rounded",
     TZOMath::opMultiply,
     3,
     2.6367,
     1,
     std::nullopt,
     std::nullopt,
     {},
     realRecord(3 * 2.6367)},
    {"linked empty answer beats a default",
     TZOMath::opAdd,
     5,
     1,
     0,
     emptyRecord(),
     std::nullopt,
     {},
     integerRecord(1)},
    {"no-link answer falls back to the default",
     TZOMath::opAdd,
     4,
     1,
     0,
     noLinkRecord(),
     std::nullopt,
     {},
     integerRecord(5)},
    {"single input is the first operand", TZOMath::opSubtract, 0, 0, 0, std::nullopt, std::nullopt,
     integerRecord(7), integerRecord(7)},
    {"input serves the second operand after a default", TZOMath::opSubtract, 10, 0, 0, std::nullopt,
     std::nullopt, integerRecord(3), integerRecord(7)},
    {"default wins over the input", TZOMath::opSubtract, 0, 2, 0, std::nullopt, std::nullopt,
     integerRecord(9), integerRecord(7)},
    {"nothing at all gives zero",
     TZOMath::opAdd,
     0,
     0,
     1,
     std::nullopt,
     std::nullopt,
     {},
     realRecord(0.0)},
};

TEST_F(MathTest, ComputesFromItsOperandSources) {
    for (const MathCase& c : mathCases) {
        SCOPED_TRACE(c.name);
        TZOMath math;
        math.Operation = c.operation;
        math.Operand1 = c.operand1;
        math.Operand2 = c.operand2;
        math.ResultType = c.resultType;
        math.InitialResult(0.0);
        Source source1;
        Source source2;
        Recorder recorder;
        // The point is linked only when the case has an answer for it, so the other cases go
        // through the unlinked path.
        if (c.linked1) {
            source1.answer = *c.linked1;
            link<&Source::varAnswer>(math.dataOperand1, &source1);
        }
        if (c.linked2) {
            source2.answer = *c.linked2;
            link<&Source::varAnswer>(math.dataOperand2, &source2);
        }
        link<&Recorder::workRecord>(math.eventResult, &recorder);
        TPointRec calc;
        link<&TZOMath::workCalc>(calc, &math);

        // The event takes its record by reference and reading the operands consumes it, so the
        // case's constant input is copied first.
        TData input = c.input;
        fireEvent(calc, input);

        // An assertion rather than an expectation, because the next check indexes the first call.
        // A failure here ends the whole test, including the cases still to come.
        ASSERT_EQ(recorder.calls.size(), 1u);
        EXPECT_TRUE(sameValue(recorder.calls[0], c.fired));
        TData answer;
        math.varResult(answer, 0);
        EXPECT_TRUE(sameValue(answer, c.fired));
    }
}

// The first operand takes the record's own value and the second takes the one chained behind it,
// so 10 - 3 gives 7; the opposite order would give -7.
TEST_F(MathTest, ChainedInputFeedsBothOperandsInOrder) {
    TZOMath math;
    math.Operation = TZOMath::opSubtract;
    Recorder recorder;
    link<&Recorder::workRecord>(math.eventResult, &recorder);
    TPointRec calc;
    link<&TZOMath::workCalc>(calc, &math);

    TData second = integerRecord(3);
    TData first = integerRecord(10);
    // The chain holds a plain pointer to a local, so second has to live until the event returns.
    first.nextValue = &second;
    fireEvent(calc, first);

    ASSERT_EQ(recorder.calls.size(), 1u);
    EXPECT_TRUE(sameValue(recorder.calls[0], integerRecord(7)));
    // Not a redirect: the caller's record is as the two reads left it, consumed.
    EXPECT_EQ(first.kind, kindEmpty);
}

TEST_F(MathTest, VarResultBeforeAnyCalculationAnswersTheInitialResult) {
    TZOMath integerMath;
    integerMath.InitialResult(0.0);
    // Starting from a text shows that varResult replaces the kind of the record it is given. The
    // second half reuses the record, which then has to turn from an integer into a real.
    TData answer = textRecord("stale");
    integerMath.varResult(answer, 0);
    EXPECT_TRUE(sameValue(answer, integerRecord(0)));

    TZOMath realMath;
    realMath.ResultType = 1;
    realMath.InitialResult(0.0);
    realMath.varResult(answer, 0);
    EXPECT_TRUE(sameValue(answer, realRecord(0.0)));
}

TEST_F(MathTest, ReadsOfTheResultGiveWhatItsRecordGives) {
    // A reader gets the result as a number, without varResult's record; every read
    // must give what it gives for that record.
    for (const std::uint8_t resultType : {0, 1}) {
        // Ties on both sides of zero, a value beyond 32 bits, a plain fraction and a whole
        // negative number.
        for (const double value : {2.5, -2.5, 3.5, 1e10, 7.9101, -291.0}) {
            SCOPED_TRACE(::testing::Message() << "type " << int(resultType) << ", " << value);
            TZOMath math;
            math.ResultType = resultType;
            math.InitialResult(value);
            // The source replays the record varResult has just filled in, so reads through it are
            // the reference for direct reads of the element.
            Source record;
            math.varResult(record.answer, 0);
            TPointRec quick, viaRecord;
            link<&TZOMath::varResult>(quick, &math);
            link<&Source::varAnswer>(viaRecord, &record);
            TData none;
            EXPECT_EQ(readText(none, quick, "d"), readText(none, viaRecord, "d"));
            // Each read has its own scratch text, so the second cannot overwrite what the first
            // view may refer to.
            TText a, b;
            EXPECT_EQ(readTextView(none, quick, {}, a), readTextView(none, viaRecord, {}, b));
            EXPECT_EQ(readInteger(none, quick, 1), readInteger(none, viaRecord, 1));
            EXPECT_EQ(readReal(none, quick, 1.0), readReal(none, viaRecord, 1.0));
            // Both targets start with the same old text, so a payload field that one path clears
            // and the other leaves alone shows up below.
            TData fromQuick = textRecord("old"), fromRecord = textRecord("old");
            readData(none, quick, nullptr, fromQuick);
            readData(none, viaRecord, nullptr, fromRecord);
            EXPECT_TRUE(sameValue(fromQuick, fromRecord));
            // sameValue looks only at the payload of the record's kind, so the fields are also
            // compared one by one.
            EXPECT_EQ(fromQuick.intValue, fromRecord.intValue);
            EXPECT_EQ(fromQuick.realValue, fromRecord.realValue);
            EXPECT_EQ(fromQuick.textValue, fromRecord.textValue);
            EXPECT_EQ(fromQuick.nextPoint, nullptr);
            EXPECT_EQ(fromQuick.nextValue, nullptr);
            // One pull for each of the five kinds of read above: no read asks its source twice.
            EXPECT_EQ(record.pulls, 5);
        }
    }
}

TEST_F(MathTest, AReadOfTheResultFollowsResultTypeChangedAfterLinking) {
    TZOMath math;
    math.InitialResult(2.5);
    TPointRec point;
    link<&TZOMath::varResult>(point, &math);
    TData none;
    TText scratch;
    EXPECT_EQ(readReal(none, point, 0.0), 2.0);
    math.ResultType = 1;
    EXPECT_EQ(readReal(none, point, 0.0), 2.5);
    EXPECT_EQ(readTextView(none, point, {}, scratch), "2.5");
    math.ResultType = 0;
    EXPECT_EQ(readTextView(none, point, {}, scratch), "2");
}

// Pulls a point while handling an event, to see what a downstream element sees.
class PullOnEvent : public TObject {
public:
    TPointRec dataPeek;
    std::vector<TData> seen;
    void workPeek(TData&, std::uint16_t) {
        TData answer;
        // This runs while the element is still inside workCalc, so the pull calls back into the
        // element that fired.
        pullOrNoLink(answer, dataPeek);
        seen.push_back(answer);
    }
};

// The two links form a loop: the element fires downstream, which at once reads varResult. Were the
// event fired before the result was stored, the peek would see the previous result and not 42.
TEST_F(MathTest, ResultIsStoredBeforeTheEventFires) {
    TZOMath math;
    math.Operation = TZOMath::opMultiply;
    math.Operand1 = 6;
    math.Operand2 = 7;
    PullOnEvent downstream;
    link<&PullOnEvent::workPeek>(math.eventResult, &downstream);
    link<&TZOMath::varResult>(downstream.dataPeek, &math);
    TPointRec calc;
    link<&TZOMath::workCalc>(calc, &math);

    fireEmpty(calc);

    ASSERT_EQ(downstream.seen.size(), 1u);
    EXPECT_TRUE(sameValue(downstream.seen[0], integerRecord(42)));
}

// Nothing is linked to eventResult, so varResult is the only way to see the outcome. 1.25 + 2 is
// exact in binary, which allows the exact comparison with 3.25.
TEST_F(MathTest, UnlinkedResultIsStillStored) {
    TZOMath math;
    math.Operation = TZOMath::opAdd;
    math.Operand1 = 1.25;
    math.Operand2 = 2;
    math.ResultType = 1;
    TPointRec calc;
    link<&TZOMath::workCalc>(calc, &math);

    fireEmpty(calc);

    TData answer;
    math.varResult(answer, 0);
    EXPECT_TRUE(sameValue(answer, realRecord(3.25)));
}

TEST_F(MathTest, HugeResultsRoundWithoutUndefinedBehaviour) {
    // Beyond the 64-bit range the low 32 bits of the exact integer are kept.
    TZOMath math;
    math.Operation = TZOMath::opMultiply;
    math.Operand1 = 1e300;
    // The product would be 1e310, above the largest double of about 1.8e308, so it is already
    // infinite before any rounding.
    math.Operand2 = 1e10;
    Recorder recorder;
    link<&Recorder::workRecord>(math.eventResult, &recorder);
    TPointRec calc;
    link<&TZOMath::workCalc>(calc, &math);

    fireEmpty(calc);  // infinity, which has no integer: 0

    ASSERT_EQ(recorder.calls.size(), 1u);
    EXPECT_TRUE(sameValue(recorder.calls[0], integerRecord(0)));
}

}  // namespace
