// Replacing a whole file on Windows: a read-only target, the devices, the console's
// events, and the spool in the temporary folder that goes when it is closed.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "os/FileReplacement.h"
#include "tests/os/FileReplacementFixture.h"

namespace {

namespace fs = std::filesystem;
using FileReplacementWindowsTest = filereplacement::Fixture;

// Windows refuses to replace a read-only file (Wine run by root included).
TEST_F(FileReplacementWindowsTest, AReadOnlyFileIsRefusedAndKeepsItsBytes) {
    write(dir / "readonly.hex", "old content");
    fs::permissions(dir / "readonly.hex", fs::perms::owner_read);
    std::string problem;
    EXPECT_FALSE(os::replaceFile(argument(dir / "readonly.hex"), "new", problem));
    EXPECT_NE(problem.find("readonly.hex"), std::string::npos) << problem;
    EXPECT_EQ(read(dir / "readonly.hex"), "old content");
    EXPECT_EQ(entries(), std::vector<std::string>{"readonly.hex"});
}

TEST_F(FileReplacementWindowsTest, ADeviceIsWrittenDirectly) {
    std::string problem;
    EXPECT_TRUE(os::replaceFile("NUL", "anything", problem)) << problem;
}

// Ctrl+C, Ctrl+Break or the console's closing ends the program with the temporary
// file open; the handler has it deleted through its handle, so it goes as the
// process ends. The handler is called directly here, for Wine delivers none but
// Ctrl+C to a handler (tests/cli sends a real Ctrl+C to the program).
TEST_F(FileReplacementWindowsTest, AConsoleEventRemovesTheTemporaryFileOfAnEndingProgram) {
    const std::wstring program = fs::path(INTERRUPTED_REPLACEMENT).wstring();
    const DWORD events[] = {CTRL_C_EVENT, CTRL_BREAK_EVENT, CTRL_CLOSE_EVENT};
    for (const DWORD event : events) {
        SCOPED_TRACE(event);
        write(dir / "fw.hex", "old content");
        std::wstring line = L"\"" + program + L"\" \"" + (dir / "fw.hex").wstring() + L"\" " +
                            std::to_wstring(event);
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION started{};
        ASSERT_TRUE(::CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                     nullptr, &startup, &started))
            << ::GetLastError();
        DWORD code = 0;
        const bool ended = ::WaitForSingleObject(started.hProcess, 60000) == WAIT_OBJECT_0;
        if (!ended) ::TerminateProcess(started.hProcess, 1);
        ::GetExitCodeProcess(started.hProcess, &code);
        ::CloseHandle(started.hThread);
        ::CloseHandle(started.hProcess);
        ASSERT_TRUE(ended);
        EXPECT_EQ(code, static_cast<DWORD>(STATUS_CONTROL_C_EXIT));
        EXPECT_EQ(read(dir / "fw.hex"), "old content");
        EXPECT_EQ(entries(), std::vector<std::string>{"fw.hex"});
    }
}

// Content beyond the buffer waits in the temporary folder (TMP) in a file that goes
// as it is closed, whether the replacement is committed or abandoned.
TEST_F(FileReplacementWindowsTest, ADevicesContentWaitsInATemporaryFileThatGoes) {
    const fs::path spool = dir / "tmp";
    fs::create_directory(spool);
    ASSERT_TRUE(::SetEnvironmentVariableW(L"TMP", (spool.wstring() + L"\\").c_str()));
    for (const bool committed : {true, false}) {
        SCOPED_TRACE(committed ? "committed" : "abandoned");
        {
            os::FileReplacement replacement;
            std::string problem;
            ASSERT_TRUE(replacement.open("NUL", problem)) << problem;
            ASSERT_TRUE(replacement.write(std::string(300000, 'x'), problem)) << problem;
            EXPECT_EQ(std::distance(fs::directory_iterator(spool), fs::directory_iterator()), 1);
            if (committed) {
                EXPECT_TRUE(replacement.commit(problem)) << problem;
            }
        }
        EXPECT_TRUE(fs::is_empty(spool));
    }
    ::SetEnvironmentVariableW(L"TMP", nullptr);
}
}  // namespace
