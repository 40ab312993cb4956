// File names on POSIX: the name is its bytes, UTF-8 for the system's own texts and
// whatever a command line gives.
#include <gtest/gtest.h>

#include <string>

#include "os/FileName.h"
#include "runtime/CodePage1251.h"

namespace {

TEST(FileNamePosixTest, ACyrillicNameIsItsUtf8Bytes) {
    EXPECT_EQ(os::fileNameFromCp1251(cp1251FromUtf8("Файл №1")), "Файл №1");
}

TEST(FileNamePosixTest, ACommandLineNameComesBackUnchanged) {
    // Bytes that are not UTF-8 are a name all the same.
    const std::string bytes = "caf\xE9.hex";
    EXPECT_EQ(os::fileNameFromUtf8(bytes), bytes);
    EXPECT_EQ(os::utf8FromFileName(bytes), bytes);
}

}  // namespace
