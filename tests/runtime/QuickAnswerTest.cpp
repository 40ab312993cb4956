// Reads of var points that answer without a record (a lent record, a value): every
// read gives what it gives through the handler's record, leaves the input the same,
// and follows the answering element's changes; another pull dispatcher or a boundary
// on the way changes nothing of that.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/SchemeLink.h"
#include "runtime/Share.h"
#include "runtime/SubSchemeBuild.h"
#include "runtime/zoEditMulti.h"
#include "runtime/zoMultiBase.h"
#include "runtime/zoMultiElement.h"
#include "tests/runtime/Probes.h"

namespace {

using probes::integerRecord;
using probes::Lender;
using probes::NumberLender;
using probes::Source;
using probes::Teller;
using probes::TextLender;
using probes::textRecord;

// Checks that reading a var point gives the same result whether the answer comes through its
// handler's record, as a lent record, number or text, or as a told value. The comparison tests
// link one point to a quick answering probe and another to a Source holding the same answer, run
// readAll on both and hand the two Outcomes to expectSame. The probes' pull counters then show
// which way was taken. Other tests change the lender, the link or the dispatcher, or put a
// boundary between. The fixture installs the dispatchers around each test because some tests
// replace the global pullDispatcher.
class QuickAnswers : public ::testing::Test {
protected:
    void SetUp() override { installDispatchers(); }
    void TearDown() override { installDispatchers(); }
};

TData realRecord(double value) {
    TData data;
    makeReal(data, value);
    return data;
}

// Sets the kind byte alone and leaves payloads and links as a fresh record has them, for kinds
// such as a redirected integer.
TData kindRecord(std::uint8_t kind) {
    TData data;
    data.kind = kind;
    return data;
}

// All six fields.
::testing::AssertionResult sameRecord(const TData& a, const TData& b) {
    // The links are compared as addresses, so a copied record must point to the very same tail.
    // Reals are compared with ==, under which 0.0 equals -0.0 and a NaN would equal nothing.
    if (a.kind == b.kind && a.intValue == b.intValue && a.realValue == b.realValue &&
        a.textValue == b.textValue && a.nextPoint == b.nextPoint && a.nextValue == b.nextValue)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "kind " << int(a.kind) << "/" << int(b.kind) << ", integer " << a.intValue << "/"
           << b.intValue << ", real " << a.realValue << "/" << b.realValue << ", text \""
           << a.textValue << "\"/\"" << b.textValue
           << "\", links differ: " << (a.nextPoint != b.nextPoint || a.nextValue != b.nextValue);
}

// What every read operation gives for one answer, and the input after each.
struct Outcome {
    std::string text;
    std::string textView;
    std::int32_t integer = 0;
    double real = 0.0;
    TData data;
    // Holds one entry per whole read, in the order text, text view, integer, real, data;
    // expectSame reports a difference by this index.
    std::vector<TData> inputs;
    int answersAtHand = 0;  // of the two reads that decline instead of calling
};

// Lives at file scope so that each record from inputOf(2) points to the same address, which
// sameRecord compares. The tests share it and must leave it unchanged.
TData chainTail = integerRecord(99);

// Makes a fresh input each time, because a read may take it: 0 is empty, 1 is a text that converts
// to a number, and 2 is a real with a chained value.
TData inputOf(int which) {
    switch (which) {
        case 0:
            return TData{};
        case 1:
            return textRecord("34");
        default: {
            TData chained = realRecord(1.5);
            chained.nextValue = &chainTail;
            return chained;
        }
    }
}

// With `foundAgain`, every read finds the chain end anew instead of using the one the
// read before kept: the reads take their answers another way then.
Outcome readAll(const TPointRec& point, bool withDefaults, int input, bool foundAgain = false) {
    Outcome outcome;
    TData in = inputOf(input);
    outcome.text = readText(in, point, withDefaults ? "dflt" : "").str();
    outcome.inputs.push_back(in);
    in = inputOf(input);
    TText scratch;
    if (foundAgain) ++linkGeneration;
    // The view is copied into a string at once, since it may point into scratch or into the
    // answering element, and either can change later.
    outcome.textView = std::string(readTextView(in, point, withDefaults ? "dflt" : "", scratch));
    outcome.inputs.push_back(in);
    in = inputOf(input);
    if (foundAgain) ++linkGeneration;
    outcome.integer = readInteger(in, point, withDefaults ? 5 : 0);
    outcome.inputs.push_back(in);
    // The reads that decline instead of calling: where they answer, as the whole reads
    // did; either way they take nothing.
    in = inputOf(input);
    std::string_view textAtHand;
    if (runtime_detail::textViewAtHand(in, point, withDefaults ? "dflt" : "", textAtHand)) {
        EXPECT_EQ(std::string(textAtHand), outcome.textView);
        ++outcome.answersAtHand;
    }
    // Starts at a value that differs from both defaults, 5 and 0, so a read that reports an answer
    // without storing one shows up in the comparison.
    std::int32_t integerAtHand = -1;
    if (runtime_detail::integerAtHand(in, point, withDefaults ? 5 : 0, integerAtHand)) {
        EXPECT_EQ(integerAtHand, outcome.integer);
        ++outcome.answersAtHand;
    }
    // The input was not renewed between the two reads at hand, so this one check covers both.
    EXPECT_TRUE(sameRecord(in, inputOf(input)));
    in = inputOf(input);
    if (foundAgain) ++linkGeneration;
    outcome.real = readReal(in, point, withDefaults ? 0.25 : 0.0);
    outcome.inputs.push_back(in);
    in = inputOf(input);
    if (foundAgain) ++linkGeneration;
    TData defaultRecord = textRecord("default record");
    outcome.data = textRecord("stale");  // every field must be overwritten or kept alike
    outcome.data.intValue = 8;
    outcome.data.realValue = 9.5;
    readData(in, point, withDefaults ? &defaultRecord : nullptr, outcome.data);
    outcome.inputs.push_back(in);
    return outcome;
}

void expectSame(const Outcome& quick, const Outcome& handler) {
    EXPECT_EQ(quick.text, handler.text);
    // Both text reads are held against the handler's readText, so the view and the owned text must
    // agree with each other as well as across the two ways of answering.
    EXPECT_EQ(quick.textView, handler.text);
    EXPECT_EQ(handler.textView, handler.text);
    EXPECT_EQ(quick.integer, handler.integer);
    EXPECT_EQ(quick.real, handler.real);
    EXPECT_TRUE(sameRecord(quick.data, handler.data));
    // The loop below indexes both vectors by the size of the first, so a difference in size has to
    // stop this helper here.
    ASSERT_EQ(quick.inputs.size(), handler.inputs.size());
    for (std::size_t i = 0; i < quick.inputs.size(); ++i)
        EXPECT_TRUE(sameRecord(quick.inputs[i], handler.inputs[i])) << "input after read " << i;
}

TEST_F(QuickAnswers, EveryReadGivesWhatTheHandlersRecordGives) {
    TData chainedAnswer = integerRecord(4);
    chainedAnswer.nextValue = &chainTail;
    TData textWithNumber = textRecord("9");
    textWithNumber.intValue = 3;  // not what a maker makes: lent, not told
    // Teller tells the first ten as values, because they look like a maker's work in a fresh
    // record, and lends the last six: the empty record, the three bare kinds, the chained answer
    // and the text with a number. The smallest integer is written as a subtraction because
    // 2147483648 does not fit a 32-bit int.
    const TData answers[] = {
        integerRecord(12),
        integerRecord(-2147483647 - 1),
        realRecord(2.5),
        realRecord(-3.5),
        realRecord(1e10),
        realRecord(7.9101),
        textRecord("12abc"),
        textRecord("-7.5e1"),
        textRecord(""),
        textRecord(std::string(60, '7')),  // longer than a record keeps inside
        TData{},
        kindRecord(kindNoLink),
        kindRecord(kindInteger | redirectFlag),
        kindRecord(kindCableRequest),
        chainedAnswer,
        textWithNumber,
    };
    for (const TData& answer : answers) {
        for (const bool withDefaults : {false, true}) {
            for (const int input : {0, 1, 2}) {
                SCOPED_TRACE(::testing::Message()
                             << "answer kind " << int(answer.kind) << " \"" << answer.textValue
                             << "\" " << answer.intValue << " " << answer.realValue
                             << (withDefaults ? ", with defaults" : "") << ", input " << input);
                // The probes are made anew for each combination, so their counters start at 0 and
                // the exact counts below hold.
                Source source;
                Lender lender;
                Teller teller;
                source.answer = lender.answer = teller.answer = answer;
                TPointRec viaHandler, viaLender, viaTeller;
                link<&Source::varAnswer>(viaHandler, &source);
                link<&Lender::varAnswer>(viaLender, &lender);
                link<&Teller::varAnswer>(viaTeller, &teller);

                const Outcome byHandler = readAll(viaHandler, withDefaults, input);
                // The round without foundAgain comes first, so the second one works on points that
                // have already been read.
                for (const bool foundAgain : {false, true}) {
                    expectSame(readAll(viaLender, withDefaults, input, foundAgain), byHandler);
                    expectSame(readAll(viaTeller, withDefaults, input, foundAgain), byHandler);
                }
                // One readAll makes five whole reads, each reaching the handler once; the two
                // reads at hand must decline here without pulling.
                EXPECT_EQ(source.pulls, 5);
                EXPECT_EQ(lender.pulls, 0);
                EXPECT_EQ(teller.pulls, 0);
                // Two rounds of five whole reads make 10, so the reads at hand must not ask the
                // Teller either.
                EXPECT_EQ(teller.answers, 10);
            }
        }
    }
}

TEST_F(QuickAnswers, ALentNumberReadsAsTheRecordItsHandlerMakes) {
    for (const double value : {0.0, 2.5, -2.5, 3.5, 1e10, -1e19, 7.9101, -291.0}) {
        // The handler takes 1 alone as real, so 2 must round to an integer just as 0 does, also
        // when the number is lent.
        for (const std::uint8_t asReal : {0, 1, 2}) {
            for (const bool withDefaults : {false, true}) {
                for (const int input : {0, 1, 2}) {
                    SCOPED_TRACE(::testing::Message()
                                 << value << " as real " << int(asReal)
                                 << (withDefaults ? ", with defaults" : "") << ", input " << input);
                    NumberLender lender;
                    lender.value = value;
                    lender.asReal = asReal;
                    Source source;
                    // The lender's own handler, called directly, makes the expected record. That
                    // call counts as a pull, so the counter is set back before the reads under
                    // test.
                    lender.varAnswer(source.answer, 0);
                    lender.pulls = 0;
                    TPointRec viaHandler, viaLender;
                    link<&Source::varAnswer>(viaHandler, &source);
                    link<&NumberLender::varAnswer>(viaLender, &lender);
                    for (const bool foundAgain : {false, true}) {
                        const Outcome quick = readAll(viaLender, withDefaults, input, foundAgain);
                        expectSame(quick, readAll(viaHandler, withDefaults, input));
                        // The integer, but for what converts out of line.
                        EXPECT_EQ(quick.answersAtHand, value == -1e19 ? 0 : 1);
                    }
                    EXPECT_EQ(lender.pulls, 0);
                }
            }
        }
    }
}

TEST_F(QuickAnswers, ALentTextReadsAsTheRecordItsHandlerMakes) {
    // The text has 59 characters and still reads as 12, so the conversion has to go through the
    // whole of it.
    const std::string longer = std::string(57, '0') + "12";  // longer than a record keeps inside
    for (const std::string& text : {std::string(), std::string("12abc"), std::string("-7.5e1"),
                                    std::string("FF"), longer}) {
        for (const bool withDefaults : {false, true}) {
            for (const int input : {0, 1, 2}) {
                SCOPED_TRACE(::testing::Message() << "\"" << text << "\""
                                                  << (withDefaults ? ", with defaults" : "")
                                                  << ", input " << input);
                TextLender lender;
                lender.text = text;
                Source source;
                lender.varAnswer(source.answer, 0);
                lender.pulls = 0;
                TPointRec viaHandler, viaLender;
                link<&Source::varAnswer>(viaHandler, &source);
                link<&TextLender::varAnswer>(viaLender, &lender);
                for (const bool foundAgain : {false, true}) {
                    const Outcome quick = readAll(viaLender, withDefaults, input, foundAgain);
                    expectSame(quick, readAll(viaHandler, withDefaults, input));
                    EXPECT_EQ(quick.answersAtHand, 1);  // the text
                }
                EXPECT_EQ(lender.pulls, 0);
            }
        }
    }
}

TEST_F(QuickAnswers, AnUnlinkedPointAnswersAtHandUnlessTheInputIsToBeTaken) {
    for (const bool withDefaults : {false, true}) {
        for (const int input : {0, 1, 2}) {
            SCOPED_TRACE(::testing::Message()
                         << (withDefaults ? "with defaults" : "") << ", input " << input);
            const TPointRec unlinked;
            const Outcome outcome = readAll(unlinked, withDefaults, input);
            // With a default, or with an empty input, both reads can answer without touching
            // anything, which gives 2. Without a default a filled input is itself the answer, and
            // giving it would mean taking it, so both decline and the count is 0.
            EXPECT_EQ(outcome.answersAtHand, withDefaults || input == 0 ? 2 : 0);
        }
    }
}

TEST_F(QuickAnswers, ALentNumberFollowsItsValueAndItsSwitch) {
    NumberLender lender;
    TPointRec point;
    link<&NumberLender::varAnswer>(point, &lender);
    TData none;
    TText scratch;
    lender.value = 2.5;
    // With the switch at 0 the value is rounded first, and the tie 2.5 goes to the even 2. The
    // fields are set directly, with no relinking, so the read must look at them anew each time.
    EXPECT_EQ(readReal(none, point, 0.0), 2.0);
    lender.asReal = 1;
    EXPECT_EQ(readReal(none, point, 0.0), 2.5);
    EXPECT_EQ(readTextView(none, point, {}, scratch), "2.5");
    lender.value = 3.5;
    lender.asReal = 0;
    EXPECT_EQ(readTextView(none, point, {}, scratch), "4");
    EXPECT_EQ(readInteger(none, point, 7), 4);
    EXPECT_EQ(lender.pulls, 0);
    // Another pull dispatcher sees the read, and the handler answers it.
    pullDispatcher = [](const TPointRec& p, TData& data) { dispatchPull(p, data); };
    // The lambda only forwards to dispatchPull, so the answer stays 3.5 rounded to 4, but it is a
    // different function and the read must go through the handler, which raises pulls from 0 to 1.
    EXPECT_EQ(readReal(none, point, 0.0), 4.0);
    EXPECT_EQ(lender.pulls, 1);
}

TEST_F(QuickAnswers, AReadFollowsTheLendersStoresAndTheLinks) {
    Lender first, second;
    first.answer = textRecord("first");
    second.answer = integerRecord(2);
    TPointRec point;
    link<&Lender::varAnswer>(point, &first);
    TData none;
    TText scratch;
    EXPECT_EQ(readTextView(none, point, {}, scratch), "first");
    makeText(first.answer, "stored");
    EXPECT_EQ(readTextView(none, point, {}, scratch), "stored");
    // The text "stored" has no leading digits and converts to 0. The default 7 does not apply,
    // because the point did answer.
    EXPECT_EQ(readInteger(none, point, 7), 0);
    makeInteger(first.answer, 11);
    EXPECT_EQ(readInteger(none, point, 7), 11);
    // The record still holds the text "stored" beside the integer, but its kind now selects the
    // 11.
    EXPECT_EQ(readTextView(none, point, {}, scratch), "11");

    // A copied point lends what the original lends; a relinked one its new lender's.
    const TPointRec copy = point;
    EXPECT_EQ(readReal(none, copy, 0.0), 11.0);
    link<&Lender::varAnswer>(point, &second);
    EXPECT_EQ(readReal(none, point, 0.0), 2.0);
    // Relinking changes the one point it is given; the copy made before keeps its link to the
    // first lender.
    EXPECT_EQ(readReal(none, copy, 0.0), 11.0);
    EXPECT_EQ(first.pulls + second.pulls, 0);
}

int pullsSeen = 0;
void countingPull(const TPointRec& point, TData& data) {
    ++pullsSeen;
    dispatchPull(point, data);
}

TEST_F(QuickAnswers, AnotherPullDispatcherSeesEveryReadAndTheHandlerAnswers) {
    Lender lender;
    lender.answer = textRecord("8");
    Teller teller;
    teller.answer = integerRecord(9);
    TPointRec lent, told;
    link<&Lender::varAnswer>(lent, &lender);
    link<&Teller::varAnswer>(told, &teller);
    TData none;
    TText scratch;
    // Read once under the standard dispatcher, so that both points keep their ends;
    // installing another must not leave them to quick reads.
    EXPECT_EQ(readInteger(none, lent, 0), 8);
    EXPECT_EQ(readInteger(none, told, 0), 9);
    // The read above already counted one answer, so the counter starts again before the check that
    // the Teller is not asked.
    teller.answers = 0;
    pullDispatcher = &countingPull;
    pullsSeen = 0;
    EXPECT_EQ(readInteger(none, lent, 0), 8);
    EXPECT_EQ(readTextView(none, told, {}, scratch), "9");
    EXPECT_EQ(readReal(none, told, 0.0), 9.0);
    TData result;
    readData(none, lent, nullptr, result);
    EXPECT_EQ(result.textValue, "8");
    // Four reads follow the change of dispatcher, two on each point, so the dispatcher sees 4 and
    // each handler 2.
    EXPECT_EQ(pullsSeen, 4);
    EXPECT_EQ(lender.pulls, 2);
    EXPECT_EQ(teller.pulls, 2);
    EXPECT_EQ(teller.answers, 0);
}

// A sub-scheme whose var point 0 answers its lender and whose var point 1 is unlinked.
class LendingScheme : public TClassMultiBase {
public:
    LendingScheme(TZOMultiElement* container, TParentHandle, TObject*) {
        editMulti = newBoundary(0, 2);
        lender = std::make_unique<Lender>();
        lender->answer = textRecord("inside");
        attachBoundary(*this, *editMulti, container);
        // Index 1 of dataOutput stays unlinked on purpose, for the fallback. The scheme owns both
        // the boundary and the lender that this link points to.
        link<&Lender::varAnswer>(editMulti->dataOutput[0], lender);
    }
    std::unique_ptr<TZOEditMulti> editMulti;
    std::unique_ptr<Lender> lender;
};

TEST_F(QuickAnswers, ALenderBehindABoundaryLendsAndAnUnlinkedOneFallsBack) {
    auto block = newContainer(nullptr, nullptr, 0, 0);
    block->setFactory(&buildSubScheme<LendingScheme>);
    Lender& lender = *static_cast<LendingScheme*>(block->boundary->scheme)->lender;
    TPointRec inside, unlinked;
    link<&TZOMultiElement::varOutput>(inside, block, 0);
    link<&TZOMultiElement::varOutput>(unlinked, block, 1);
    TData input = textRecord("in");
    TText scratch;
    EXPECT_EQ(readTextView(input, inside, "dflt", scratch), "inside");
    EXPECT_EQ(readTextView(input, unlinked, "dflt", scratch), "dflt");
    // The order of the three reads matters. The first two must leave the input alone, or "in"
    // would be gone by now; this one has neither a link's answer nor a default, so it takes the
    // input and leaves it empty.
    EXPECT_EQ(readTextView(input, unlinked, {}, scratch), "in");
    EXPECT_EQ(input.kind, kindEmpty);
    EXPECT_EQ(lender.pulls, 0);
}

}  // namespace
