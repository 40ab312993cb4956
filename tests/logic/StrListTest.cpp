// The string list: initial lines, inserts by index, clearing, and saving to real
// files in a temporary folder, including saves that fail and must say so. The saves
// run on POSIX and on Windows; where the two systems differ (what "in use" means,
// who may write a read-only file, devices, error codes) the system's traits
// (tests/support/SystemTraits.h) answer.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "elements/logic/zoStrList.h"
#include "os/SystemError.h"
#include "runtime/CodePage1251.h"
#include "runtime/SchemeLink.h"
#include "tests/TempFolder.h"
#include "tests/logic/ElementProbes.h"
#include "tests/support/SystemTraits.h"

namespace {

namespace fs = std::filesystem;

using probes::integerRecord;
using probes::realRecord;
using probes::Recorder;
using probes::sameValue;
using probes::Source;
using probes::textRecord;

using Lines = std::vector<TText>;

// Checks how a TZOStrList cuts text into lines, inserts, clears and saves them, by firing its
// linked points and looking at the lines, the recorded events and the files. Tables of cases drive
// the tests of cutting, inserting and failed opening. SaveTest adds a temporary folder, a list
// with a linked save point and recorders for failures and changes, so its tests only set lines,
// fire a name and read back the result. Error codes, device names and whether a refusal applies
// are asked of thisSystem() at run time.
class StrListTest : public probes::Started {};

struct StringsCase {
    const char* name;
    std::string text;
    Lines lines;
};

// A CR ends a line and takes one LF right after it along; a break at the very end opens no further
// line. In the fourth row the CR ends x, the first LF belongs to that break and the second becomes
// the first character of the next line.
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
        // Filled once before the case, to show that the new text replaces the lines and is not
        // added to them.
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
    // Whether eventChange has to fire; an index out of range changes nothing and stays silent.
    bool fired;
};

// Valid indexes run from 0 to the number of lines, and -1 appends. For two lines that means -1, 0,
// 1 and 2, while 3 and -2 are refused. A text that reads as a number counts as an index, so "2"
// appends to two lines, and 0.6 rounds to 1. Without a linked line the incoming text is itself the
// line, which makes "0" both index and content.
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
        // Stops the test if the starting lines are not in place, for instance because one of them
        // was taken for an index.
        ASSERT_EQ(list.lines(), c.before);
        Source line;
        // Rows without a linked line leave dataString unlinked, so that the incoming value has to
        // supply the line.
        if (c.linkedLine) {
            line.answer = textRecord(*c.linkedLine);
            link<&Source::varAnswer>(list.dataString, &line);
        }
        Recorder changes;
        // Linked after the list has been filled, so only the insert under test is counted.
        link<&Recorder::workRecord>(list.eventChange, &changes);
        TPointRec insert;
        link<&TZOStrList::workInsert>(insert, &list, 6);

        // A copy, because the table is constant and reading a record can change it.
        TData record = c.input;
        fireEvent(insert, record);

        EXPECT_EQ(list.lines(), c.after);
        EXPECT_EQ(changes.calls.size(), c.fired ? 1u : 0u);
        if (c.fired) {
            // The event only says that something changed; it carries neither the line nor its
            // index.
            EXPECT_EQ(changes.calls[0].kind, kindEmpty);
        }
    }
}

TEST_F(StrListTest, ClearEmptiesTheListAndAlwaysReportsAChange) {
    TZOStrList list;
    list.Strings("a\rb");
    Recorder changes;
    // Linked after the initial text, so the two reports expected below can only come from the two
    // clears.
    link<&Recorder::workRecord>(list.eventChange, &changes);
    TPointRec clear;
    link<&TZOStrList::workClear>(clear, &list, 1);

    // The value that comes with the call has no influence on the clearing.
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
        dir = testfiles::makeTempFolder("strlist");
        ASSERT_FALSE(dir.empty());
        link<&TZOStrList::workSave>(save, &list, 5);
        link<&Recorder::workRecord>(list.eventSaveFailed, &failures);
        link<&Recorder::workRecord>(list.eventChange, &changes);
    }
    void TearDown() override {
        std::error_code ignored;
        // Windows removes no read-only file.
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ignored);
        // Each folder gets its permissions back before the iterator steps into it, so a locked one
        // can still be listed and emptied. If the folder cannot be read, the error code ends the
        // loop instead of throwing.
        for (const auto& entry : fs::recursive_directory_iterator(dir, ignored))
            fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(dir, ignored);
    }

    // Binary mode keeps the line breaks as they are on disk. A missing file reads as an empty
    // string.
    static std::string read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static void write(const fs::path& path, const std::string& content) {
        std::ofstream(path, std::ios::binary) << content;
    }
    void saveTo(const std::string& name) { fireText(save, name); }
    // The names of what the folder holds, as the file system shows them, in UTF-8.
    static std::vector<std::string> entries(const fs::path& folder) {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder)) {
            // u8string gives the name as UTF-8 whatever the system's own encoding is. Its
            // characters have a type of their own, so they are copied into an ordinary string for
            // comparison.
            const std::u8string name = entry.path().filename().u8string();
            names.emplace_back(name.begin(), name.end());
        }
        return names;
    }

    fs::path dir;
    TZOStrList list;
    TPointRec save;
    Recorder failures;
    Recorder changes;
};

TEST_F(SaveTest, EachLineIsFollowedByCrLf) {
    // The text has no break at its end, yet the saved file does: the save closes the last line as
    // well.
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
    // An insert does not cut its text as Strings does: the CR LF stays inside one line and goes to
    // the file unchanged.
    fireText(append, "two\r\nrows");
    fireText(append, std::string("\xC7\xE0", 2));  // code page 1251 bytes, unchanged
    saveTo((dir / "out.txt").string());
    EXPECT_EQ(read(dir / "out.txt"), "two\r\nrows\r\n\xC7\xE0\r\n");
}

TEST_F(SaveTest, SavingOverALongerFileLeavesExactlyTheNewBytes) {
    // Of the 1000 old bytes 995 lie beyond the new content and must be gone.
    write(dir / "out.txt", std::string(1000, 'x'));
    list.Strings("new");
    saveTo((dir / "out.txt").string());
    EXPECT_EQ(read(dir / "out.txt"), "new\r\n");
}

TEST_F(SaveTest, AnEmptyListCutsTheFileToNothing) {
    write(dir / "existing.txt", "old content");
    // The list was never filled. A save still opens the file, so an existing one is emptied and a
    // missing one is created with no bytes.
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
    // A record without a value and an empty text both count as no name, which is not treated as a
    // failure.
    TData empty;
    fireEvent(save, empty);
    saveTo("");
    EXPECT_TRUE(fs::is_empty(dir));
    EXPECT_TRUE(failures.calls.empty());
}

TEST_F(SaveTest, TheNameComesFromTheLinkThenTheSettingThenTheIncomingValue) {
    list.Strings("a");
    // The incoming name is given in both saves and loses both times, first to the setting and then
    // to the link.
    list.FileName = (dir / "setting.txt").string();
    saveTo((dir / "incoming.txt").string());
    EXPECT_TRUE(fs::exists(dir / "setting.txt"));
    EXPECT_FALSE(fs::exists(dir / "incoming.txt"));

    Source name;
    name.answer = textRecord((dir / "linked.txt").string());
    // The setting is still in place here, so the linked name has to win over both other sources.
    link<&Source::varAnswer>(list.dataFileName, &name);
    saveTo((dir / "incoming.txt").string());
    EXPECT_TRUE(fs::exists(dir / "linked.txt"));
    EXPECT_FALSE(fs::exists(dir / "incoming.txt"));
}

// The file system gets UTF-8 on POSIX and UTF-16 on Windows; either way the name
// is the one the file system shows, whatever the system's own code page is.
TEST_F(SaveTest, TheNameIsCodePage1251AndTheFileSystemGetsItsOwnForm) {
    const fs::path folder = u8"Документы";
    const fs::path file = u8"Файл ёЁ №1.txt";
    fs::create_directory(dir / folder);
    // The file exists beforehand under its Unicode name. A save that converted the name
    // differently would leave this content alone and fail or add a second entry.
    write(dir / folder / file, "older and longer content");
    list.Strings("a");

    saveTo(dir.string() + "/" + cp1251FromUtf8("Документы") + "/" +
           cp1251FromUtf8("Файл ёЁ №1.txt"));

    EXPECT_EQ(read(dir / folder / file), "a\r\n");
    EXPECT_EQ(entries(dir / folder),
              std::vector<std::string>{"Файл ёЁ №1.txt"});  // the same file, no other
    EXPECT_TRUE(failures.calls.empty());
}

struct FailureCase {
    const char* name;
    std::string relativePath;
    // Puts the obstacle in place. The cases share one folder, so each uses a name of its own.
    void (*prepare)(const fs::path& dir);
    bool (*applies)();  // whether the system can refuse the save this way
    // A pointer to a member, so one table serves each system: the code itself is read from
    // thisSystem().errors only when the case runs.
    unsigned long systemtraits::FileErrors::*reason;  // the system's error code for it
};

using systemtraits::thisSystem;

// What the failure report carries: the name, a line break and the system's reason.
TData failureReport(const std::string& name, unsigned long reason) {
    // The system's text is UTF-8 and is converted to code page 1251, the encoding the name already
    // has.
    return textRecord(name + "\r\n" + cp1251FromUtf8(os::systemErrorText(reason)));
}

// Functions and not plain values, so the system is asked when a case runs and not while the table
// is being initialised.
bool always() { return true; }
bool permissionsBind() { return thisSystem().filePermissionsBind; }
bool folderPermissionsBind() { return thisSystem().folderPermissionsBind; }

void noPreparation(const fs::path&) {}
void folderInPlace(const fs::path& dir) { fs::create_directory(dir / "taken"); }
void readOnlyFile(const fs::path& dir) {
    // The temporary stream is closed at the end of this statement, so the content is on disk
    // before write access is taken away.
    std::ofstream(dir / "readonly.txt", std::ios::binary) << "old content";
    fs::permissions(dir / "readonly.txt", fs::perms::owner_read);
}
void readOnlyFolder(const fs::path& dir) {
    fs::create_directory(dir / "locked");
    // Read and execute let the path be entered, so creating the file is the step that is refused.
    fs::permissions(dir / "locked", fs::perms::owner_read | fs::perms::owner_exec);
}
void fileInPlaceOfTheFolder(const fs::path& dir) {
    // A path that goes on below this name treats a plain file as a folder.
    std::ofstream(dir / "plain.txt", std::ios::binary) << "a file";
}

using Errors = systemtraits::FileErrors;
const FailureCase failureCases[] = {
    {"missing folder", "no/such/folder/out.txt", noPreparation, always, &Errors::missingFolder},
    {"folder in place of the file", "taken", folderInPlace, always,
     &Errors::folderInPlaceOfTheFile},
    {"file in place of a folder", "plain.txt/out.txt", fileInPlaceOfTheFolder, always,
     &Errors::fileInPlaceOfAFolder},
    {"read-only file", "readonly.txt", readOnlyFile, permissionsBind, &Errors::readOnlyFile},
    {"folder without write access", "locked/out.txt", readOnlyFolder, folderPermissionsBind,
     &Errors::folderWithoutWriteAccess},
};

TEST_F(SaveTest, AFileThatCannotBeOpenedIsReportedWithItsNameAndTheSystemsReason) {
    list.Strings("a");
    for (const FailureCase& c : failureCases) {
        SCOPED_TRACE(c.name);
        // Its preparation is skipped too, so the obstacle does not exist on such a system; the
        // check of the read-only file below asks the same question first.
        if (!c.applies()) continue;
        c.prepare(dir);
        failures.calls.clear();
        const std::string path = (dir / c.relativePath).string();

        saveTo(path);

        // Stops here if the count is wrong, because the first report is read next.
        ASSERT_EQ(failures.calls.size(), 1u);
        EXPECT_TRUE(
            sameValue(failures.calls[0], failureReport(path, thisSystem().errors.*c.reason)));
    }
    // What was there is as it was, and nothing was created beside it.
    EXPECT_TRUE(fs::is_directory(dir / "taken"));
    EXPECT_TRUE(fs::is_empty(dir / "taken"));
    // A save does not create the folders that are missing from the path.
    EXPECT_FALSE(fs::exists(dir / "no"));
    if (permissionsBind()) {
        EXPECT_EQ(read(dir / "readonly.txt"), "old content");
    }
}

using systemtraits::HeldFile;

TEST_F(SaveTest, AFileInUseKeepsItsContentAndTheFailureIsReported) {
    write(dir / "busy.txt", "old content");
    // Holds the file while the first save runs, in whatever way makes this system refuse it.
    HeldFile holder(dir / "busy.txt");
    ASSERT_TRUE(holder.held());
    list.Strings("new");

    saveTo((dir / "busy.txt").string());

    // Released before the content is read, so the check does not depend on what the hold forbids.
    holder.release();
    EXPECT_EQ(read(dir / "busy.txt"), "old content");
    ASSERT_EQ(failures.calls.size(), 1u);
    EXPECT_TRUE(sameValue(failures.calls[0], failureReport((dir / "busy.txt").string(),
                                                           thisSystem().errors.fileInUse)));

    saveTo((dir / "busy.txt").string());  // released: the save goes through
    EXPECT_EQ(read(dir / "busy.txt"), "new\r\n");
    // Still the one report from the first save; the second added none.
    EXPECT_EQ(failures.calls.size(), 1u);
}

TEST_F(SaveTest, AFailedWriteIsReported) {
    const std::string full = thisSystem().fullDevice;
    if (full.empty() || !fs::exists(full)) GTEST_SKIP() << "no device that is always full";
    list.Strings("a");
    saveTo(full);
    ASSERT_EQ(failures.calls.size(), 1u);
    EXPECT_TRUE(sameValue(failures.calls[0], failureReport(full, thisSystem().errors.noSpace)));
}

TEST_F(SaveTest, ADeviceWithoutAnEndToCutIsNoFailure) {
    // A device like /dev/null takes the bytes but has no length, so on Linux cutting it fails with
    // EINVAL. That must not be reported, as nothing was lost.
    list.Strings("a");
    saveTo(thisSystem().nullDevice);
    EXPECT_TRUE(failures.calls.empty());
}

// The reason is the system's text in the user's language (chosen here through the
// locale and LANGUAGE, as a desktop session sets them), in English where code page
// 1251 cannot hold that language.
TEST_F(SaveTest, TheReasonIsInTheUsersLanguageOrElseInTheSystemsEnglish) {
    if (!thisSystem().errorTextsFollowLanguage)
        GTEST_SKIP() << "the system's error texts do not follow LANGUAGE";
    fs::create_directory(dir / "taken");
    const std::string path = (dir / "taken").string();
    struct Case {
        const char* language;
        const char* reason;  // UTF-8
    };
    // The Czech text holds a letter that code page 1251 lacks, so the whole reason is expected in
    // English and not with that letter replaced.
    const Case cases[] = {
        {"ru", "Это каталог"},
        {"uk", "Є каталогом"},
        {"de", "Ist ein Verzeichnis"},
        {"cs", "Is a directory"},  // "je adresářem": no "ř" in the code page
    };
    const char* const before = std::getenv("LANGUAGE");
    // Copied at once, because changing the variable can invalidate the pointer getenv returned.
    // After that the pointer is only compared with null.
    const std::string languageBefore = before != nullptr ? before : "";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        systemtraits::setEnvironment("LANGUAGE", c.language);
        // A new locale also drops the translations looked up before.
        std::setlocale(LC_ALL, "C");
        // In the plain C locale the C library's message lookup ignores LANGUAGE, so another locale
        // has to be set for the translations to appear.
        ASSERT_NE(std::setlocale(LC_ALL, "C.UTF-8"), nullptr);
        failures.calls.clear();

        saveTo(path);

        ASSERT_EQ(failures.calls.size(), 1u);
        EXPECT_EQ(failures.calls[0].textValue, path + "\r\n" + cp1251FromUtf8(c.reason));
    }
    // A variable that was not set before is handed over as nullopt and not as an empty text, which
    // keeps the two states apart.
    systemtraits::setEnvironment(
        "LANGUAGE", before != nullptr ? std::optional<std::string>(languageBefore) : std::nullopt);
    // C is the locale each C++ program starts with, so later tests find the usual state.
    std::setlocale(LC_ALL, "C");
}

TEST_F(SaveTest, AFailureWithoutALinkIsSilentAndLeavesTheRecordAlone) {
    // An empty point takes away the link that the fixture made.
    list.eventSaveFailed = TPointRec{};
    list.Strings("a");
    TData record = textRecord((dir / "no" / "out.txt").string());
    // Fired with a record of the test's own, so its state can be looked at after the call.
    fireEvent(save, record);
    // The name came with the call and was consumed by the read; nothing else happened.
    EXPECT_EQ(record.kind, kindEmpty);
    EXPECT_EQ(record.textValue, (dir / "no" / "out.txt").string());
}

TEST_F(SaveTest, ANameWithANulInsideIsNotShortened) {
    list.Strings("a");
    // The NUL is added as a string with an explicit length, because a literal would end at it. A
    // system call given this path as a C string would see only real.txt and create that file.
    const std::string path = (dir / "real.txt").string() + std::string(1, '\0') + "tail";
    saveTo(path);
    EXPECT_FALSE(fs::exists(dir / "real.txt"));
    ASSERT_EQ(failures.calls.size(), 1u);
    // The report has to carry the whole name, with the NUL and the tail behind it.
    EXPECT_TRUE(sameValue(failures.calls[0], failureReport(path, thisSystem().errors.invalidName)));
}

}  // namespace
