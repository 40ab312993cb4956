// Memory, concatenation, substring and hex conversion: where each reads its
// values, what it keeps, and the text rules of the copy window and the two hex
// conversions.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "elements/logic/zoConvertor.h"
#include "elements/logic/zoCopy.h"
#include "elements/logic/zoMemory.h"
#include "elements/logic/zoStrCat.h"
#include "runtime/SchemeLink.h"
#include "tests/logic/ElementProbes.h"

namespace {

using probes::integerRecord;
using probes::Lender;
using probes::Recorder;
using probes::sameValue;
using probes::Source;
using probes::textRecord;

// Checks the storing and text elements through their own points. A test links handlers to an
// element's data and event points, fires a work point or calls a var method, and then compares
// what the Recorder heard, what the caller's record became and what the element kept. Linked
// values come from a Source, which answers by a handler and counts its pulls, or from a Lender,
// whose answer is read without its handler being called. The table tests for joining and cutting
// run their rows both ways, so the two read paths must agree. The two hex functions are called
// directly, without an element.
class StorageTextTest : public probes::Started {};

TEST_F(StorageTextTest, MemoryAnswersItsDefaultBeforeAnyStore) {
    TZOMemory memory;
    TData answer = textRecord("stale");
    memory.varValue(answer, 0);
    // The stale text has to be gone: an unset cell overwrites the reader's record with an empty
    // one and does not leave it as it came.
    EXPECT_EQ(answer.kind, kindEmpty);

    // The cell was already read once, and a default set afterwards still shows, because no store
    // has happened in between.
    memory.setDefault(integerRecord(2));
    memory.varValue(answer, 0);
    EXPECT_TRUE(sameValue(answer, integerRecord(2)));
}

TEST_F(StorageTextTest, MemoryStoresTheIncomingValueWhenNothingIsLinked) {
    TZOMemory memory;
    // The default differs from the value fired below, so a store that did not take place would
    // show up as 2 in the last read.
    memory.setDefault(integerRecord(2));
    Recorder recorder;
    link<&Recorder::workRecord>(memory.eventValue, &recorder);
    TPointRec write;
    link<&TZOMemory::workWrite>(write, &memory);

    TData record = textRecord("kept");
    fireEvent(write, record);

    // An assertion that ends the test, because the next line indexes the first call and must not
    // run on an empty list.
    ASSERT_EQ(recorder.calls.size(), 1u);
    EXPECT_TRUE(sameValue(recorder.calls[0], textRecord("kept")));
    TData answer;
    memory.varValue(answer, 0);
    EXPECT_TRUE(sameValue(answer, textRecord("kept")));
    EXPECT_TRUE(sameValue(record, textRecord("kept")));  // redirected: the record is the value
}

// A linked source that answers with a value takes precedence over the record that came with the
// event: 11 is handed on and the text is dropped.
TEST_F(StorageTextTest, MemoryWithALinkedSourceIgnoresTheIncomingValue) {
    TZOMemory memory;
    Source source;
    source.answer = integerRecord(11);
    link<&Source::varAnswer>(memory.dataValue, &source);
    Recorder recorder;
    link<&Recorder::workRecord>(memory.eventValue, &recorder);
    TPointRec write;
    link<&TZOMemory::workWrite>(write, &memory);

    TData record = textRecord("ignored");
    fireEvent(write, record);

    ASSERT_EQ(recorder.calls.size(), 1u);
    EXPECT_TRUE(sameValue(recorder.calls[0], integerRecord(11)));
}

TEST_F(StorageTextTest, MemoryStoresOnlyTheFirstOfAChainedInput) {
    TZOMemory memory;
    TPointRec write;
    link<&TZOMemory::workWrite>(write, &memory);
    TData second = integerRecord(2);
    TData first = integerRecord(1);
    // The chain is a raw pointer to a record on this stack, so the two records must outlive the
    // fire.
    first.nextValue = &second;

    fireEvent(write, first);

    EXPECT_TRUE(sameValue(memory.Value, integerRecord(1)));
    // The cell outlives the caller's records, so a link kept in the stored value would point at a
    // record that is gone.
    EXPECT_EQ(memory.Value.nextValue, nullptr);
}

// All six fields.
::testing::AssertionResult sameRecord(const TData& a, const TData& b) {
    // The two pointers are compared by address, not by what they point at, and the number fields
    // count even when the kind is text. Records that read alike can therefore still differ here,
    // for example by a leftover nextPoint.
    if (a.kind == b.kind && a.intValue == b.intValue && a.realValue == b.realValue &&
        a.textValue == b.textValue && a.nextPoint == b.nextPoint && a.nextValue == b.nextValue)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "records differ: kinds " << int(a.kind) << "/" << int(b.kind) << ", texts \""
           << a.textValue << "\"/\"" << b.textValue << "\"";
}

TEST_F(StorageTextTest, MemoryStoreOfTheIncomingValueMatchesAStoreAfterAFailedRead) {
    // A cell whose linked source answers kindNoLink stores the incoming value through
    // the full read; a cell with nothing linked must store and hand on the same.
    TData longText = textRecord(std::string(70, 'x'));
    // A number in a record whose kind is text plays no part in its text, but sameRecord compares
    // it, so both ways of storing must treat this leftover alike.
    longText.intValue = 5;
    TData real;
    makeReal(real, -0.5);
    const TPointRec elsewhere;
    real.nextPoint = &elsewhere;  // left over from an earlier redirect
    TData flagged = integerRecord(3);
    // The flag sits in the same field as the kind, so this record arrives looking already
    // redirected. Both cells must end up with the same kind from it.
    flagged.kind = kindInteger | redirectFlag;
    const TData inputs[] = {
        textRecord("kept"),    longText, integerRecord(-7), real, TData{}, flagged,
        probes::noLinkRecord()};
    // Also into cells that hold a text on the heap already: that store and the store of
    // a text on the heap take another way than two inline texts.
    for (const TData& input : inputs) {
        // Runs each input against fresh cells twice, first into cells without a value and then
        // into cells whose old text must be replaced.
        for (const bool holdingLongText : {false, true}) {
            SCOPED_TRACE(::testing::Message() << "kind " << int(input.kind)
                                              << (holdingLongText ? ", holding a long text" : ""));
            TZOMemory plain, afterFailedRead;
            if (holdingLongText)
                plain.Value = afterFailedRead.Value = textRecord(std::string(50, 'h'));
            Source noLink;
            // The answer kindNoLink says that the source has nothing behind it, which sends the
            // read back to the incoming record although the point itself is linked.
            noLink.answer = probes::noLinkRecord();
            link<&Source::varAnswer>(afterFailedRead.dataValue, &noLink);
            Recorder heardPlain, heardAfterFailedRead;
            link<&Recorder::workRecord>(plain.eventValue, &heardPlain);
            link<&Recorder::workRecord>(afterFailedRead.eventValue, &heardAfterFailedRead);
            TPointRec writePlain, writeAfterFailedRead;
            link<&TZOMemory::workWrite>(writePlain, &plain);
            link<&TZOMemory::workWrite>(writeAfterFailedRead, &afterFailedRead);

            // Each cell gets its own copy, because firing rewrites the caller's record. With a
            // shared record the second cell would be given the first one's result.
            TData recordPlain = input;
            TData recordAfterFailedRead = input;
            fireEvent(writePlain, recordPlain);
            fireEvent(writeAfterFailedRead, recordAfterFailedRead);

            // One pull shows that the second cell did ask its source and came to the incoming
            // value by the fallback, so the comparison really covers two ways.
            EXPECT_EQ(noLink.pulls, 1);
            EXPECT_TRUE(sameRecord(plain.Value, afterFailedRead.Value));
            ASSERT_EQ(heardPlain.calls.size(), 1u);
            ASSERT_EQ(heardAfterFailedRead.calls.size(), 1u);
            // The caller's record went on to eventValue: the value, pointing there.
            for (TData* heard : {&heardPlain.calls[0], &recordPlain}) {
                // The pointer to the next point rightly differs between the cells, since each
                // names its own eventValue. It is checked here and then cleared, or the full
                // comparison further down would fail on the address alone.
                EXPECT_EQ(heard->nextPoint, &plain.eventValue);
                heard->nextPoint = nullptr;
            }
            for (TData* heard : {&heardAfterFailedRead.calls[0], &recordAfterFailedRead}) {
                EXPECT_EQ(heard->nextPoint, &afterFailedRead.eventValue);
                heard->nextPoint = nullptr;
            }
            EXPECT_TRUE(sameRecord(heardPlain.calls[0], heardAfterFailedRead.calls[0]));
            EXPECT_TRUE(sameRecord(recordPlain, recordAfterFailedRead));
            // After the redirect the caller's record and the one the Recorder heard must agree in
            // all fields, not just in their value.
            EXPECT_TRUE(sameRecord(recordPlain, heardPlain.calls[0]));
        }
    }
}

TEST_F(StorageTextTest, ReadersOfACellSeeEachStore) {
    // A copy reads the cell's text without copying it; each cut follows the last store.
    TZOMemory cell;
    TZOCopy cut;
    // Positions count from 1, so position 2 with count 3 takes the second to the fourth character:
    // ABCDEF gives BCD.
    cut.Position = 2;
    cut.Count = 3;
    link<&TZOMemory::varValue>(cut.dataText, &cell);
    Recorder recorder;
    link<&Recorder::workRecord>(cut.eventResult, &recorder);
    TPointRec store, copy;
    link<&TZOMemory::workWrite>(store, &cell);
    link<&TZOCopy::workCopy>(copy, &cut);
    const std::string texts[] = {"ABCDEF", "uvwxyz", "12", "q" + std::string(60, 'r')};
    std::vector<std::string> expected;
    for (const std::string& text : texts) {
        fireText(store, text);
        // The copy is fired with an empty record, so its text can only come from the cell. It must
        // follow the store, as the cut is made when the copy fires.
        fireEmpty(copy);
        // The expected cut starts at index 1 because substr counts from 0. It shortens at the end,
        // so 12 gives 2, but it throws when the start lies beyond the text, so an added text needs
        // at least one character.
        expected.push_back(text.substr(1, 3));
    }
    ASSERT_EQ(recorder.calls.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_TRUE(sameValue(recorder.calls[i], textRecord(expected[i])));
}

// An empty optional leaves the point unlinked, so the element's own setting or the input is used.
// An optional holding an empty text is a linked source that answers with nothing, which is a
// different case.
struct StrCatCase {
    const char* name;
    std::string str1;
    std::string str2;
    std::optional<std::string> linked1;
    std::optional<std::string> linked2;
    TData input;
    std::string result;
};

// The order of choice for a side is the linked answer, then a setting that is not empty, then the
// incoming value. In the row with L the left side is settled by its setting, so the input 7 is
// still free for the right side and the result is L7. In the last row both links answer with an
// empty text, and neither the settings x and y nor the input get through.
const StrCatCase strCatCases[] = {
    {"linked left, default right", "", "00", "AB", std::nullopt, {}, "AB00"},
    {"default left, linked right", ":10420000", "", std::nullopt, "1C", {}, ":104200001C"},
    {"single input is the left text", "", "", std::nullopt, std::nullopt, textRecord("in"), "in"},
    {"input fills the right after a default left", "L", "", std::nullopt, std::nullopt,
     integerRecord(7), "L7"},
    {"linked empty beats a default", "x", "y", "", "", textRecord("in"), ""},
};

TEST_F(StorageTextTest, StrCatJoinsLeftThenRight) {
    // Lent answers take the handler's way without calls, answers by a handler the whole
    // reads: both alike.
    for (const bool lent : {false, true}) {
        for (const StrCatCase& c : strCatCases) {
            SCOPED_TRACE(::testing::Message() << c.name << (lent ? ", lent" : ""));
            TZOStrCat cat;
            cat.Str1 = c.str1;
            cat.Str2 = c.str2;
            Source left, right;
            Lender lentLeft, lentRight;
            if (c.linked1) {
                // Both helpers hold the same answer and only the link decides which one is read,
                // so the expected result is the same in both passes.
                left.answer = lentLeft.answer = textRecord(*c.linked1);
                if (lent)
                    link<&Lender::varAnswer>(cat.dataStr1, &lentLeft);
                else
                    link<&Source::varAnswer>(cat.dataStr1, &left);
            }
            if (c.linked2) {
                right.answer = lentRight.answer = textRecord(*c.linked2);
                if (lent)
                    link<&Lender::varAnswer>(cat.dataStr2, &lentRight);
                else
                    link<&Source::varAnswer>(cat.dataStr2, &right);
            }
            Recorder recorder;
            link<&Recorder::workRecord>(cat.eventResult, &recorder);
            TPointRec work;
            link<&TZOStrCat::workConcat>(work, &cat);

            TData record = c.input;
            fireEvent(work, record);

            ASSERT_EQ(recorder.calls.size(), 1u);
            EXPECT_TRUE(sameValue(recorder.calls[0], textRecord(c.result)));
            TData answer;
            // The result is also kept for later readers: the var point gives it after the event
            // has passed.
            cat.varResult(answer, 0);
            EXPECT_TRUE(sameValue(answer, textRecord(c.result)));
        }
    }
}

// With no links and no settings, each side takes the next record of the chain: the left read uses
// up the first one and the right read gets the one behind it.
TEST_F(StorageTextTest, StrCatChainedInputGivesLeftThenRight) {
    TZOStrCat cat;
    TPointRec work;
    link<&TZOStrCat::workConcat>(work, &cat);
    TData second = textRecord("right");
    TData first = textRecord("left");
    first.nextValue = &second;
    fireEvent(work, first);
    EXPECT_EQ(cat.Result, "leftright");
}

TEST_F(StorageTextTest, StrCatJoinsItsOwnResult) {
    // Both sides may read the element's own result: each is the result before the join.
    TZOStrCat cat;
    cat.Result = "ab";
    cat.Str1 = "x";
    // The element becomes its own source. The left side is still the setting x, so the join is x
    // and the old ab.
    link<&TZOStrCat::varResult>(cat.dataStr2, &cat);
    TPointRec work;
    link<&TZOStrCat::workConcat>(work, &cat);
    fireEmpty(work);
    EXPECT_EQ(cat.Result, "xab");
    // Now both sides read the result, so xab is doubled to xabxab. Writing the left part into the
    // result before the right part is read would spoil the second half.
    link<&TZOStrCat::varResult>(cat.dataStr1, &cat);
    fireEmpty(work);
    EXPECT_EQ(cat.Result, "xabxab");
    // Clearing the point brings the setting Str2 back into use, while the left side goes on
    // reading the result.
    cat.dataStr2 = TPointRec{};
    cat.Str2 = std::string(40, 'y');  // the join outgrows the result's buffer
    fireEmpty(work);
    EXPECT_EQ(cat.Result, "xabxab" + std::string(40, 'y'));
    // Both sides read the 46 characters just built, so the join has 92. The source text must stay
    // readable while the result grows.
    link<&TZOStrCat::varResult>(cat.dataStr2, &cat);
    fireEmpty(work);
    EXPECT_EQ(cat.Result, "xabxab" + std::string(40, 'y') + "xabxab" + std::string(40, 'y'));
}

// Direction 1 counts the position from the end of the text, other values count from its start, and
// position 1 is the outermost character. An empty expected text means that the event fires with an
// empty text, whereas nullopt means that it does not fire.
struct CopyCase {
    const char* name;
    std::uint8_t direction;
    std::int32_t position;
    std::int32_t count;
    std::string text;
    std::optional<std::string> result;  // nullopt: nothing fires
};

// The window is laid out first and then cut to the text, so a start before the text uses up part
// of the count. From the left, position 0 with count 2 covers places 0 and 1, and only A lies
// inside. From the right, position 2 with count 2 ends at the last but one character, so FFFFFEDD
// gives ED. In the extreme rows position plus count can exceed 32 bits, as with 2147483647 twice,
// and the result must still be empty.
const CopyCase copyCases[] = {
    {"left window inside", 0, 3, 2, "0001517F", "01"},
    {"left window beyond the end", 0, 3, 2, "AB", ""},
    {"left window cut at the end", 0, 7, 5, "0001517F", "7F"},
    {"left position 0 keeps what is inside", 0, 0, 2, "ABC", "A"},
    {"left position -1 keeps nothing", 0, -1, 2, "ABC", ""},
    {"zero count", 0, 1, 0, "ABC", ""},
    {"negative count", 0, 1, -3, "ABC", ""},
    {"right last two", 1, 1, 2, "FFFFFEDD", "DD"},
    {"right one before the last", 1, 2, 2, "FFFFFEDD", "ED"},
    {"right window wider than the text", 1, 1, 2, "5", "5"},
    {"right window far left of the text", 1, 9, 2, "FFFFFEDD", ""},
    {"direction other than 1 counts from the left", 2, 1, 2, "ABCD", "AB"},
    {"extreme values do not overflow", 1, -2147483647 - 1, 2147483647, "ABCD", ""},
    {"extreme window from the left", 0, -2147483647 - 1, 2147483647, "ABCD", ""},
    {"extreme position from the left", 0, 2147483647, 2147483647, "ABCD", ""},
    {"huge count from before the text", 0, -5, 2147483647, "ABCD", "ABCD"},
    {"huge count from the right", 1, 1, 2147483647, "ABCD", "ABCD"},
    {"empty text fires nothing", 0, 1, 2, "", std::nullopt},
};

TEST_F(StorageTextTest, CopyCutsItsWindow) {
    // Lent answers take the handler's way without calls, answers by a handler the whole
    // reads: both alike.
    for (const bool lent : {false, true}) {
        for (const CopyCase& c : copyCases) {
            SCOPED_TRACE(::testing::Message() << c.name << (lent ? ", lent" : ""));
            TZOCopy copy;
            copy.Direction = c.direction;
            Source text, position, count;
            Lender lentText, lentPosition, lentCount;
            text.answer = lentText.answer = textRecord(c.text);
            // Position and count are linked as well, so the element's own settings play no part in
            // these rows.
            position.answer = lentPosition.answer = integerRecord(c.position);
            count.answer = lentCount.answer = integerRecord(c.count);
            if (lent) {
                link<&Lender::varAnswer>(copy.dataText, &lentText);
                link<&Lender::varAnswer>(copy.dataPosition, &lentPosition);
                link<&Lender::varAnswer>(copy.dataCount, &lentCount);
            } else {
                link<&Source::varAnswer>(copy.dataText, &text);
                link<&Source::varAnswer>(copy.dataPosition, &position);
                link<&Source::varAnswer>(copy.dataCount, &count);
            }
            Recorder recorder;
            link<&Recorder::workRecord>(copy.eventResult, &recorder);
            TPointRec work;
            link<&TZOCopy::workCopy>(work, &copy);

            fireEmpty(work);

            if (c.result) {
                ASSERT_EQ(recorder.calls.size(), 1u);
                EXPECT_TRUE(sameValue(recorder.calls[0], textRecord(*c.result)));
            } else {
                EXPECT_TRUE(recorder.calls.empty());
                // This says something in the pass with handlers, where the position is linked to
                // this source. In the lent pass the source is not linked and its count stays 0
                // anyway.
                EXPECT_EQ(position.pulls, 0);  // stops before reading the position
            }
            // Zero pulls in the lent pass show that the answers were taken without a call to the
            // Lender's handler. A call would still give the right text, so only this count tells
            // the two ways apart.
            EXPECT_EQ(lentText.pulls + lentPosition.pulls + lentCount.pulls, 0);
        }
    }
}

TEST_F(StorageTextTest, CopyReadsTextThenPositionThenCountFromOneChain) {
    TZOCopy copy;
    Recorder recorder;
    link<&Recorder::workRecord>(copy.eventResult, &recorder);
    TPointRec work;
    link<&TZOCopy::workCopy>(work, &copy);
    // The chain is built from its end, since each record has to exist before the one in front can
    // point to it. The numbers differ on purpose of the check: position 2 and count 3 give bcd,
    // while the two swapped would give cd.
    TData count = integerRecord(3);
    TData position = integerRecord(2);
    TData text = textRecord("abcdef");
    text.nextValue = &position;
    position.nextValue = &count;

    fireEvent(work, text);

    ASSERT_EQ(recorder.calls.size(), 1u);
    EXPECT_TRUE(sameValue(recorder.calls[0], textRecord("bcd")));
}

// The single incoming record is used up as the text, which leaves nothing for the other two reads,
// so Position and Count come from the settings. Counted from the right, position 1 with count 2
// gives the last two characters.
TEST_F(StorageTextTest, CopyUsesItsSettingsWhenNothingIsLinked) {
    TZOCopy copy;
    copy.Position = 1;
    copy.Count = 2;
    copy.Direction = 1;
    Recorder recorder;
    link<&Recorder::workRecord>(copy.eventResult, &recorder);
    TPointRec work;
    link<&TZOCopy::workCopy>(work, &copy);

    TData record = textRecord("FFFFFD5D");
    fireEvent(work, record);

    ASSERT_EQ(recorder.calls.size(), 1u);
    EXPECT_TRUE(sameValue(recorder.calls[0], textRecord("5D")));
}

struct HexToIntegerCase {
    const char* text;
    std::int32_t value;
};

// Each digit shifts the value by four bits and only the low 32 bits remain, so 123456789 ends as
// hex 23456789, which is 591751049. Eight digits fill the sign bit too, which makes FFFFFFFF equal
// to -1. Reading stops at the first other character and keeps what it has so far: 0x1F gives 0
// because only its leading 0 was read.
const HexToIntegerCase hexToIntegerCases[] = {
    {"FF", 255},
    {"ff", 255},
    {"1a", 26},
    {"1A", 26},
    {"1G", 1},    // stops at the first non-hex character
    {"0x1F", 0},  // no prefix
    {" 5", 0},    // no blanks
    {"-5", 0},    // no sign
    {"", 0},
    {"FFFFFFFF", -1},
    {"80000000", -2147483647 - 1},
    {"123456789", 591751049},  // the ninth digit pushes the first one out
    {"gA", 0},
};

TEST_F(StorageTextTest, HexToIntegerReadsLeadingHexDigits) {
    for (const HexToIntegerCase& c : hexToIntegerCases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(hexToInteger(c.text), c.value);
    }
}

struct IntegerToHexCase {
    std::int32_t value;
    std::int32_t digits;
    const char* text;
};

// The digit count is a smallest width filled with zeros and never cuts the value: 65536 needs five
// digits and gets them although 4 are asked for. Negative values are written as their 32-bit
// pattern, so -291 is FFFFFEDD. A width of 0 still gives one digit for the value 0.
const IntegerToHexCase integerToHexCases[] = {
    {0x1517F, 8, "0001517F"},
    {0, 2, "00"},
    {0, 0, "0"},
    {32768, 4, "8000"},
    {65536, 4, "10000"},  // more digits when the value needs them
    {-1, 4, "FFFFFFFF"},
    {-291, 2, "FFFFFEDD"},  // every negative value has 8 digits
    {-2147483647 - 1, 0, "80000000"},
    {255, 1, "FF"},
    {5, 16, "5"},                // digits modulo 16: 0
    {5, 17, "5"},                // 1
    {5, 15, "000000000000005"},  // the widest padding
    {5, -1, "000000000000005"},  // the low 4 bits of -1 are 15
};

TEST_F(StorageTextTest, IntegerToHexPadsToItsDigitRule) {
    for (const IntegerToHexCase& c : integerToHexCases) {
        // Both numbers go into the trace because the value 5 occurs in several rows that differ
        // only in their digits.
        SCOPED_TRACE(std::to_string(c.value) + " with " + std::to_string(c.digits));
        EXPECT_EQ(integerToHex(c.value, c.digits), c.text);
    }
}

TEST_F(StorageTextTest, ConvertorRedirectsTheConvertedValue) {
    TZOConvertor toHex;
    toHex.Mode = TZOConvertor::modeIntToHex;
    toHex.Digits = 4;
    TZOConvertor toInt;
    toInt.Mode = TZOConvertor::modeHexToInt;
    toInt.Digits = 2;
    Recorder recorder;
    // The result of the first convertor is the work event of the second, so a single fire passes
    // through both.
    link<&TZOConvertor::workConvert>(toHex.eventResult, &toInt);
    link<&Recorder::workRecord>(toInt.eventResult, &recorder);
    Source source;
    // The source holds a decimal text, which the first convertor reads as a number and turns into
    // 8000, and the second turns that back into 32768. Had the text reached the second one
    // unconverted, its digits would have been read as hex and given 206696.
    source.answer = textRecord("32768");
    link<&Source::varAnswer>(toHex.dataSource, &source);
    TPointRec work;
    link<&TZOConvertor::workConvert>(work, &toHex);

    TData record = integerRecord(1);  // ignored: the source is linked
    fireEvent(work, record);

    ASSERT_EQ(recorder.calls.size(), 1u);
    EXPECT_TRUE(sameValue(recorder.calls[0], integerRecord(32768)));
    EXPECT_TRUE(sameValue(record, integerRecord(32768)));  // one loop of redirects
}

TEST_F(StorageTextTest, ConvertorConvertsALentAnswerAsAHandlersAnswer) {
    // A lent answer takes the handler's way without calls, one by a handler the whole
    // read.
    for (const std::uint8_t mode : {TZOConvertor::modeHexToInt, TZOConvertor::modeIntToHex}) {
        // The answers include kinds that do not fit the mode, such as a number to be read as hex,
        // as well as texts without a valid digit, so the conversion between kinds is compared too.
        for (const TData& answer : {integerRecord(32768), integerRecord(-291), textRecord("1a"),
                                    textRecord("zz"), textRecord("")}) {
            SCOPED_TRACE(::testing::Message()
                         << "mode " << int(mode) << ", answer kind " << int(answer.kind) << " "
                         << answer.intValue << " \"" << answer.textValue << "\"");
            // Holds the handler's result first and the lent one second. The test compares these
            // two with each other and states no expected value, so it proves that they agree, not
            // that the conversion is right.
            std::vector<TData> results;
            for (const bool lent : {false, true}) {
                TZOConvertor convertor;
                convertor.Mode = mode;
                convertor.Digits = 4;
                Source source;
                Lender lender;
                source.answer = lender.answer = answer;
                if (lent)
                    link<&Lender::varAnswer>(convertor.dataSource, &lender);
                else
                    link<&Source::varAnswer>(convertor.dataSource, &source);
                Recorder recorder;
                link<&Recorder::workRecord>(convertor.eventResult, &recorder);
                TPointRec work;
                link<&TZOConvertor::workConvert>(work, &convertor);

                TData record = integerRecord(1);  // ignored: the source is linked
                fireEvent(work, record);

                ASSERT_EQ(recorder.calls.size(), 1u);
                results.push_back(recorder.calls[0]);
                EXPECT_EQ(lender.pulls, 0);
            }
            EXPECT_TRUE(sameValue(results[1], results[0]));
        }
    }
}

TEST_F(StorageTextTest, ConvertorTakesTheIncomingValueWhenUnlinked) {
    TZOConvertor toInt;
    toInt.Mode = TZOConvertor::modeHexToInt;
    Recorder recorder;
    link<&Recorder::workRecord>(toInt.eventResult, &recorder);
    TPointRec work;
    link<&TZOConvertor::workConvert>(work, &toInt);

    // An empty text is still converted and fires 0, unlike the copy element, which fires nothing
    // for an empty text. The count of two calls below depends on this.
    fireText(work, "");
    fireText(work, "1a");

    ASSERT_EQ(recorder.calls.size(), 2u);
    EXPECT_TRUE(sameValue(recorder.calls[0], integerRecord(0)));
    EXPECT_TRUE(sameValue(recorder.calls[1], integerRecord(26)));
}

}  // namespace
