// Replacing a whole file on real files: the test's own temporary folder, and the
// insertions that the tests of every system and of POSIX's descriptor names share.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "os/FileReplacement.h"
#include "tests/TempFolder.h"

namespace filereplacement {

namespace fs = std::filesystem;

class Fixture : public ::testing::Test {
protected:
    void SetUp() override {
        dir = testfiles::makeTempFolder("replace");
        ASSERT_FALSE(dir.empty());
    }
    void TearDown() override {
        std::error_code ignored;
        for (const auto& entry : fs::recursive_directory_iterator(dir, ignored))
            fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(dir, ignored);
    }
    static std::string read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static void write(const fs::path& path, const std::string& content) {
        std::ofstream(path, std::ios::binary) << content;
    }
    // A name as a command line gives it: UTF-8.
    static std::string argument(const fs::path& path) {
        const std::u8string name = path.u8string();
        return std::string(name.begin(), name.end());
    }
    std::vector<std::string> entries() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir)) {
            const std::u8string name = entry.path().filename().u8string();
            names.emplace_back(name.begin(), name.end());
        }
        return names;
    }

    fs::path dir;
};

// Bytes that differ from place to place, so that a piece moved wrong shows.
inline std::string patterned(std::size_t length) {
    std::string bytes(length, '\0');
    for (std::size_t i = 0; i < length; ++i) bytes[i] = static_cast<char>(i * 7 + i / 251);
    return bytes;
}

struct InsertionCase {
    const char* name;
    std::size_t length;  // written before the insertion
    std::size_t offset;
    std::size_t inserted;
};

// The buffer holds 64 KiB; beyond it the content is in the file.
inline const InsertionCase insertionCases[] = {
    {"into what is still buffered", 1000, 400, 30},
    {"at the very start", 300000, 0, 45},
    {"in the middle, more than a buffer's worth", 300000, 123457, 70000},
    {"into the buffer behind the file", 300000, 299000, 12},
    {"at the end", 300000, 300000, 7},
};

// Writes the case's content to `target` a thousand bytes at a time, inserts, writes
// "end" and commits; answers the content the target must now hold.
inline std::string replaceWithInsertion(const InsertionCase& c, const std::string& target) {
    const std::string content = patterned(c.length);
    const std::string inserted(c.inserted, '+');
    os::FileReplacement replacement;
    std::string problem;
    EXPECT_TRUE(replacement.open(target, problem)) << problem;
    for (std::size_t start = 0; start < content.size(); start += 1000)
        EXPECT_TRUE(replacement.write(content.substr(start, 1000), problem)) << problem;
    EXPECT_TRUE(replacement.insert(c.offset, inserted, problem)) << problem;
    EXPECT_TRUE(replacement.write("end", problem)) << problem;
    const std::string expected =
        content.substr(0, c.offset) + inserted + content.substr(c.offset) + "end";
    EXPECT_EQ(replacement.size(), expected.size());
    EXPECT_TRUE(replacement.commit(problem)) << problem;
    return expected;
}

}  // namespace filereplacement
