// The main program's first parameter, by the tokenising rules and from argv.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scheme/PlintoCommandLine.h"

namespace {

struct CommandLineCase {
    const char* commandLine;
    const char* expected;
};

TEST(FirstParameter, FollowsTheTokenisingRules) {
    const CommandLineCase cases[] = {
        {"", ""},
        {"prog", ""},
        {"prog   ", ""},
        {"prog /ih", "/ih"},
        {"prog /ih more args", "/ih"},
        {"prog\t\r\n/ih", "/ih"},    // every code 1..32 separates
        {"prog \"/ih\"", "/ih"},     // outer quotes removed
        {"prog \"\" /ih x", "/ih"},  // an empty quoted argument is no token
        {"prog \"\"\"\" /ih", "/ih"},
        {"prog \"\"/ih", "/ih"},  // "" is skipped wherever separators are skipped
        {"\"C:\\Program Files\\prog.exe\" /ih", "/ih"},  // quoted program path
        {"prog \"a b\" c", "a b"},
        {"prog a\"b c\"d e", "a\"b c\"d"},  // a quoted stretch inside a token
        {"prog \"/ih", "\"/ih"},  // an unclosed quote runs to the end; no closing quote to strip
        {"prog \"", "\""},        // one character: quotes stay
        {"prog /IH", "/IH"},
        {"prog /ih2", "/ih2"},
        {"prog x\"\"", "x\"\""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(firstParameter(c.commandLine), c.expected) << '[' << c.commandLine << ']';
}

TEST(FirstParameter, StopsAtANulCharacter) {
    const std::string line("prog\0/ih", 8);
    EXPECT_EQ(firstParameter(line), "");
}

TEST(FirstParameter, ArgumentVectorGivesTheSameFirstParameter) {
    struct ArgvCase {
        std::vector<const char*> argv;
        const char* expected;
    };
    const ArgvCase cases[] = {
        {{"cycle-timer"}, ""},
        {{"cycle-timer", "/ih"}, "/ih"},
        {{"cycle-timer", "", "/ih", "more"}, "/ih"},
        {{"cycle-timer", "\"/ih\""}, "/ih"},
        {{"cycle-timer", "a b", "/ih"}, "a b"},
        {{"/opt/my tools/cycle-timer", "/ih"}, "/ih"},
        {{"cycle-timer", "/IH"}, "/IH"},
        {{"", "/ih"}, "/ih"},  // an empty program path is still token 0
        {{"/opt/odd\"name/cycle-timer", "/ih", "x y"}, "/ih"},  // a quote in the path
        {{"\"", "/ih"}, "/ih"},
    };
    for (const auto& c : cases) {
        const std::string line =
            commandLineFromArguments(static_cast<int>(c.argv.size()), c.argv.data());
        EXPECT_EQ(firstParameter(line), c.expected) << line;
    }
}

}  // namespace
