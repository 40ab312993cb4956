// The temporary file of a replacement goes into the target's folder: the folder part
// of a Windows path and a name joined to it, as the standard library's path gave them
// before (each expected text was checked against it), for every form a command line
// can name a file in.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "os/windows/PathParts.h"

namespace {

struct FolderCase {
    const wchar_t* path;
    const wchar_t* folder;
    const wchar_t* temporary;  // ".t" in that folder ("." where it has none)
};

const FolderCase folderCases[] = {
    {L"name", L"", L".\\.t"},
    {L"dir\\name", L"dir", L"dir\\.t"},
    {L"dir/name", L"dir", L"dir\\.t"},
    {L"a/b\\c", L"a/b", L"a/b\\.t"},
    {L"a\\b\\c\\d.hex", L"a\\b\\c", L"a\\b\\c\\.t"},
    {L"..\\name", L"..", L"..\\.t"},
    {L"C:name", L"C:", L"C:.t"},
    {L"C:dir\\name", L"C:dir", L"C:dir\\.t"},
    {L"\\name", L"\\", L"\\.t"},
    {L"C:\\name", L"C:\\", L"C:\\.t"},
    {L"C:/name", L"C:/", L"C:/.t"},
    {L"C:\\\\name", L"C:\\", L"C:\\.t"},
    {L"C:\\dir\\\\name", L"C:\\dir", L"C:\\dir\\.t"},
    {L"C:\\\\\\dir\\name", L"C:\\\\\\dir", L"C:\\\\\\dir\\.t"},
    {L"///name", L"/", L"/.t"},
    {L"\\\\server\\share\\name", L"\\\\server\\share", L"\\\\server\\share\\.t"},
    {L"\\\\server\\name", L"\\\\server", L"\\\\server\\.t"},
    {L"\\\\?\\C:\\dir\\name", L"\\\\?\\C:\\dir", L"\\\\?\\C:\\dir\\.t"},
    // The empty name after a last separator goes; a root alone stays.
    {L"dir\\name\\\\", L"dir\\name", L"dir\\name\\.t"},
    {L"C:\\Temp\\", L"C:\\Temp", L"C:\\Temp\\.t"},
    {L"C:\\", L"C:\\", L"C:\\.t"},
    {L"C:", L"C:", L"C:.t"},
    {L"\\\\server", L"\\", L"\\.t"},
};

TEST(PathPartsTest, AFilesFolderAndANameInIt) {
    for (const FolderCase& c : folderCases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.path)));
        const std::wstring folder = os::windows::folderOfPath(c.path);
        EXPECT_EQ(folder, c.folder);
        EXPECT_EQ(os::windows::pathInFolder(folder.empty() ? L"." : folder, L".t"), c.temporary);
    }
}

// The temporary folder as the system names it ends with a separator.
TEST(PathPartsTest, ANameInAFolderThatEndsWithASeparator) {
    EXPECT_EQ(os::windows::pathInFolder(L"C:\\Temp\\", L".t"), L"C:\\Temp\\.t");
    EXPECT_EQ(os::windows::pathInFolder(L"", L".t"), L".t");
}

// The save dialog names the outermost part of a path at fault, with the path up to it.
TEST(PathPartsTest, APathsNameAndItsStepsFromTheRoot) {
    using Steps = std::vector<std::pair<std::wstring, std::wstring>>;
    struct Case {
        const wchar_t* path;
        const wchar_t* name;
        Steps steps;
    };
    const Case cases[] = {
        {L"C:\\dir\\name.hex",
         L"name.hex",
         {{L"C:\\", L"C:\\"}, {L"dir", L"C:\\dir"}, {L"name.hex", L"C:\\dir\\name.hex"}}},
        {L"C:/dir//sub\\", L"", {{L"C:/", L"C:/"}, {L"dir", L"C:/dir"}, {L"sub", L"C:/dir//sub"}}},
        {L"C:name", L"name", {{L"C:", L"C:"}, {L"name", L"C:name"}}},
        {L"dir\\name", L"name", {{L"dir", L"dir"}, {L"name", L"dir\\name"}}},
        {L"\\\\server\\share",
         L"share",
         {{L"\\\\", L"\\\\"}, {L"server", L"\\\\server"}, {L"share", L"\\\\server\\share"}}},
        {L"C:\\", L"", {{L"C:\\", L"C:\\"}}},
        {L"", L"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.path)));
        EXPECT_EQ(os::windows::nameOfPath(c.path), c.name);
        EXPECT_EQ(os::windows::stepsOfPath(c.path), c.steps);
    }
}

}  // namespace
