// The save dialog's rules that every backend shares: the filter text as a list of
// file types, and which chosen path is refused with which text.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/common/SaveDialogDriver.h"
#include "tests/TempFolder.h"

namespace fs = std::filesystem;
using platform::FileType;

namespace {

TEST(SaveDialogRules, TheFilterTextBecomesTheFileTypes) {
    struct Case {
        const char* filter;
        std::vector<FileType> types;
    };
    // In the third row "*.txt; *.hex ;" is split at the semicolons, the spaces are trimmed and the
    // empty last piece is dropped. A type whose pattern list ends up empty gets "*", and a name
    // with no pattern part after it is left out.
    const Case cases[] = {
        {"", {}},
        {"All|*.*", {{"All", {"*.*"}}}},
        {"Text|*.txt; *.hex ;|All|*.*", {{"Text", {"*.txt", "*.hex"}}, {"All", {"*.*"}}}},
        {"Nothing given| ; |Dangling", {{"Nothing given", {"*"}}}},
    };
    for (const Case& c : cases) EXPECT_EQ(platform::fileTypesOf(c.filter), c.types) << c.filter;
}

// u8string() gives UTF-8 on every platform, but as char8_t, so the bytes are copied one by one
// into a plain string.
std::string utf8Of(const fs::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

TEST(SaveDialogRules, APathIsRefusedNamingThePartAtFault) {
    const fs::path folder = testfiles::makeTempFolder("save-rules");
    ASSERT_FALSE(folder.empty());
    const fs::path bad = folder / fs::path(u8"папка ✓");
    ASSERT_TRUE(fs::create_directories(bad / "inner"));
    // make_preferred() changes the path in place, so it works on a copy. The refusal shows the
    // platform's own separators.
    const std::string shownBad = utf8Of(fs::path(bad).make_preferred());
    const std::string shownMissing = utf8Of(fs::path(folder / "missing").make_preferred());
    struct Case {
        fs::path path;
        std::string refusal;
    };
    // For the last row the refusal names the folder with the unwritable sign and shows the path
    // only up to it, without "inner".
    const Case cases[] = {
        {folder / "config.txt", ""},
        {bad, ""},  // a folder: the dialog opens it
        {folder / "missing" / "config.txt",
         "Папка не найдена:\n" + shownMissing + "\nПроверьте путь."},
        {folder / fs::path(u8"config ✓.txt"),
         "Имя файла «config ✓.txt» содержит знаки, которые программа не может записать.\n"
         "Выберите другое имя."},
        {bad / "inner" / "config.txt",
         "Имя папки «папка ✓» содержит знаки, которые программа не может записать:\n" + shownBad +
             "\nВыберите другую папку."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::refusalOf(utf8Of(c.path)), c.refusal) << utf8Of(c.path);
    std::error_code ignored;
    fs::remove_all(folder, ignored);
}

}  // namespace
