// The line reader on a folder on Windows, which opens no folder as a file: the
// failure names it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "cli/LineInput.h"
#include "tests/TempFolder.h"

namespace {

TEST(LineInputWindowsTest, AFolderDoesNotOpen) {
    const std::filesystem::path dir = testfiles::makeTempFolder("line-input-folder");
    ASSERT_FALSE(dir.empty());
    LineInput input(8);
    std::string problem;
    EXPECT_FALSE(input.open(dir.string(), problem));
    EXPECT_NE(problem.find(dir.string()), std::string::npos) << problem;
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
}

}  // namespace
