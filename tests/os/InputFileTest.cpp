// Reading a file piece by piece, and what a file that cannot be opened says.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "os/InputFile.h"
#include "tests/TempFolder.h"

namespace {

namespace fs = std::filesystem;

class InputFileTest : public ::testing::Test {
protected:
    // A failed assertion here skips the test's body, so no test writes its files relative to an
    // empty path. TearDown still runs.
    void SetUp() override {
        dir = testfiles::makeTempFolder("input");
        ASSERT_FALSE(dir.empty());
    }
    // The error_code overload reports a failure instead of throwing, so a folder that cannot be
    // removed does not fail the test.
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }
    static std::string argument(const fs::path& path) {
        const std::u8string name = path.u8string();
        return std::string(name.begin(), name.end());
    }

    fs::path dir;
};

TEST_F(InputFileTest, ReadsEveryByteInPiecesThenTheEnd) {
    std::string content;
    // Only the low byte of i * 7 is kept. As 7 is odd, 256 steps in a row give all 256 byte
    // values, so NUL, CR and LF must all come through unchanged.
    for (int i = 0; i < 70000; ++i) content += static_cast<char>(i * 7);
    const fs::path file = dir / u8"Файл.hex";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is opened for reading.
    std::ofstream(file, std::ios::binary) << content;

    os::InputFile input;
    std::string problem;
    ASSERT_TRUE(input.open(argument(file), problem)) << problem;
    std::string got;
    char buffer[4096];
    for (;;) {
        // A negative count is an error, zero is the end, and a positive one may be less than the
        // buffer, so just that many bytes are appended.
        const std::ptrdiff_t count = input.read(buffer, sizeof buffer);
        ASSERT_GE(count, 0) << input.problem();
        if (count == 0) break;
        got.append(buffer, static_cast<std::size_t>(count));
    }
    EXPECT_EQ(got, content);
}

TEST_F(InputFileTest, AMissingFileSaysWhichAndWhy) {
    os::InputFile input;
    std::string problem;
    const std::string name = argument(dir / "missing.hex");
    EXPECT_FALSE(input.open(name, problem));
    // rfind with position 0 can match only at the start, which makes this a prefix test. The
    // reason after the prefix must be there, but its wording is left open.
    EXPECT_EQ(problem.rfind("cannot open " + name + ": ", 0), 0u) << problem;
    EXPECT_GT(problem.size(), ("cannot open " + name + ": ").size());
}

}  // namespace
