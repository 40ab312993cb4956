// File names from code page 1251: each byte through the one table, into the
// system's form (UTF-8 on POSIX, UTF-16 on Windows), which is the form a command
// line's UTF-8 name takes. What only one system does is in posix/ and windows/.
#include <gtest/gtest.h>

#include <string>

#include "os/FileName.h"
#include "runtime/CodePage1251.h"

namespace {

// The expected name, written in UTF-8, in the system's form.
os::FileName systemName(const std::string& utf8) { return os::fileNameFromUtf8(utf8); }

TEST(FileNameTest, ACyrillicNameBecomesTheSystemsForm) {
    const std::string name = "C:/Документы/Файл ёЁ №1.txt";
    EXPECT_EQ(os::fileNameFromCp1251(cp1251FromUtf8(name)), systemName(name));
    EXPECT_EQ(os::utf8FromFileName(os::fileNameFromCp1251(cp1251FromUtf8(name))), name);
}

TEST(FileNameTest, EveryByteIsTheCharacterOfTheTextEdge) {
    // The same characters the rest of the system shows for these bytes, 0x98 included.
    for (int byte = 0x01; byte <= 0xFF; ++byte) {
        SCOPED_TRACE(byte);
        const std::string single(1, static_cast<char>(byte));
        EXPECT_EQ(os::fileNameFromCp1251(single), systemName(utf8FromCp1251(single)));
    }
}

}  // namespace
