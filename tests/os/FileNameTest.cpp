// File names from code page 1251: each byte through the one table, into UTF-8 on
// POSIX and UTF-16 on Windows. On Windows the table is checked against the
// system's own code page 1251 for every byte, so a name opens the same file
// whatever the system's ANSI code page is.
#include <gtest/gtest.h>
#ifdef _WIN32
#include <windows.h>
#endif

#include <string>

#include "runtime/CodePage1251.h"
#include "os/FileName.h"
#include "os/Utf16.h"

namespace {

// The expected name, written in UTF-8, in the system's form.
os::FileName systemName(const std::string& utf8) {
#ifdef _WIN32
    const std::u16string wide = os::utf16FromUtf8(utf8);
    return os::FileName(wide.begin(), wide.end());
#else
    return utf8;
#endif
}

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

TEST(FileNameTest, ACommandLineNameComesBackUnchanged) {
#ifdef _WIN32
    // The UTF-8 form of a wide name, lone surrogate included, is that wide name.
    const os::FileName wide{L'a', wchar_t(0xD800), L'\u0444'};
    EXPECT_EQ(os::fileNameFromUtf8(os::utf8FromFileName(wide)), wide);
#else
    // Bytes that are not UTF-8 are a name all the same.
    const std::string bytes = "caf\xE9.hex";
    EXPECT_EQ(os::fileNameFromUtf8(bytes), bytes);
    EXPECT_EQ(os::utf8FromFileName(bytes), bytes);
#endif
}

#ifdef _WIN32
TEST(FileNameTest, TheTableIsTheSystemsCodePage1251) {
    for (int byte = 0x01; byte <= 0xFF; ++byte) {
        if (byte == 0x98) continue;  // unassigned in the code page
        SCOPED_TRACE(byte);
        const char single = static_cast<char>(byte);
        wchar_t expected = 0;
        ASSERT_EQ(::MultiByteToWideChar(1251, MB_ERR_INVALID_CHARS, &single, 1, &expected, 1), 1);
        EXPECT_EQ(os::fileNameFromCp1251(std::string(1, single)), os::FileName(1, expected));
    }
}
#endif

}  // namespace
