// The string list: initial lines, inserts by index, clearing, and saving to real
// files in a temporary folder, including saves that fail and must say so.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "elements/logic/Cp1251.h"
#include "elements/logic/zoStrList.h"
#include "runtime/SchemeLink.h"
#include "tests/logic/ElementProbes.h"

namespace {

namespace fs = std::filesystem;

using probes::integerRecord;
using probes::realRecord;
using probes::Recorder;
using probes::sameValue;
using probes::Source;
using probes::textRecord;

using Lines = std::vector<TText>;

class StrListTest : public probes::Started {};

struct StringsCase {
    const char* name;
    std::string text;
    Lines lines;
};

const StringsCase stringsCases[] = {
    {"CR LF breaks", "x\r\ny\r\n", {"x", "y"}},
    {"CR breaks", "x\ry", {"x", "y"}},
    {"lone LF stays inside", "x\ny", {"x\ny"}},
    {"LF after a CR LF starts the next line", "x\r\n\ny", {"x", "\ny"}},
    {"empty text", "", {}},
    {"a single break gives one empty line", "\r\n", {""}},
    {"empty lines in the middle", "a\r\rb", {"a", "", "b"}},
    {"no break at the end", "a\r\nb", {"a", "b"}},
};

TEST_F(StrListTest, StringsCutsTheInitialTextIntoLines) {
    for (const StringsCase& c : stringsCases) {
        SCOPED_TRACE(c.name);
        TZOStrList list;
        list.Strings("old\r\n");
        list.Strings(c.text);
        EXPECT_EQ(list.lines(), c.lines);
    }
}

struct InsertCase {
    const char* name;
    Lines before;
    TData input;
    std::optional<std::string> linkedLine;  // what dataString answers, when linked
    Lines after;
    bool fired;
};

const InsertCase insertCases[] = {
    {"0 into an empty list", {}, integerRecord(0), "first", {"first"}, true},
    {"1 into an empty list", {}, integerRecord(1), "x", {}, false},
    {"-1 appends", {"a", "b"}, integerRecord(-1), "c", {"a", "b", "c"}, true},
    {"-2 is out of range", {"a"}, integerRecord(-2), "x", {"a"}, false},
    {"0 goes first", {"a", "b"}, integerRecord(0), "new", {"new", "a", "b"}, true},
    {"middle", {"a", "b"}, integerRecord(1), "new", {"a", "new", "b"}, true},
    {"the count appends", {"a", "b"}, textRecord("2"), "c", {"a", "b", "c"}, true},
    {"beyond the end", {"a", "b"}, integerRecord(3), "x", {"a", "b"}, false},
    {"a text that is not a number appends itself",
     {"a"},
     textRecord("abc"),
     std::nullopt,
     {"a", "abc"},
     true},
    {"text 0 is index 0 and line 0", {"a"}, textRecord("0"), std::nullopt, {"0", "a"}, true},
    {"empty record appends", {"a"}, {}, "z", {"a", "z"}, true},
    {"real rounds to the nearest index", {"a", "b"}, realRecord(0.6), "n", {"a", "n", "b"}, true},
    {"huge index", {"a"}, integerRecord(2147483647), "x", {"a"}, false},
};

TEST_F(StrListTest, InsertPutsTheLineAtTheIndexItGets) {
    for (const InsertCase& c : insertCases) {
        SCOPED_TRACE(c.name);
        TZOStrList list;
        for (const TText& line : c.before) {
            TPointRec append;
            link<&TZOStrList::workInsert>(append, &list);
            fireText(append, line);  // texts that are not numbers append themselves
        }
        ASSERT_EQ(list.lines(), c.before);
        Source line;
        if (c.linkedLine) {
            line.answer = textRecord(*c.linkedLine);
            link<&Source::varAnswer>(list.dataString, &line);
        }
        Recorder changes;
        link<&Recorder::workRecord>(list.eventChange, &changes);
        TPointRec insert;
        link<&TZOStrList::workInsert>(insert, &list, 6);

        TData record = c.input;
        fireEvent(insert, record);

        EXPECT_EQ(list.lines(), c.after);
        EXPECT_EQ(changes.calls.size(), c.fired ? 1u : 0u);
        if (c.fired) {
            EXPECT_EQ(changes.calls[0].kind, kindEmpty);
        }
    }
}

TEST_F(StrListTest, ClearEmptiesTheListAndAlwaysReportsAChange) {
    TZOStrList list;
    list.Strings("a\rb");
    Recorder changes;
    link<&Recorder::workRecord>(list.eventChange, &changes);
    TPointRec clear;
    link<&TZOStrList::workClear>(clear, &list, 1);

    fireText(clear, "anything");
    EXPECT_TRUE(list.lines().empty());
    fireText(clear, "again");  // an empty list still reports

    ASSERT_EQ(changes.calls.size(), 2u);
    EXPECT_EQ(changes.calls[1].kind, kindEmpty);
}

// A temporary folder for real files, removed afterwards.
class SaveTest : public StrListTest {
protected:
    void SetUp() override {
        std::string pattern = (fs::path(::testing::TempDir()) / "strlist-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        link<&TZOStrList::workSave>(save, &list, 5);
        link<&Recorder::workRecord>(list.eventSaveFailed, &failures);
        link<&Recorder::workRecord>(list.eventChange, &changes);
    }
    void TearDown() override {
        std::error_code ignored;
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(dir, ignored);
    }

    static std::string read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static void write(const fs::path& path, const std::string& content) {
        std::ofstream(path, std::ios::binary) << content;
    }
    void saveTo(const std::string& name) { fireText(save, name); }

    fs::path dir;
    TZOStrList list;
    TPointRec save;
    Recorder failures;
    Recorder changes;
};

TEST_F(SaveTest, EachLineIsFollowedByCrLf) {
    list.Strings("a\rb\rc");
    saveTo((dir / "out.txt").string());
    EXPECT_EQ(read(dir / "out.txt"), "a\r\nb\r\nc\r\n");
    EXPECT_TRUE(failures.calls.empty());
    EXPECT_TRUE(changes.calls.empty());  // a save changes nothing in the list
    EXPECT_EQ(list.lines(), (Lines{"a", "b", "c"}));
}

TEST_F(SaveTest, LinesAreWrittenAsTheyAre) {
    TPointRec append;
    link<&TZOStrList::workInsert>(append, &list);
    fireText(append, "two\r\nrows");
    fireText(append, std::string("\xC7\xE0", 2));  // code page 1251 bytes, unchanged
    saveTo((dir / "out.txt").string());
    EXPECT_EQ(read(dir / "out.txt"), "two\r\nrows\r\n\xC7\xE0\r\n");
}

TEST_F(SaveTest, SavingOverALongerFileLeavesExactlyTheNewBytes) {
    write(dir / "out.txt", std::string(1000, 'x'));
    list.Strings("new");
    saveTo((dir / "out.txt").string());
    EXPECT_EQ(read(dir / "out.txt"), "new\r\n");
}

TEST_F(SaveTest, AnEmptyListCutsTheFileToNothing) {
    write(dir / "existing.txt", "old content");
    saveTo((dir / "existing.txt").string());
    saveTo((dir / "fresh.txt").string());
    EXPECT_TRUE(fs::exists(dir / "existing.txt"));
    EXPECT_EQ(fs::file_size(dir / "existing.txt"), 0u);
    EXPECT_TRUE(fs::exists(dir / "fresh.txt"));
    EXPECT_EQ(fs::file_size(dir / "fresh.txt"), 0u);
    EXPECT_TRUE(failures.calls.empty());
}

TEST_F(SaveTest, AnEmptyNameWritesNothingAndReportsNothing) {
    list.Strings("a");
    TData empty;
    fireEvent(save, empty);
    saveTo("");
    EXPECT_TRUE(fs::is_empty(dir));
    EXPECT_TRUE(failures.calls.empty());
}

TEST_F(SaveTest, TheNameComesFromTheLinkThenTheSettingThenTheIncomingValue) {
    list.Strings("a");
    list.FileName = (dir / "setting.txt").string();
    saveTo((dir / "incoming.txt").string());
    EXPECT_TRUE(fs::exists(dir / "setting.txt"));
    EXPECT_FALSE(fs::exists(dir / "incoming.txt"));

    Source name;
    name.answer = textRecord((dir / "linked.txt").string());
    link<&Source::varAnswer>(list.dataFileName, &name);
    saveTo((dir / "incoming.txt").string());
    EXPECT_TRUE(fs::exists(dir / "linked.txt"));
    EXPECT_FALSE(fs::exists(dir / "incoming.txt"));
}

TEST_F(SaveTest, TheNameIsCodePage1251AndTheFileSystemGetsUtf8) {
    const std::string folderUtf8 = "Документы";
    fs::create_directory(dir / folderUtf8);
    list.Strings("a");
    saveTo((dir.string() + "/" + cp1251FromUtf8(folderUtf8) + "/" + cp1251FromUtf8("файл.txt")));
    EXPECT_EQ(read(dir / folderUtf8 / "файл.txt"), "a\r\n");
    EXPECT_TRUE(failures.calls.empty());
}

struct FailureCase {
    const char* name;
    std::string relativePath;
    void (*prepare)(const fs::path& dir);
    bool needsPermissionChecks;  // root bypasses file permissions
};

void noPreparation(const fs::path&) {}
void folderInPlace(const fs::path& dir) { fs::create_directory(dir / "taken"); }
void readOnlyFile(const fs::path& dir) {
    std::ofstream(dir / "readonly.txt", std::ios::binary) << "old content";
    fs::permissions(dir / "readonly.txt", fs::perms::owner_read);
}
void readOnlyFolder(const fs::path& dir) {
    fs::create_directory(dir / "locked");
    fs::permissions(dir / "locked", fs::perms::owner_read | fs::perms::owner_exec);
}

const FailureCase failureCases[] = {
    {"missing folder", "no/such/folder/out.txt", noPreparation, false},
    {"folder in place of the file", "taken", folderInPlace, false},
    {"read-only file", "readonly.txt", readOnlyFile, true},
    {"folder without write access", "locked/out.txt", readOnlyFolder, true},
};

TEST_F(SaveTest, AFileThatCannotBeOpenedIsReportedWithItsName) {
    list.Strings("a");
    const bool root = ::geteuid() == 0;
    for (const FailureCase& c : failureCases) {
        SCOPED_TRACE(c.name);
        if (c.needsPermissionChecks && root) continue;  // root may write anyway
        c.prepare(dir);
        failures.calls.clear();
        const std::string path = (dir / c.relativePath).string();

        saveTo(path);

        ASSERT_EQ(failures.calls.size(), 1u);
        EXPECT_TRUE(sameValue(failures.calls[0], textRecord(path)));
    }
    if (!root) {
        EXPECT_EQ(read(dir / "readonly.txt"), "old content");
    }
}

TEST_F(SaveTest, AFileInUseKeepsItsContentAndTheFailureIsReported) {
    // Another open of the file holds an exclusive lock: no sharing, so no save.
    write(dir / "busy.txt", "old content");
    const int holder = ::open((dir / "busy.txt").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(::flock(holder, LOCK_EX), 0);
    list.Strings("new");

    saveTo((dir / "busy.txt").string());

    ::close(holder);
    EXPECT_EQ(read(dir / "busy.txt"), "old content");
    ASSERT_EQ(failures.calls.size(), 1u);
    EXPECT_TRUE(sameValue(failures.calls[0], textRecord((dir / "busy.txt").string())));

    saveTo((dir / "busy.txt").string());  // released: the save goes through
    EXPECT_EQ(read(dir / "busy.txt"), "new\r\n");
    EXPECT_EQ(failures.calls.size(), 1u);
}

TEST_F(SaveTest, AFailedWriteIsReported) {
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    list.Strings("a");
    saveTo("/dev/full");
    ASSERT_EQ(failures.calls.size(), 1u);
    EXPECT_TRUE(sameValue(failures.calls[0], textRecord("/dev/full")));
}

TEST_F(SaveTest, AFileWithoutAnEndToCutIsNoFailure) {
    if (!fs::exists("/dev/null")) GTEST_SKIP() << "no /dev/null";
    list.Strings("a");
    saveTo("/dev/null");
    EXPECT_TRUE(failures.calls.empty());
}

TEST_F(SaveTest, AFailureWithoutALinkIsSilentAndLeavesTheRecordAlone) {
    list.eventSaveFailed = TPointRec{};
    list.Strings("a");
    TData record = textRecord((dir / "no" / "out.txt").string());
    fireEvent(save, record);
    // The name came with the call and was consumed by the read; nothing else happened.
    EXPECT_EQ(record.kind, kindEmpty);
    EXPECT_EQ(record.textValue, (dir / "no" / "out.txt").string());
}

TEST_F(SaveTest, ANameWithANulInsideIsNotShortened) {
    list.Strings("a");
    const std::string path = (dir / "real.txt").string() + std::string(1, '\0') + "tail";
    saveTo(path);
    EXPECT_FALSE(fs::exists(dir / "real.txt"));
    EXPECT_EQ(failures.calls.size(), 1u);
}

}  // namespace
