// The line reader on a folder on POSIX: the folder opens, and the first read fails
// with the system's reason.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>

#include "cli/LineInput.h"
#include "tests/TempFolder.h"

namespace {

TEST(LineInputPosixTest, AFolderOpensAndIsNotRead) {
    const std::filesystem::path dir = testfiles::makeTempFolder("line-input-folder");
    ASSERT_FALSE(dir.empty());
    LineInput input(8);
    std::string problem;
    ASSERT_TRUE(input.open(dir.string(), problem)) << problem;  // a folder opens...
    std::string_view content;
    std::string_view ending;
    EXPECT_EQ(input.next(content, ending), LineInput::Status::failed);  // ...and is not read
    EXPECT_EQ(input.problem(), std::strerror(EISDIR));
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
}

}  // namespace
