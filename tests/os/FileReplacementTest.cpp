// Replacing a whole file on real files, on POSIX and on Windows: the new bytes in
// place, or a failure with the old file byte-identical and no temporary file left.
#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "os/FileReplacement.h"
#include "tests/TempFolder.h"

namespace {

namespace fs = std::filesystem;

class FileReplacementTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = testfiles::makeTempFolder("replace");
        ASSERT_FALSE(dir.empty());
    }
    void TearDown() override {
        std::error_code ignored;
        for (const auto& entry : fs::recursive_directory_iterator(dir, ignored))
            fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(dir, ignored);
    }
    static std::string read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static void write(const fs::path& path, const std::string& content) {
        std::ofstream(path, std::ios::binary) << content;
    }
    // A name as a command line gives it: UTF-8.
    static std::string argument(const fs::path& path) {
        const std::u8string name = path.u8string();
        return std::string(name.begin(), name.end());
    }
    std::vector<std::string> entries() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir)) {
            const std::u8string name = entry.path().filename().u8string();
            names.emplace_back(name.begin(), name.end());
        }
        return names;
    }

    fs::path dir;
};

TEST_F(FileReplacementTest, ANewFileGetsExactlyTheBytes) {
    std::string problem;
    const std::string content("line\r\nбайты \xC7\xE0\0end\n", 20);
    ASSERT_TRUE(os::replaceFile(argument(dir / "new.txt"), content, problem)) << problem;
    EXPECT_EQ(read(dir / "new.txt"), content);
    EXPECT_EQ(entries(), std::vector<std::string>{"new.txt"});
}

TEST_F(FileReplacementTest, AnExistingLongerFileIsReplacedWhole) {
    write(dir / "old.txt", std::string(100000, 'x'));
    std::string problem;
    ASSERT_TRUE(os::replaceFile(argument(dir / "old.txt"), "new\r\n", problem)) << problem;
    EXPECT_EQ(read(dir / "old.txt"), "new\r\n");
    EXPECT_EQ(entries(), std::vector<std::string>{"old.txt"});
}

TEST_F(FileReplacementTest, ACyrillicNameIsTheFileTheSystemShows) {
    const fs::path name = u8"Прошивка №2.hex";
    write(dir / name, "old");
    std::string problem;
    ASSERT_TRUE(os::replaceFile(argument(dir / name), "new", problem)) << problem;
    EXPECT_EQ(read(dir / name), "new");
    EXPECT_EQ(entries(), std::vector<std::string>{"Прошивка №2.hex"});
}

TEST_F(FileReplacementTest, ContentWrittenInPiecesBeyondTheBufferArrivesWhole) {
    os::FileReplacement replacement;
    std::string problem;
    ASSERT_TRUE(replacement.open(argument(dir / "big.bin"), problem)) << problem;
    std::string expected;
    for (int piece = 0; piece < 300; ++piece) {
        const std::string bytes(1000, static_cast<char>('a' + piece % 26));
        expected += bytes;
        ASSERT_TRUE(replacement.write(bytes, problem)) << problem;
    }
    EXPECT_FALSE(fs::exists(dir / "big.bin"));  // nothing in place before the commit
    ASSERT_TRUE(replacement.commit(problem)) << problem;
    EXPECT_EQ(read(dir / "big.bin"), expected);
}

// Bytes that differ from place to place, so that a piece moved wrong shows.
std::string patterned(std::size_t length) {
    std::string bytes(length, '\0');
    for (std::size_t i = 0; i < length; ++i) bytes[i] = static_cast<char>(i * 7 + i / 251);
    return bytes;
}

struct InsertionCase {
    const char* name;
    std::size_t length;  // written before the insertion
    std::size_t offset;
    std::size_t inserted;
};

// The buffer holds 64 KiB; beyond it the content is in the file.
const InsertionCase insertionCases[] = {
    {"into what is still buffered", 1000, 400, 30},
    {"at the very start", 300000, 0, 45},
    {"in the middle, more than a buffer's worth", 300000, 123457, 70000},
    {"into the buffer behind the file", 300000, 299000, 12},
    {"at the end", 300000, 300000, 7},
};

TEST_F(FileReplacementTest, InsertedBytesGoWhereAskedAndWhatFollowsMovesUp) {
    std::vector<std::string> targets = {argument(dir / "replaced.bin")};
#ifndef _WIN32
    // A descriptor's name is written directly, the content waiting in a spool.
    const int direct = ::open((dir / "direct.bin").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(direct, 0);
    targets.push_back("/dev/fd/" + std::to_string(direct));
#endif
    for (const InsertionCase& c : insertionCases) {
        for (const std::string& target : targets) {
            SCOPED_TRACE(std::string(c.name) + ", " + target);
            const std::string content = patterned(c.length);
            const std::string inserted(c.inserted, '+');
            os::FileReplacement replacement;
            std::string problem;
            ASSERT_TRUE(replacement.open(target, problem)) << problem;
            for (std::size_t start = 0; start < content.size(); start += 1000)
                ASSERT_TRUE(replacement.write(content.substr(start, 1000), problem)) << problem;
            ASSERT_TRUE(replacement.insert(c.offset, inserted, problem)) << problem;
            ASSERT_TRUE(replacement.write("end", problem)) << problem;
            const std::string expected =
                content.substr(0, c.offset) + inserted + content.substr(c.offset) + "end";
            EXPECT_EQ(replacement.size(), expected.size());
            ASSERT_TRUE(replacement.commit(problem)) << problem;
#ifndef _WIN32
            if (target != targets.front()) {
                EXPECT_EQ(read(dir / "direct.bin"), expected);
                ASSERT_EQ(::ftruncate(direct, 0), 0);
                ASSERT_EQ(::lseek(direct, 0, SEEK_SET), 0);
                continue;
            }
#endif
            EXPECT_EQ(read(dir / "replaced.bin"), expected);
        }
    }
#ifndef _WIN32
    ::close(direct);
#endif
}

TEST_F(FileReplacementTest, AnAbandonedReplacementLeavesTheOldFileAndNoTemporaryFile) {
    write(dir / "kept.txt", "old content");
    {
        os::FileReplacement replacement;
        std::string problem;
        ASSERT_TRUE(replacement.open(argument(dir / "kept.txt"), problem)) << problem;
        ASSERT_TRUE(replacement.write(std::string(200000, 'n'), problem)) << problem;
    }  // never committed
    EXPECT_EQ(read(dir / "kept.txt"), "old content");
    EXPECT_EQ(entries(), std::vector<std::string>{"kept.txt"});
}

struct RefusedCase {
    const char* name;
    std::string relativePath;
    void (*prepare)(const fs::path& dir);
};

void nothing(const fs::path&) {}
void folderInPlace(const fs::path& dir) { fs::create_directory(dir / "taken"); }

const RefusedCase refusedCases[] = {
    {"missing folder", "no/such/folder/out.txt", nothing},
    {"folder in place of the file", "taken", folderInPlace},
};

TEST_F(FileReplacementTest, ATargetThatCannotBeWrittenIsAProblemAndNothingChanges) {
    for (const RefusedCase& c : refusedCases) {
        SCOPED_TRACE(c.name);
        c.prepare(dir);
        const std::vector<std::string> before = entries();
        std::string problem;
        EXPECT_FALSE(os::replaceFile(argument(dir / c.relativePath), "new", problem));
        EXPECT_FALSE(problem.empty());
        EXPECT_EQ(entries(), before);
    }
    EXPECT_TRUE(fs::is_directory(dir / "taken"));
    EXPECT_TRUE(fs::is_empty(dir / "taken"));
}

#ifdef _WIN32
// Windows refuses to replace a read-only file (Wine run by root included).
TEST_F(FileReplacementTest, AReadOnlyFileIsRefusedAndKeepsItsBytes) {
    write(dir / "readonly.hex", "old content");
    fs::permissions(dir / "readonly.hex", fs::perms::owner_read);
    std::string problem;
    EXPECT_FALSE(os::replaceFile(argument(dir / "readonly.hex"), "new", problem));
    EXPECT_NE(problem.find("readonly.hex"), std::string::npos) << problem;
    EXPECT_EQ(read(dir / "readonly.hex"), "old content");
    EXPECT_EQ(entries(), std::vector<std::string>{"readonly.hex"});
}

TEST_F(FileReplacementTest, ADeviceIsWrittenDirectly) {
    std::string problem;
    EXPECT_TRUE(os::replaceFile("NUL", "anything", problem)) << problem;
}

// Ctrl+C, Ctrl+Break or the console's closing ends the program with the temporary
// file open; the handler has it deleted through its handle, so it goes as the
// process ends. The handler is called directly here, for Wine delivers none but
// Ctrl+C to a handler (tests/cli sends a real Ctrl+C to the program).
TEST_F(FileReplacementTest, AConsoleEventRemovesTheTemporaryFileOfAnEndingProgram) {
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
TEST_F(FileReplacementTest, ADevicesContentWaitsInATemporaryFileThatGoes) {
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
#endif

}  // namespace
