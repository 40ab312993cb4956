// The runtime's text: value semantics on both sides of the inline limit, texts that
// alias their own characters, and heap buffers that later texts reuse.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/Text.h"

namespace {

const std::size_t limit = TText::inlineCapacity;

// Texts just below, at and beyond what fits inline, each with its own content.
std::vector<std::string> sampleTexts() {
    std::vector<std::string> texts = {"", "a"};
    for (const std::size_t size : {limit - 1, limit, limit + 1, 3 * limit}) {
        std::string text;
        for (std::size_t i = 0; i < size; ++i) text += static_cast<char>('A' + (size + i) % 26);
        texts.push_back(text);
    }
    return texts;
}

void expectHolds(const TText& text, const std::string& expected) {
    EXPECT_EQ(text.view(), expected);
    EXPECT_EQ(text.size(), expected.size());
    EXPECT_EQ(text.c_str()[text.size()], '\0');
    EXPECT_GE(text.capacity(), text.size());
}

TEST(Text, CopiesMovesAndAssignmentsKeepValueSemanticsForEverySizePair) {
    const std::vector<std::string> texts = sampleTexts();
    for (const std::string& from : texts) {
        for (const std::string& to : texts) {
            SCOPED_TRACE(std::to_string(from.size()) + " into " + std::to_string(to.size()));
            const TText source(from);

            TText copied(source);
            expectHolds(copied, from);
            copied += "x";  // the copy is independent of its source
            expectHolds(source, from);

            TText assigned(to);
            assigned = source;
            expectHolds(assigned, from);
            expectHolds(source, from);

            TText donor(from);
            TText moveAssigned(to);
            moveAssigned = std::move(donor);
            expectHolds(moveAssigned, from);

            TText donor2(from);
            const TText moveConstructed(std::move(donor2));
            expectHolds(moveConstructed, from);

            TText viewAssigned(to);
            viewAssigned.assign(std::string_view(from));
            expectHolds(viewAssigned, from);

            TText appended(to);
            appended.append(from);
            expectHolds(appended, to + from);

            TText joined(to);
            joined.assignJoined(from, to);
            expectHolds(joined, from + to);

            TText joinedToItself(to);  // the left part is the text's own characters
            joinedToItself.assignJoined(joinedToItself.view(), from);
            expectHolds(joinedToItself, to + from);

            // The join without a call: as assignJoined where this text is inline and
            // the joined one fits, else declined with nothing changed.
            TText joinedInline(to);
            const bool fits =
                joinedInline.isInline() && from.size() + to.size() <= TText::inlineCapacity;
            EXPECT_EQ(joinedInline.assignJoinedInline(from, to), fits);
            expectHolds(joinedInline, fits ? from + to : to);
            TText joinedInlineToItself(to);
            EXPECT_EQ(joinedInlineToItself.assignJoinedInline(joinedInlineToItself.view(), from),
                      fits);
            expectHolds(joinedInlineToItself, fits ? to + from : to);
            TText heapHeld(std::string(60, '.'));  // keeps its buffer for a shorter text
            heapHeld.assign(std::string_view(to));
            EXPECT_FALSE(heapHeld.assignJoinedInline(from, to));
            expectHolds(heapHeld, to);
        }
    }
}

TEST(Text, ATextMayBeBuiltFromItsOwnCharacters) {
    for (const std::string& original : sampleTexts()) {
        SCOPED_TRACE(original.size());
        TText text(original);
        text.append(text.view());  // may grow the buffer the view points into
        expectHolds(text, original + original);

        TText tail(original + original);
        tail.assign(tail.view().substr(original.size()));  // overlapping, shorter
        expectHolds(tail, original);

        TText self(original);
        const TText& alias = self;
        self = alias;
        expectHolds(self, original);
    }
}

TEST(Text, EveryLengthCopiesExactlyAlsoOverItsOwnCharacters) {
    // Short texts are copied in pieces of their own size: each length, into another
    // text, after its own characters, and shifted within them towards the start.
    std::string letters;
    for (std::size_t i = 0; i < 2 * limit + 8; ++i) letters += static_cast<char>('a' + i % 26);
    for (std::size_t size = 0; size <= limit + 13; ++size) {
        SCOPED_TRACE(size);
        const std::string text = letters.substr(3, size);
        TText copy("some earlier text");
        copy.assign(text);
        expectHolds(copy, text);

        TText doubled(text);
        doubled.reserve(2 * size);
        doubled.append(doubled.view());
        expectHolds(doubled, text + text);

        for (const std::size_t shift : {std::size_t{1}, std::size_t{5}, std::size_t{17}}) {
            TText shifted(letters.substr(0, size + shift));
            shifted.assign(shifted.view().substr(shift));
            expectHolds(shifted, letters.substr(shift, size));
        }
    }
}

TEST(Text, AHeapBufferIsKeptForLaterTextsThatFit) {
    const std::string longText(3 * limit, 'L');
    TText text(longText);
    const char* buffer = text.data();

    text = TText("short");  // move of an inline text
    EXPECT_EQ(text.data(), buffer);
    text = TText(std::string(2 * limit, 'M'));  // move of a heap text that fits
    EXPECT_EQ(text.data(), buffer);
    text.assign(longText);
    EXPECT_EQ(text.data(), buffer);
    expectHolds(text, longText);

    text.clear();
    expectHolds(text, "");
    EXPECT_EQ(text.capacity(), 3 * limit);
}

TEST(Text, GrowsCharacterByCharacterAcrossTheInlineLimit) {
    TText text;
    std::string expected;
    for (std::size_t i = 0; i < 4 * limit; ++i) {
        const char c = static_cast<char>('a' + i % 26);
        text.push_back(c);
        expected.push_back(c);
        ASSERT_EQ(text.view(), expected) << "after " << i + 1 << " characters";
    }
}

TEST(Text, AnEmptyViewWithoutCharactersGivesAnEmptyText) {
    const std::string_view nothing;  // its data() is a null pointer
    const TText made(nothing);
    expectHolds(made, "");
    for (const std::string& original : sampleTexts()) {
        SCOPED_TRACE(original.size());
        TText assigned(original);
        assigned.assign(nothing);
        expectHolds(assigned, "");
        TText appended(original);
        appended.append(nothing);
        expectHolds(appended, original);
    }
}

TEST(Text, ComparesWithEveryKindOfText) {
    const TText text("abc");
    EXPECT_TRUE(text == "abc");
    EXPECT_TRUE(text == std::string("abc"));
    EXPECT_TRUE(text == std::string_view("abc"));
    EXPECT_TRUE(text == TText("abc"));
    EXPECT_FALSE(text == "abd");
    EXPECT_FALSE(text == "ab");
    EXPECT_TRUE(TText(std::string_view("a\0b", 3)) == std::string_view("a\0b", 3));
    EXPECT_FALSE(TText(std::string_view("a\0b", 3)) == "a");
}

}  // namespace
