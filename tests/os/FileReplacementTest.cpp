// Replacing a whole file on real files, on every system: the new bytes in place, or
// a failure with the old file byte-identical and no temporary file left. What only
// one system does is in posix/ and windows/.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "os/FileReplacement.h"
#include "tests/os/FileReplacementFixture.h"

namespace {

namespace fs = std::filesystem;
using FileReplacementTest = filereplacement::Fixture;
using filereplacement::InsertionCase;
using filereplacement::insertionCases;

TEST_F(FileReplacementTest, ANewFileGetsExactlyTheBytes) {
    std::string problem;
    // The length is given because the content holds a NUL: a string built from the literal alone
    // would stop before that byte.
    const std::string content("line\r\nбайты \xC7\xE0\0end\n", 20);
    ASSERT_TRUE(os::replaceFile(argument(dir / "new.txt"), content, problem)) << problem;
    EXPECT_EQ(read(dir / "new.txt"), content);
    // The target is the folder's only entry, so whatever temporary file the replacement used is
    // gone after success.
    EXPECT_EQ(entries(), std::vector<std::string>{"new.txt"});
}

TEST_F(FileReplacementTest, AnExistingLongerFileIsReplacedWhole) {
    // The old content is 100000 bytes and the new one 5, so an overwrite that forgot to cut the
    // file would leave a tail of x behind.
    write(dir / "old.txt", std::string(100000, 'x'));
    std::string problem;
    ASSERT_TRUE(os::replaceFile(argument(dir / "old.txt"), "new\r\n", problem)) << problem;
    EXPECT_EQ(read(dir / "old.txt"), "new\r\n");
    EXPECT_EQ(entries(), std::vector<std::string>{"old.txt"});
}

TEST_F(FileReplacementTest, ACyrillicNameIsTheFileTheSystemShows) {
    // The u8 literal fixes the name as UTF-8 whatever narrow encoding the system uses, and
    // entries() turns what the folder lists back into UTF-8 for the comparison.
    const fs::path name = u8"Прошивка №2.hex";
    write(dir / name, "old");
    std::string problem;
    ASSERT_TRUE(os::replaceFile(argument(dir / name), "new", problem)) << problem;
    EXPECT_EQ(read(dir / name), "new");
    EXPECT_EQ(entries(), std::vector<std::string>{"Прошивка №2.hex"});
}

TEST_F(FileReplacementTest, ContentWrittenInPiecesBeyondTheBufferArrivesWhole) {
    os::FileReplacement replacement;
    std::string problem;
    ASSERT_TRUE(replacement.open(argument(dir / "big.bin"), problem)) << problem;
    std::string expected;
    // 300 pieces of 1000 bytes pass the 64 KiB buffer (65536 bytes) during the 66th piece and
    // several times after it. Each piece has another letter than its neighbours, so a lost,
    // doubled or swapped one shows.
    for (int piece = 0; piece < 300; ++piece) {
        const std::string bytes(1000, static_cast<char>('a' + piece % 26));
        expected += bytes;
        ASSERT_TRUE(replacement.write(bytes, problem)) << problem;
    }
    EXPECT_FALSE(fs::exists(dir / "big.bin"));  // nothing in place before the commit
    ASSERT_TRUE(replacement.commit(problem)) << problem;
    EXPECT_EQ(read(dir / "big.bin"), expected);
}

// All cases write to the same target, so from the second case on the insertion also has to replace
// the file the previous case left.
TEST_F(FileReplacementTest, InsertedBytesGoWhereAskedAndWhatFollowsMovesUp) {
    for (const InsertionCase& c : insertionCases) {
        SCOPED_TRACE(c.name);
        const std::string expected =
            filereplacement::replaceWithInsertion(c, argument(dir / "replaced.bin"));
        EXPECT_EQ(read(dir / "replaced.bin"), expected);
    }
}

TEST_F(FileReplacementTest, AnAbandonedReplacementLeavesTheOldFileAndNoTemporaryFile) {
    write(dir / "kept.txt", "old content");
    {
        os::FileReplacement replacement;
        std::string problem;
        ASSERT_TRUE(replacement.open(argument(dir / "kept.txt"), problem)) << problem;
        // 200000 bytes are more than the buffer holds, so the destructor at the end of this scope
        // has a partly written file to clear away, not just memory to drop.
        ASSERT_TRUE(replacement.write(std::string(200000, 'n'), problem)) << problem;
    }  // never committed
    EXPECT_EQ(read(dir / "kept.txt"), "old content");
    EXPECT_EQ(entries(), std::vector<std::string>{"kept.txt"});
}

struct RefusedCase {
    const char* name;
    std::string relativePath;
    void (*prepare)(const fs::path& dir);
};

// The loop calls prepare without a null check, so a case that needs no setup names this function.
void nothing(const fs::path&) {}
void folderInPlace(const fs::path& dir) { fs::create_directory(dir / "taken"); }

const RefusedCase refusedCases[] = {
    {"missing folder", "no/such/folder/out.txt", nothing},
    {"folder in place of the file", "taken", folderInPlace},
};

TEST_F(FileReplacementTest, ATargetThatCannotBeWrittenIsAProblemAndNothingChanges) {
    for (const RefusedCase& c : refusedCases) {
        SCOPED_TRACE(c.name);
        c.prepare(dir);
        // Listed after prepare has run, so that the folder it creates counts as part of the state
        // that must stay unchanged.
        const std::vector<std::string> before = entries();
        std::string problem;
        EXPECT_FALSE(os::replaceFile(argument(dir / c.relativePath), "new", problem));
        EXPECT_FALSE(problem.empty());
        EXPECT_EQ(entries(), before);
    }
    // The folder made for the last case is still there. It must be neither replaced by a file nor
    // have received one inside, which the top-level listing above would not show.
    EXPECT_TRUE(fs::is_directory(dir / "taken"));
    EXPECT_TRUE(fs::is_empty(dir / "taken"));
}

}  // namespace
