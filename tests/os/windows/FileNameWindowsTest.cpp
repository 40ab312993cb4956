// File names on Windows: UTF-16 for the wide functions. The table is checked against
// the system's own code page 1251 for every byte, so a name opens the same file
// whatever the system's ANSI code page is; a command line's UTF-8 name, unpaired
// surrogates included, is the exact wide name.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "os/FileName.h"
#include "runtime/CodePage1251.h"

namespace {

TEST(FileNameWindowsTest, ACyrillicNameIsItsUtf16) {
    EXPECT_EQ(os::fileNameFromCp1251(cp1251FromUtf8("Файл №1")),
              L"\u0424\u0430\u0439\u043B \u21161");
}

TEST(FileNameWindowsTest, ACommandLineNameComesBackUnchanged) {
    // The UTF-8 form of a wide name, lone surrogate included, is that wide name.
    const os::FileName wide{L'a', wchar_t(0xD800), L'\u0444'};
    EXPECT_EQ(os::fileNameFromUtf8(os::utf8FromFileName(wide)), wide);
}

TEST(FileNameWindowsTest, TheTableIsTheSystemsCodePage1251) {
    for (int byte = 0x01; byte <= 0xFF; ++byte) {
        if (byte == 0x98) continue;  // unassigned in the code page
        SCOPED_TRACE(byte);
        const char single = static_cast<char>(byte);
        wchar_t expected = 0;
        ASSERT_EQ(::MultiByteToWideChar(1251, MB_ERR_INVALID_CHARS, &single, 1, &expected, 1), 1);
        EXPECT_EQ(os::fileNameFromCp1251(std::string(1, single)), os::FileName(1, expected));
    }
}

// The program's path as the window layer's text: each character through the one
// converter, as the wide functions' texts are.
TEST(FileNameWindowsTest, ASystemNameBecomesCodePage1251) {
    const os::FileName wide{L'C', L':', L'\\', L'\u0424', wchar_t(0xD800), L'\u4E2D'};
    EXPECT_EQ(os::cp1251FromSystemName(os::utf8FromFileName(wide)), "C:\\\xD4??");
}

}  // namespace
