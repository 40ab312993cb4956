// The bounded line reader on real files: where lines and their ends are cut, the
// bound (a line of exactly the bound is read, one byte more is not), the byte-order
// mark, lines that straddle the reader's buffer, the unsplit rest, a missing file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "cli/LineInput.h"
#include "tests/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// Gives each test a folder of its own, made before the test body and removed after it, so that
// tests running side by side do not share the input file.
class LineInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = testfiles::makeTempFolder("line-input");
        // A fatal failure in SetUp keeps the test body from running, so no test writes to a path
        // built from an empty folder name.
        ASSERT_FALSE(dir.empty());
    }
    void TearDown() override {
        // With an error code, remove_all reports a failed removal there instead of throwing, and a
        // leftover folder does not fail the test.
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }

    // Writes `content` to a file and opens it.
    void openWith(LineInput& input, const std::string& content) {
        const fs::path file = dir / "input.txt";
        // The temporary stream is closed at the end of this statement, so the whole content is in
        // the file before the reader opens it. Binary mode keeps "\n" from becoming "\r\n" on
        // Windows. Opening also truncates, which lets one test reuse the name for many cases.
        std::ofstream(file, std::ios::binary) << content;
        std::string problem;
        ASSERT_TRUE(input.open(file.string(), problem)) << problem;
    }

    fs::path dir;
};

// Owns copies of a line and its ending. The defaulted comparison is what lets whole vectors of
// pieces be compared in one assertion.
struct Piece {
    std::string content;
    std::string ending;
    friend bool operator==(const Piece&, const Piece&) = default;
};

// Every line until the reader stops, and how it stopped.
LineInput::Status readAll(LineInput& input, std::vector<Piece>& lines) {
    for (;;) {
        std::string_view content;
        std::string_view ending;
        const LineInput::Status status = input.next(content, ending);
        // Any status other than line ends the reading and adds no piece, so a line that is too
        // long leaves only the lines before it.
        if (status != LineInput::Status::line) return status;
        lines.push_back({std::string(content), std::string(ending)});
    }
}

struct CutCase {
    const char* name;
    // A std::string because some cases contain NUL bytes, which would cut a C string short; those
    // cases pass their length explicitly. Some literals are split in two because an escape would
    // otherwise swallow the characters after it: "\xBF" followed by "abcd" would read on as one
    // hex number, and "\0" followed by "0" as one octal escape.
    std::string content;
    std::vector<Piece> lines;
    LineInput::Status stop;
    // True for the UTF-8 mark only. A UTF-16 mark is told by the stop status instead, and this
    // stays false.
    bool byteOrderMark;
};

// The bound in these cases is 4.
const CutCase cutCases[] = {
    {"empty input", "", {}, LineInput::Status::end, false},
    {"line ends of each kind",
     "ab\ncd\r\n\nef",
     {{"ab", "\n"}, {"cd", "\r\n"}, {"", "\n"}, {"ef", ""}},
     LineInput::Status::end,
     false},
    {"a CR at the very end", "ab\r", {{"ab", "\r"}}, LineInput::Status::end, false},
    {"a CR inside a line stays", "a\rb\n", {{"a\rb", "\n"}}, LineInput::Status::end, false},
    {"the bound exactly, every ending",
     "abcd\nabcd\r\nabcd",
     {{"abcd", "\n"}, {"abcd", "\r\n"}, {"abcd", ""}},
     LineInput::Status::end,
     false},
    {"one byte over the bound",
     "abcd\nabcde\nab\n",
     {{"abcd", "\n"}},
     LineInput::Status::tooLong,
     false},
    {"over the bound at the end", "abcde", {}, LineInput::Status::tooLong, false},
    {"NUL bytes are bytes",
     std::string("a\0b\n", 4),
     {{std::string("a\0b", 3), "\n"}},
     LineInput::Status::end,
     false},
    {"a byte-order mark is not part of the first line",
     "\xEF\xBB\xBF"
     "abcd\n",
     {{"abcd", "\n"}},
     LineInput::Status::end,
     true},
    {"only a byte-order mark", "\xEF\xBB\xBF", {}, LineInput::Status::end, true},
    {"half a byte-order mark is text",
     "\xEF\xBB\n",
     {{"\xEF\xBB", "\n"}},
     LineInput::Status::end,
     false},
    {"a UTF-16 little-endian byte-order mark",
     std::string("\xFF\xFE:\0"
                 "0\0\r\0\n\0",
                 10),
     {},
     LineInput::Status::utf16,
     false},
    {"a UTF-16 big-endian byte-order mark",
     std::string("\xFE\xFF\0:\0"
                 "0\0\r\0\n",
                 10),
     {},
     LineInput::Status::utf16,
     false},
    {"the first byte of a UTF-16 mark is text",
     "\xFF\n",
     {{"\xFF", "\n"}},
     LineInput::Status::end,
     false},
    {"a byte-order mark later is text",
     "a\n\xEF\xBB\xBF"
     "b\n",
     {{"a", "\n"},
      {"\xEF\xBB\xBF"
       "b",
       "\n"}},
     LineInput::Status::end,
     false},
};

TEST_F(LineInputTest, CutsLinesAndTheirEndsWithinTheBound) {
    for (const CutCase& c : cutCases) {
        SCOPED_TRACE(c.name);
        // The bound counts content alone: "abcd\r\n" is six bytes in the file and still fits, and
        // so does "abcd" after a three-byte mark.
        LineInput input(4);
        openWith(input, c.content);
        std::vector<Piece> lines;
        EXPECT_EQ(readAll(input, lines), c.stop);
        EXPECT_EQ(lines, c.lines);
        EXPECT_EQ(input.byteOrderMark(), c.byteOrderMark);
    }
}

TEST_F(LineInputTest, LinesAcrossManyBuffersComeBackWhole) {
    // The fixed seed makes the test repeatable. The expected lines are recorded as the content is
    // built, so the test does not depend on which lengths are drawn.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> length(0, 521);
    std::string content;
    std::vector<Piece> expected;
    while (content.size() < 300000) {  // several reads' worth
        // Neighbouring lines get different letters and every third one ends in CR LF, so a piece
        // lost, repeated or joined to the wrong line shows up in the comparison.
        const auto letter = static_cast<char>('a' + expected.size() % 26);
        const Piece line{std::string(static_cast<std::size_t>(length(random)), letter),
                         expected.size() % 3 == 0 ? "\r\n" : "\n"};
        content += line.content + line.ending;
        expected.push_back(line);
    }
    // The bound equals the greatest length drawn, so no line may be refused, not even one split
    // between two reads.
    LineInput input(521);
    openWith(input, content);
    std::vector<Piece> lines;
    EXPECT_EQ(readAll(input, lines), LineInput::Status::end);
    EXPECT_EQ(lines, expected);
}

TEST_F(LineInputTest, TheRestComesUnsplitAfterTheLinesRead) {
    // The run of 200000 bytes is far over the bound of 8, and the NUL bytes at the end have no
    // line end after them. Neither may stop or alter the rest.
    const std::string tail = std::string(200000, 'y') + "\n" + std::string(10, '\0');
    LineInput input(8);
    openWith(input, "first\nsecond\n" + tail);
    std::string_view content;
    std::string_view ending;
    ASSERT_EQ(input.next(content, ending), LineInput::Status::line);
    EXPECT_EQ(content, "first");
    std::string rest;
    std::string_view piece;
    LineInput::Status status;
    while ((status = input.rest(piece)) == LineInput::Status::line) rest += piece;
    EXPECT_EQ(status, LineInput::Status::end);
    // The rest starts right after the line end of "first", so bytes the reader has already taken
    // in beyond that line must be handed over too, and the line ends stay in place.
    EXPECT_EQ(rest, "second\n" + tail);  // no line bound for the rest
}

// A folder as the file is a failure too; when it shows is the system's (posix/,
// windows/).
TEST_F(LineInputTest, AFileThatIsNotThereIsAFailureWithItsName) {
    // The folder exists but nothing was written to it, so only the file itself is missing. The
    // explanation must contain its name.
    LineInput absent(8);
    std::string problem;
    EXPECT_FALSE(absent.open((dir / "absent").string(), problem));
    EXPECT_NE(problem.find("absent"), std::string::npos) << problem;
}

}  // namespace
