// The running program's own file, its folder and the arguments it was started with,
// as the operating-system seam names them on every system.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "os/FileName.h"
#include "os/ProgramArguments.h"
#include "os/ProgramPath.h"

namespace {

// A name of the seam (a command line's form) as a path of the standard library.
std::filesystem::path pathOf(const std::string& name) {
    return std::filesystem::path(os::fileNameFromUtf8(name));
}

TEST(ProgramPath, NamesThisTestsOwnFile) {
    const std::string path = os::programPath();
    ASSERT_FALSE(path.empty());
    EXPECT_TRUE(pathOf(path).is_absolute()) << "a full path: " << path;
    EXPECT_NE(path.find("os_test"), std::string::npos) << path;
    EXPECT_TRUE(std::filesystem::is_regular_file(pathOf(path))) << path;
}

TEST(ProgramPath, TheFolderIsThePathUpToItsLastSeparator) {
    const std::string path = os::programPath();
    const std::string folder = os::programFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_NE(os::pathSeparators().find(folder.back()), std::string_view::npos) << folder;
    ASSERT_EQ(path.rfind(folder, 0), 0u) << folder << " of " << path;
    EXPECT_EQ(path.substr(folder.size()).find_first_of(os::pathSeparators()), std::string::npos)
        << "the file's own name is left: " << path;
    // The standard library's idea of the folder is the same.
    EXPECT_EQ(pathOf(folder).parent_path(), pathOf(path).parent_path()) << folder;
}

TEST(ProgramArguments, TheStartingArgumentsBeginWithTheProgram) {
    const std::vector<std::string> arguments = os::startingArguments();
    ASSERT_FALSE(arguments.empty());
    EXPECT_NE(arguments.front().find("os_test"), std::string::npos) << arguments.front();
}

}  // namespace
