// The Windows program in a console of its own: Ctrl+C in that console while a patch
// waits for more of its firmware (a named pipe that stays open and empty) takes the
// temporary file away as the program ends. Wine delivers Ctrl+C to a console's
// programs; Ctrl+Break and the console's closing it does not deliver to their
// handlers, so tests/os calls the handler itself for those.
#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "tests/TempFolder.h"
#include "tests/TestTime.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::wstring wide(const std::string& utf8) {
    const int size =
        ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring text(static_cast<std::size_t>(size), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), text.data(),
                          size);
    return text;
}

BOOL WINAPI keepRunning(DWORD) { return TRUE; }

// Sends Ctrl+C into the console of the process `id`, from outside it: this process
// joins that console for the moment and lets the event pass itself by.
bool sendCtrlC(DWORD id) {
    ::FreeConsole();
    if (!::AttachConsole(id)) return false;
    ::SetConsoleCtrlHandler(keepRunning, TRUE);
    const bool sent = ::GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0) != 0;
    ::FreeConsole();
    return sent;
}

std::vector<std::wstring> entries(const fs::path& folder) {
    std::vector<std::wstring> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().wstring());
    return names;
}

TEST(CycleTimerHexConsoleTest, CtrlCDuringAPatchRemovesItsTemporaryFile) {
    const fs::path folder = testfiles::makeTempFolder("console");
    ASSERT_FALSE(folder.empty());
    const std::wstring pipeName =
        L"\\\\.\\pipe\\cycle-timer-hex-test-" + std::to_wstring(::GetCurrentProcessId());
    const HANDLE pipe = ::CreateNamedPipeW(pipeName.c_str(), PIPE_ACCESS_OUTBOUND,
                                           PIPE_TYPE_BYTE | PIPE_WAIT, 1, 4096, 4096, 0, nullptr);
    ASSERT_NE(pipe, INVALID_HANDLE_VALUE);

    std::wstring line = L"\"" + wide(CYCLE_TIMER_HEX) + L"\" patch \"" + pipeName +
                        L"\" --days 1 --output \"" + (folder / L"out.hex").wstring() + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    ASSERT_TRUE(::CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, CREATE_NEW_CONSOLE,
                                 nullptr, nullptr, &startup, &started))
        << ::GetLastError();
    // The temporary file is there once the program waits for the firmware.
    const auto deadline = std::chrono::steady_clock::now() + testtime::scaled(60s);
    while (entries(folder).empty() && std::chrono::steady_clock::now() < deadline &&
           ::WaitForSingleObject(started.hProcess, 0) == WAIT_TIMEOUT)
        std::this_thread::sleep_for(10ms);
    ASSERT_EQ(entries(folder).size(), 1u);
    EXPECT_EQ(entries(folder)[0].rfind(L".cycle-timer-hex-", 0), 0u);

    EXPECT_TRUE(sendCtrlC(started.dwProcessId)) << ::GetLastError();
    const bool ended =
        ::WaitForSingleObject(started.hProcess, static_cast<DWORD>(testtime::scaledMs(60000))) ==
        WAIT_OBJECT_0;
    if (!ended) ::TerminateProcess(started.hProcess, 1);
    ::CloseHandle(started.hThread);
    ::CloseHandle(started.hProcess);
    ::CloseHandle(pipe);
    EXPECT_TRUE(ended) << "the program did not end on Ctrl+C";
    EXPECT_EQ(entries(folder), std::vector<std::wstring>{});
    std::error_code ignored;
    fs::remove_all(folder, ignored);
}

}  // namespace
