// Saves of the string list that meet real faults: a removed folder, names the file
// system refuses, read-only files, a full file system (a small tmpfs), and writes,
// flushes and cuts that fail part way (a preloaded library in a child process).
// Each fault must be reported, and no file may be left that looks complete but is
// not: an existing file keeps or gets back its old bytes, a new one is removed.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "elements/logic/zoStrList.h"
#include "os/SystemError.h"
#include "runtime/SchemeLink.h"
#include "tests/logic/ElementProbes.h"

// Makes saves of a TZOStrList fail in chosen ways and checks the report and what is left on disk.
// SaveFaultTest holds a filled list, a save point and a recorder of failure events; tests prepare
// a file, fire the save and compare report, bytes, inode and folder contents. Two fixtures add a
// read-only file and a small tmpfs, and tests skip where the process's rights do not suit. Faults
// inside a save run in a forked child, judged by its exit status and the file. Mounts and
// immutable files have to be registered, because the teardown undoes only those.
extern char** environ;

namespace {

namespace fs = std::filesystem;

using probes::Recorder;
using probes::sameValue;
using probes::textRecord;

const char* const newLines[] = {"Header line of the firmware file", ":10420000AABBCCDD",
                                ":00000001FF"};
// The lines above, each closed by CR LF: 32 + 17 + 11 characters and three breaks of two make 66
// bytes. The save child is given the same lines, so this constant and newLines have to change
// together.
const std::string newContent =
    "Header line of the firmware file\r\n:10420000AABBCCDD\r\n:00000001FF\r\n";

// Binary mode keeps CR LF as it is on disk. A file that cannot be opened reads as an empty string,
// so an empty result alone does not show that the file exists.
std::string read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void write(const fs::path& path, const std::string& content) {
    std::ofstream(path, std::ios::binary) << content;
}

// lstat describes the name itself and does not follow a symbolic link. A failure marks the test as
// failed but does not stop it; the caller then gets a zeroed status.
struct stat statusOf(const fs::path& path) {
    struct stat status {};
    EXPECT_EQ(::lstat(path.c_str(), &status), 0) << path;
    return status;
}

// The order of a directory listing is unspecified, so callers compare the result only with nothing
// or with a single name.
std::vector<std::string> namesIn(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename());
    return names;
}

// A temporary folder of real files; what a test mounts or makes immutable in it is
// undone before the folder is removed.
class SaveFaultTest : public probes::Started {
protected:
    void SetUp() override {
        // mkdtemp replaces the XXXXXX in place, which is why the pattern is a string that can be
        // changed; canonical needs an existing path and so comes after it.
        std::string pattern = (fs::path(::testing::TempDir()) / "strlist-fault-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = fs::canonical(pattern);
        for (const char* line : newLines) {
            TPointRec append;
            link<&TZOStrList::workInsert>(append, &list);
            fireText(append, line);  // a text that is not a number appends itself
        }
        link<&TZOStrList::workSave>(save, &list, 5);
        link<&Recorder::workRecord>(list.eventSaveFailed, &failures);
    }
    // Runs after a skipped or failed test too. An immutable file cannot be deleted and a mount
    // point cannot be removed, so both are undone first. Mounts go in reverse order, since a later
    // one may lie on top of an earlier one, and MNT_DETACH lets go of a mount that is still busy.
    void TearDown() override {
        for (const fs::path& file : immutableFiles) setImmutable(file, false);
        for (auto mount = mounts.rbegin(); mount != mounts.rend(); ++mount)
            ::umount2(mount->c_str(), MNT_DETACH);
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }

    void saveTo(const std::string& name) { fireText(save, name); }

    // The save failed once and said so with exactly the name it was given and the
    // system's text for the error that stopped it.
    ::testing::AssertionResult reportedOnce(const std::string& name, int error) {
        // Exactly one report is accepted, so a test that saves more than once has to clear the
        // recorder in between.
        if (failures.calls.size() != 1)
            return ::testing::AssertionFailure() << failures.calls.size() << " failure reports";
        return sameValue(
            failures.calls[0],
            textRecord(name + "\r\n" + os::systemErrorText(static_cast<unsigned long>(error))));
    }

    // Sets or clears the flag and returns false if the file cannot be opened or either ioctl
    // fails. Setting it takes a privilege and a file system that supports it, so callers treat
    // false as a reason to skip.
    static bool setImmutable(const fs::path& file, bool on) {
        // Read-only access is enough for the flag ioctls, and an immutable file could not be
        // opened for writing when the flag has to be cleared again.
        const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return false;
        int flags = 0;
        bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        if (done) {
            // The flags are read first and written back with one bit changed, so the file's other
            // attributes survive.
            flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
            done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        ::close(fd);
        return done;
    }

    // Mounts a file system at `at` (created here); false when this process may not.
    bool mountAt(const fs::path& at, const char* source, const char* type, unsigned long flags,
                 const char* options) {
        fs::create_directories(at);
        if (::mount(source, at.c_str(), type, flags, options) != 0) return false;
        // Registered only once the mount has succeeded, so the teardown never unmounts something
        // this test did not mount. On failure errno is still that of mount, and the callers print
        // it.
        mounts.push_back(at);
        return true;
    }

    fs::path dir;
    TZOStrList list;
    TPointRec save;
    Recorder failures;
    std::vector<fs::path> immutableFiles;
    std::vector<fs::path> mounts;
};

// ---------------------------------------------------------------------------
// Files that cannot be opened

struct UnopenableCase {
    const char* name;
    // Runs right before the save and has to leave the folder empty, because the test expects to
    // find nothing in it afterwards.
    std::string (*prepare)(const fs::path& dir);  // returns the name to save under
    int error;                                    // what the system says
};

// The two long file names exceed NAME_MAX, which is 255 on Linux: the first has 256 letters, the
// second, with its extension, has 204 bytes in code page 1251 but 404 in UTF-8.
const UnopenableCase unopenableCases[] = {
    {"a folder that was removed",
     [](const fs::path& dir) {
         fs::create_directory(dir / "gone");
         fs::remove(dir / "gone");
         return (dir / "gone" / "out.txt").string();
     },
     ENOENT},
    {"a path longer than the system allows",
     [](const fs::path& dir) {
         // Each step adds a slash and 200 letters, below the limit for one name, until the path is
         // longer than PATH_MAX. So it is the length of the whole path that is refused, not one of
         // its parts.
         std::string path = dir.string();
         while (path.size() <= PATH_MAX) path += "/" + std::string(200, 'd');
         return path + "/out.txt";
     },
     ENAMETOOLONG},
    {"a file name longer than the system allows",
     [](const fs::path& dir) { return (dir / std::string(NAME_MAX + 1, 'n')).string(); },
     ENAMETOOLONG},
    {"a name that fits in code page 1251 but not once it is UTF-8 for the file system",
     [](const fs::path& dir) {
         // 200 Cyrillic letters are 200 bytes here and 400 bytes of UTF-8.
         return dir.string() + "/" + std::string(200, '\xE0') + ".txt";
     },
     ENAMETOOLONG},
};

TEST_F(SaveFaultTest, AFileThatCannotBeOpenedIsReportedAndNothingIsCreated) {
    for (const UnopenableCase& c : unopenableCases) {
        SCOPED_TRACE(c.name);
        // The cases share one recorder, and reportedOnce counts all that it holds.
        failures.calls.clear();
        const std::string name = c.prepare(dir);

        saveTo(name);

        EXPECT_TRUE(reportedOnce(name, c.error));
        EXPECT_TRUE(namesIn(dir).empty());
    }
}

// A folder the process stands in, removed under it: a relative name has nowhere to go.
TEST_F(SaveFaultTest, ARelativeNameInARemovedWorkingFolderIsReported) {
    fs::create_directory(dir / "work");
    const std::string work = (dir / "work").string();
    // Started after the chdir, so the child's own path has to be absolute. No FAULT_PATH is set
    // here, which makes the child expect ENOENT in the report.
    const char* const argv[] = {STRLIST_SAVE_CHILD, "out.txt", "a", nullptr};
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The codes 126 (the folder could not be entered or removed) and 127 (the program did not
        // start) keep a broken setup apart from the child's own results. _exit leaves without
        // running the exit handlers copied from the test process.
        if (::chdir(work.c_str()) != 0 || ::rmdir(work.c_str()) != 0) ::_exit(126);
        ::execve(argv[0], const_cast<char* const*>(argv), environ);
        ::_exit(127);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 10);  // failed, and the report carried the name
    EXPECT_TRUE(namesIn(dir).empty());
}

// ---------------------------------------------------------------------------
// Read-only files

class ReadOnlyFileTest : public SaveFaultTest {
protected:
    void SetUp() override {
        SaveFaultTest::SetUp();
        // A folder of its own lets a test put a mount over it and lets the name check see the file
        // and nothing else.
        fs::create_directory(dir / "ro");
        file = dir / "ro" / "config.txt";
        write(file, oldContent);
        before = statusOf(file);
    }

    // Equal bytes would not rule out that the file was replaced by a copy, so the inode is
    // compared as well, and the folder listing shows that no helper file stayed behind.
    void expectUntouchedAndReported(int error) {
        saveTo(file.string());
        EXPECT_TRUE(reportedOnce(file.string(), error));
        EXPECT_EQ(read(file), oldContent);
        EXPECT_EQ(statusOf(file).st_ino, before.st_ino);
        EXPECT_EQ(namesIn(dir / "ro"), std::vector<std::string>{"config.txt"});
    }

    const std::string oldContent = "old line\r\n";
    fs::path file;
    struct stat before {};
};

TEST_F(ReadOnlyFileTest, ByItsPermissions) {
    if (::geteuid() == 0) GTEST_SKIP() << "permission bits do not stop root";
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read);
    expectUntouchedAndReported(EACCES);
}

TEST_F(ReadOnlyFileTest, ByTheImmutableAttribute) {
    if (!setImmutable(file, true))
        GTEST_SKIP() << "the immutable attribute cannot be set here: " << std::strerror(errno);
    // From here on the teardown has to clear the flag, or the folder could not be removed.
    immutableFiles.push_back(file);
    expectUntouchedAndReported(EPERM);
}

TEST_F(ReadOnlyFileTest, OnAReadOnlyFileSystem) {
    const fs::path ro = dir / "ro";
    // Binding the folder onto itself turns it into a mount of its own, which can be made read-only
    // without touching the file system around it. Linux ignores MS_RDONLY while a bind mount is
    // made, hence the second call that remounts it.
    if (!mountAt(ro, ro.c_str(), nullptr, MS_BIND, nullptr))
        GTEST_SKIP() << "mounting is not permitted here: " << std::strerror(errno);
    if (::mount(nullptr, ro.c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) != 0)
        GTEST_SKIP() << "a read-only remount is not permitted here: " << std::strerror(errno);
    expectUntouchedAndReported(EROFS);
    // A new file cannot be created there either.
    failures.calls.clear();
    saveTo((ro / "new.txt").string());
    EXPECT_TRUE(reportedOnce((ro / "new.txt").string(), EROFS));
    EXPECT_FALSE(fs::exists(ro / "new.txt"));
}

// ---------------------------------------------------------------------------
// A full file system: a tmpfs of a few pages, filled up.

class FullFileSystemTest : public SaveFaultTest {
protected:
    void SetUp() override {
        SaveFaultTest::SetUp();
        disk = dir / "disk";
        // With pages of 4096 bytes, 64k is 16 pages, few enough to fill up quickly.
        if (!mountAt(disk, "tmpfs", "tmpfs", 0, "size=64k,mode=0700"))
            GTEST_SKIP() << "mounting a small file system is not permitted here: "
                         << std::strerror(errno);
        page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
        // Lines long enough to need three pages.
        list.Strings(std::string(page, 'x') + "\r" + std::string(page, 'y') + "\r" +
                     std::string(page, 'z'));
        // Three pages of letters and three breaks of two bytes: 12294 bytes with pages of 4096, so
        // the last 6 bytes reach into a fourth page.
        bigContent = std::string(page, 'x') + "\r\n" + std::string(page, 'y') + "\r\n" +
                     std::string(page, 'z') + "\r\n";
    }

    // Fills the file system up, then frees `pagesLeft` pages again.
    void fill(std::size_t pagesLeft) {
        const int fd = ::open((disk / "filler").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
        ASSERT_GE(fd, 0);
        const std::string block(page, 'f');
        off_t size = 0;
        for (;;) {
            const ssize_t written = ::write(fd, block.data(), block.size());
            // Ends at the first write that takes nothing; errno must then say that the space ran
            // out and not that something else went wrong.
            if (written <= 0) break;
            size += written;
        }
        ASSERT_EQ(errno, ENOSPC);
        // Cutting the end off the filler gives back whole pages. If it grew to 65536 bytes,
        // leaving one page of 4096 cuts it to 61440; with no pages left it keeps its size.
        ASSERT_EQ(::ftruncate(fd, size - static_cast<off_t>(pagesLeft * page)), 0);
        ::close(fd);
    }

    fs::path disk;
    std::size_t page = 4096;
    std::string bigContent;
};

TEST_F(FullFileSystemTest, ANewFileThatDoesNotFitIsRemoved) {
    for (const std::size_t pagesLeft : {0u, 1u}) {  // nothing written; written part way
        SCOPED_TRACE(pagesLeft);
        fill(pagesLeft);
        failures.calls.clear();
        const fs::path file = disk / "config.txt";

        saveTo(file.string());

        EXPECT_TRUE(reportedOnce(file.string(), ENOSPC));
        EXPECT_FALSE(fs::exists(file));
        // The next round fills the file system from empty again.
        fs::remove(disk / "filler");
    }
}

TEST_F(FullFileSystemTest, AnExistingFileGetsItsOldBytesBackWhenTheNewOnesDoNotFit) {
    const fs::path file = disk / "config.txt";
    const std::string oldContent = "old header\r\nold record\r\n:00000001FF\r\n";
    // Written before the file system is filled, so the file owns one page. New bytes can go into
    // that page before the space runs out, which is why the save has to put the old ones back.
    write(file, oldContent);
    const struct stat before = statusOf(file);
    fill(0);

    saveTo(file.string());

    EXPECT_TRUE(reportedOnce(file.string(), ENOSPC));
    EXPECT_EQ(read(file), oldContent);
    EXPECT_EQ(statusOf(file).st_ino, before.st_ino);
}

TEST_F(FullFileSystemTest, ContentThatFitsIntoTheOldFileIsSaved) {
    const fs::path file = disk / "config.txt";
    // With pages of 4096 bytes the old file has 12388 bytes and the new content 12294, so both
    // need four pages. Saving works only in the space the file already owns; a second copy beside
    // it would not fit.
    write(file, std::string(3 * page + 100, 'o'));  // four pages, all kept by the file
    fill(0);

    saveTo(file.string());

    EXPECT_TRUE(failures.calls.empty());
    EXPECT_EQ(read(file), bigContent);
}

// ---------------------------------------------------------------------------
// Faults injected into one save in a child process.

struct InjectedCase {
    const char* name;
    std::vector<std::string> faults;        // FAULT_* settings of the preloaded library
    std::optional<std::string> oldContent;  // nullopt: the save creates the file
    // What has to be found afterwards. cutToNothing is for a save that can neither finish nor
    // restore: an empty file cannot be mistaken for a complete one.
    enum { savedAll, oldBytesBack, removed, cutToNothing } outcome;
};

// The old files have 5 and 122 bytes, the new content 66. A save stopped after 20 bytes has
// lengthened the short file, which must be cut again, while in the long one it has only
// overwritten the start. Both strings have to stay above the table, which copies them when it is
// initialised.
const std::string shortOld = "old\r\n";
const std::string longOld = std::string(120, 'L') + "\r\n";

// The child reads FAULT_ERRNO as well, so a row that sets it also changes the reason the child
// expects; the other rows expect EIO.
const InjectedCase injectedCases[] = {
    {"a write fails part way over a shorter file",
     {"FAULT_WRITE_AFTER=20"},
     shortOld,
     InjectedCase::oldBytesBack},
    {"a write fails part way over a longer file",
     {"FAULT_WRITE_AFTER=20"},
     longOld,
     InjectedCase::oldBytesBack},
    {"the first write fails", {"FAULT_WRITE_AFTER=0"}, longOld, InjectedCase::oldBytesBack},
    {"the disk is full part way",
     {"FAULT_WRITE_AFTER=40", "FAULT_ERRNO=" + std::to_string(ENOSPC)},
     shortOld,
     InjectedCase::oldBytesBack},
    {"the flush reports a lost write-back", {"FAULT_FSYNC=1"}, longOld, InjectedCase::oldBytesBack},
    {"the cut fails", {"FAULT_FTRUNCATE=1"}, longOld, InjectedCase::oldBytesBack},
    {"a write fails part way in a new file",
     {"FAULT_WRITE_AFTER=20"},
     std::nullopt,
     InjectedCase::removed},
    {"the flush of a new file fails", {"FAULT_FSYNC=1"}, std::nullopt, InjectedCase::removed},
    {"the old bytes cannot be written back either",
     {"FAULT_WRITE_AFTER=20", "FAULT_REPEAT=1"},
     longOld,
     InjectedCase::cutToNothing},
    {"a write takes nothing", {"FAULT_WRITE_ZERO=1"}, longOld, InjectedCase::oldBytesBack},
    {"short writes are continued", {"FAULT_WRITE_CHUNK=3"}, longOld, InjectedCase::savedAll},
};

// Runs the save child with the preloaded library; returns its exit status.
int runSaveChild(const fs::path& file, const std::vector<std::string>& faults) {
    // The child gets a copy of this process's environment without any preload or fault settings
    // that were already there, so a row's faults are the only ones.
    std::vector<std::string> environment;
    // An existing ASAN_OPTIONS is kept in front of this option: detect_leaks=0 becomes
    // detect_leaks=0:verify_asan_link_order=0. The prefix that is cut off is 13 characters long.
    std::string asanOptions = "verify_asan_link_order=0";  // the preload comes first
    for (char** variable = environ; *variable != nullptr; ++variable) {
        const std::string entry = *variable;
        if (entry.starts_with("ASAN_OPTIONS="))
            asanOptions = entry.substr(13) + ":" + asanOptions;
        else if (!entry.starts_with("LD_PRELOAD=") && !entry.starts_with("FAULT_"))
            environment.push_back(entry);
    }
    environment.push_back("ASAN_OPTIONS=" + asanOptions);
    environment.push_back(std::string("LD_PRELOAD=") + WRITE_FAULT_SHIM);
    // Set even when there are no faults, since the child takes a missing FAULT_PATH to mean the
    // removed working folder.
    environment.push_back("FAULT_PATH=" + file.string());
    environment.insert(environment.end(), faults.begin(), faults.end());
    // The pointers lead into the strings of environment, so that vector must not change until
    // execve has run. A null pointer has to end the list, and the same goes for argv below.
    std::vector<char*> envp;
    for (std::string& entry : environment) envp.push_back(entry.data());
    envp.push_back(nullptr);

    std::vector<std::string> arguments = {STRLIST_SAVE_CHILD, file.string()};
    arguments.insert(arguments.end(), std::begin(newLines), std::end(newLines));
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);

    const pid_t child = ::fork();
    if (child < 0) return -1;
    // Everything was built before the fork, so the child only makes system calls and allocates
    // nothing.
    if (child == 0) {
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    int status = 0;
    // A child ended by a signal gives -1, as does a failed fork or wait, and no expected outcome
    // matches that.
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

TEST_F(SaveFaultTest, AFailureAfterTheFileWasOpenedLeavesNoHalfWrittenFile) {
    for (const InjectedCase& c : injectedCases) {
        SCOPED_TRACE(c.name);
        // The folder is named after the row's index, 0 for the first, so that a listing shows only
        // the files of this case.
        const fs::path folder = dir / std::to_string(&c - injectedCases);
        fs::create_directory(folder);
        const fs::path file = folder / "config.txt";
        struct stat before {};
        if (c.oldContent) {
            write(file, *c.oldContent);
            fs::permissions(file,
                            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
            // A second name for the same inode. If a save replaced the file instead of writing
            // into it, this name would keep the old inode and the link count would drop to 1.
            fs::create_hard_link(file, folder / "link.txt");
            // Taken last, because the mode and the link count have just been changed.
            before = statusOf(file);
        }

        const int status = runSaveChild(file, c.faults);

        switch (c.outcome) {
            case InjectedCase::savedAll:
                EXPECT_EQ(status, 0);
                EXPECT_EQ(read(file), newContent);
                break;
            case InjectedCase::oldBytesBack: {
                EXPECT_EQ(status, 10);
                // The optional is filled in each row with this outcome.
                EXPECT_EQ(read(file), *c.oldContent);
                // The same file: inode, permissions and the other name stay.
                const struct stat after = statusOf(file);
                EXPECT_EQ(after.st_ino, before.st_ino);
                EXPECT_EQ(after.st_mode, before.st_mode);
                EXPECT_EQ(after.st_nlink, 2u);
                EXPECT_EQ(read(folder / "link.txt"), *c.oldContent);
                break;
            }
            case InjectedCase::removed:
                EXPECT_EQ(status, 10);
                EXPECT_TRUE(namesIn(folder).empty());
                break;
            case InjectedCase::cutToNothing:
                EXPECT_EQ(status, 10);
                EXPECT_EQ(read(file), "");
                // Also proves that the file is still there, since a missing one would read as
                // empty too.
                EXPECT_EQ(statusOf(file).st_ino, before.st_ino);
                break;
        }
    }
}

// Without faults the child saves like any other save: the library alone changes nothing.
TEST_F(SaveFaultTest, TheChildSavesNormallyWithoutFaults) {
    const fs::path file = dir / "config.txt";
    // The old file is the longer one, so the 56 bytes beyond the new content must be cut off.
    write(file, longOld);
    EXPECT_EQ(runSaveChild(file, {}), 0);
    EXPECT_EQ(read(file), newContent);
}

}  // namespace
