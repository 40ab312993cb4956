// Replacing a whole file on POSIX: a descriptor's name (/dev/fd/N) is written
// directly, the content waiting in a spool until the commit.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "tests/os/FileReplacementFixture.h"

namespace {

using FileReplacementPosixTest = filereplacement::Fixture;
using filereplacement::InsertionCase;
using filereplacement::insertionCases;

TEST_F(FileReplacementPosixTest, InsertedBytesGoWhereAskedThroughADescriptorsName) {
    const int direct = ::open((dir / "direct.bin").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(direct, 0);
    const std::string target = "/dev/fd/" + std::to_string(direct);
    for (const InsertionCase& c : insertionCases) {
        SCOPED_TRACE(c.name);
        const std::string expected = filereplacement::replaceWithInsertion(c, target);
        EXPECT_EQ(read(dir / "direct.bin"), expected);
        ASSERT_EQ(::ftruncate(direct, 0), 0);
        ASSERT_EQ(::lseek(direct, 0, SEEK_SET), 0);
    }
    ::close(direct);
}

}  // namespace
