// The edit's number checks: what counts as a complete number of each kind.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

#include "elements/logic/EditValueCheck.h"

namespace {

struct CheckCase {
    const char* text;  // as typed; the test folds it as the edit does
    std::optional<std::int32_t> expected;
};

TEST(EditValueCheck, UnsignedTakesDecimalDigitsOnly) {
    const CheckCase cases[] = {
        {"0", 0},
        {"007", 7},
        {"86400", 86400},
        {"4294967295", -1},  // wraps to 32 bits
        {"4294967296", 0},
        {"", std::nullopt},
        {"-1", std::nullopt},
        {"+1", std::nullopt},
        {"12a", std::nullopt},
        {" 1", std::nullopt},
        {"1.5", std::nullopt},
        {"$1", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(checkUnsigned(foldAsciiLower(c.text)), c.expected) << c.text;
}

TEST(EditValueCheck, IntegerTakesOnePrefix) {
    const CheckCase cases[] = {
        {"10", 10},
        {"+7", 7},
        {"-5", -5},
        {"-0", 0},
        {"-2147483648", INT32_MIN},
        {"$FF", 255},
        {"$ff", 255},
        {"0x1f", 31},
        {"0X1F", 31},  // folded first
        {"0x", std::nullopt},
        {"$", std::nullopt},
        {"-", std::nullopt},
        {"+", std::nullopt},
        {"0", 0},
        {"0xffffffff", -1},
        {"0x100000000", 0},  // hex wraps too
        {"x1", std::nullopt},
        {"-$10", std::nullopt},
        {"+0x1", std::nullopt},
        {"--5", std::nullopt},
        {"0xg", std::nullopt},
        {"1f", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(checkInteger(foldAsciiLower(c.text)), c.expected) << c.text;
}

TEST(EditValueCheck, UnfinishedNumbersBecomeCompleteWithAZero) {
    // The edit tells an unfinished number from a wrong one by appending "0".
    for (const char* unfinished : {"-", "+", "$", "0x"})
        EXPECT_TRUE(checkInteger(std::string(unfinished) + "0").has_value()) << unfinished;
    for (const char* wrong : {"x", "-$", "--", "0xx"})
        EXPECT_FALSE(checkInteger(std::string(wrong) + "0").has_value()) << wrong;
}

TEST(EditValueCheck, FoldingChangesOnlyAsciiCapitals) {
    EXPECT_EQ(foldAsciiLower("0XaF$Z"), "0xaf$z");
    EXPECT_EQ(foldAsciiLower("\xC0\xC1"), "\xC0\xC1");  // Cyrillic capitals stay
}

}  // namespace
