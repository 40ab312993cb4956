// The operating-system seam on Windows: the command line as the one text the system
// hands over and the arguments cut from it, and the user's settings folder from
// APPDATA.
#include <gtest/gtest.h>
#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "os/ProgramArguments.h"
#include "os/UserSettingsFolder.h"

namespace {

TEST(ProgramArguments, TheCommandLineIsTheLineAsStarted) {
    const std::string line = os::commandLineText();
    EXPECT_NE(line.find("os_test"), std::string::npos) << line;
}

TEST(ProgramArguments, MainsArgumentsAreTheStartingOnesAfterTheProgram) {
    std::vector<std::string> expected = os::startingArguments();
    ASSERT_FALSE(expected.empty());
    expected.erase(expected.begin());
    EXPECT_EQ(os::programArguments(0, nullptr), expected);
}

// Sets or removes an environment variable for the scope, and puts it back after.
class ScopedVariable {
public:
    ScopedVariable(const wchar_t* name, std::optional<std::wstring> value) : name_(name) {
        wchar_t old[32768];
        const DWORD length = ::GetEnvironmentVariableW(name, old, 32768);
        if (length > 0 && length < 32768) old_ = std::wstring(old, length);
        ::SetEnvironmentVariableW(name, value ? value->c_str() : nullptr);
    }
    ~ScopedVariable() { ::SetEnvironmentVariableW(name_, old_ ? old_->c_str() : nullptr); }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    const wchar_t* name_;
    std::optional<std::wstring> old_;
};

TEST(UserSettingsFolder, IsTheApplicationDataFolder) {
    const struct {
        const char* what;
        std::optional<std::wstring> appData;
        std::string folder;
    } cases[] = {
        {"as set", L"C:\\Users\\u\\AppData\\Roaming", "C:\\Users\\u\\AppData\\Roaming"},
        {"its trailing separators go", L"C:\\Data\\\\/", "C:\\Data"},
        {"a drive's root keeps its own", L"D:\\", "D:\\"},
        {"a Cyrillic name in UTF-8", L"C:\\\u041F\u0430\u043F\u043A\u0430",
         "C:\\\xD0\x9F\xD0\xB0\xD0\xBF\xD0\xBA\xD0\xB0"},
        {"unset: none", std::nullopt, ""},
    };
    for (const auto& c : cases) {
        const ScopedVariable appData(L"APPDATA", c.appData);
        EXPECT_EQ(os::userSettingsFolder(), c.folder) << c.what;
    }
}

}  // namespace
