// What only the Win32 backend shows: the maximised size and position that the size
// query answers, the tooltip control's balloon and rectangle and the look it is
// given (font, colours, delays, width, margin), the registry and ini files of the
// position store, the announcement of a label's new text to screen readers, and
// texts reaching the system's windows as UTF-16 from code page 1251 whatever the
// system's ANSI code page is.

// windows.h comes before the headers that build on it.
// clang-format off
#include <windows.h>
#include <commctrl.h>
// clang-format on

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/Application.h"
#include "platform/Edit.h"
#include "platform/Form.h"
#include "platform/Label.h"
#include "platform/MessageBox.h"
#include "platform/SaveDialog.h"
#include "platform/Settings.h"
#include "platform/System.h"
#include "platform/Timer.h"
#include "platform/ToolTip.h"
#include "platform/win32/Text.h"
#include "platform/win32/WindowDriver.h"
#include "tests/platform/win32/ShownTip.h"
#include "tests/support/GuiDriver.h"

using platform::Control;
using platform::Form;
using platform::win32::windowOf;

namespace {

// Sits in front of the form's own message hook and answers the size query with the test's numbers.
// Everything, the query included, still goes on to the saved hook.
struct MaximisedHook {
    platform::MessageHook saved;
    platform::Point maxSize{0, 0};
    platform::Point maxPosition{0, 0};

    std::int32_t hook(platform::Message& message, std::intptr_t& result) {
        if (message.kind == platform::msg::getMinMaxInfo) {
            // The payload is untyped; the check of the message kind is what makes this cast valid.
            auto* info = static_cast<platform::MinMaxInfo*>(message.payload);
            info->maxSize = maxSize;
            info->maxPosition = maxPosition;
            // Windows also caps a window's size by the track size. Equal to the maximised size, it
            // leaves room for the normal bounds of 300 by 200.
            info->maxTrackSize = maxSize;
        }
        // Called after the fields are filled, so the earlier hook sees the new values, and its
        // return value is the one handed back.
        return platform::callHook(saved, message, result);
    }
};

TEST(Win32Form, TheMaximisedSizeAndPositionAreTheSizeQuerysAnswer) {
    Form form(nullptr);
    MaximisedHook hook;
    hook.maxSize = {420, 310};
    hook.maxPosition = {15, 25};
    // The old hook must be fetched before the new one is set. The other way round, saved would
    // hold this hook itself and each message would call it without end.
    hook.saved = form.messageHook();
    form.setMessageHook(platform::bindMethod<&MaximisedHook::hook>(&hook));
    form.setBounds(100, 100, 300, 200);
    ASSERT_TRUE(gui::showAndActivate(form));
    // 2 is the maximised state and 0 the normal one. The change is waited for, as the bounds below
    // mean nothing until it has happened.
    form.setWindowState(2);
    ASSERT_WAIT_UNTIL(form.windowState() == 2);
    EXPECT_EQ(form.width(), 420);
    EXPECT_EQ(form.height(), 310);
    EXPECT_EQ(form.left(), 15);
    EXPECT_EQ(form.top(), 25);
    form.setWindowState(0);
    ASSERT_WAIT_UNTIL(form.windowState() == 0);
    EXPECT_EQ(form.width(), 300) << "restored to the size before";
}

using win32test::shownTip;

class Win32ToolTip : public ::testing::TestWithParam<bool> {};

TEST_P(Win32ToolTip, ATrackedTipShowsWithItsLookWhereItIsTold) {
    const bool balloon = GetParam();
    Form form(nullptr);
    form.setBounds(50, 50, 300, 200);
    ASSERT_TRUE(gui::showAndActivate(form));
    Control tool(&form);
    tool.setBounds(10, 10, 100, 30);
    platform::ToolTip tip(tool);
    tip.setBalloon(balloon);
    // A tracked tip does not follow the mouse: it appears and goes by trackActivate, at the point
    // given by trackPosition. The point is set first so that the tip opens there.
    tip.setTracking(true);
    tip.setText("tip");
    tip.trackPosition(200, 180);
    tip.trackActivate(true);
    // shownTip returns the first visible tooltip of the thread, so this relies on no other tip
    // showing at the time.
    ASSERT_WAIT_UNTIL(shownTip() != nullptr);
    EXPECT_TRUE(tip.showing());
    HWND window = shownTip();
    EXPECT_EQ((GetWindowLongW(window, GWL_STYLE) & TTS_BALLOON) != 0, balloon);
    RECT shown{};
    GetWindowRect(window, &shown);
    if (!balloon) {
        // At the spot; Wine's tooltip control stands one pixel up and to the left.
        EXPECT_NEAR(shown.left, 200, 1);
        EXPECT_NEAR(shown.top, 180, 1);
    } else {
        // The stem points at the spot: it lies on the tip's outline, not inside.
        EXPECT_LE(shown.left, 200);
        EXPECT_GE(shown.right, 200);
    }
    tip.trackActivate(false);
    WAIT_UNTIL(!tip.showing());
}

INSTANTIATE_TEST_SUITE_P(Looks, Win32ToolTip, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& row) {
                             // The returned word ends the test's name in reports and filters.
                             // GoogleTest wants it unique within the suite and free of spaces and
                             // punctuation.
                             return std::string(row.param ? "Balloon" : "Rectangle");
                         });

// The tooltip controls of this thread, shown or not.
std::vector<HWND> tipWindows() {
    std::vector<HWND> found;
    // The callback is a plain function pointer, so the lambda can capture nothing and gets the
    // vector's address through the LPARAM.
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM data) -> BOOL {
            wchar_t name[64] = {};
            GetClassNameW(window, name, 64);
            if (std::wstring(name) == TOOLTIPS_CLASSW)
                reinterpret_cast<std::vector<HWND>*>(data)->push_back(window);
            // TRUE continues the enumeration; FALSE would end it after the first control.
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

// The tips here are never shown, so the test finds each control as the one tooltip window that was
// not there before, then asks it for its settings by message.
TEST(Win32ToolTipLook, TheControlCarriesTheFontColoursDelaysWidthAndMargin) {
    struct Look {
        const char* face;
        std::uint8_t style;
        std::uint32_t text, back;  // colours as the layer takes them
        // A maxWidth of -1 is the control's own value for no width limit.
        std::int32_t delay, time, maxWidth, margin;
    };
    // The rows differ in every field, so a setting that is ignored or left at a default fails in
    // at least one of them. The first uses system colours, which have to be resolved, the second
    // plain ones with red in the low byte.
    const Look looks[] = {
        {"Tahoma", 0, 0xFF000017, 0xFF000018, 500, 5000, -1, 0},  // the default manager's
        {"Arial", fontBold, 0x000000FF, 0x00FFFF00, 0, 2000, 60, 4},
    };
    Form form(nullptr);
    form.setBounds(50, 50, 300, 200);
    ASSERT_TRUE(gui::showAndActivate(form));
    for (const Look& look : looks) {
        SCOPED_TRACE(look.face);
        Control tool(&form);
        tool.setBounds(10, 10, 100, 30);
        // Taken before the tip is made; taken later, the new control would count as an old one and
        // never be found.
        const std::vector<HWND> before = tipWindows();
        platform::ToolTip tip(tool);
        platform::FontDesc font;
        font.name = look.face;
        // In a LOGFONT a negative height measures the characters, a positive one the whole line
        // cell, so the sign must survive as well.
        font.height = -11;
        font.style = look.style;
        tip.setFont(font);
        tip.setTextColor(look.text);
        tip.setBackColor(look.back);
        tip.setShowDelay(look.delay);
        tip.setShowTime(look.time);
        tip.setMaxWidth(look.maxWidth);
        tip.setMargin(look.margin);
        tip.setText("tip");
        HWND window = nullptr;
        for (HWND w : tipWindows())
            if (std::find(before.begin(), before.end(), w) == before.end()) window = w;
        ASSERT_NE(window, nullptr);

        LOGFONTW shown{};
        // WM_GETFONT gives null while no font has been set, and GetObjectW then returns 0, so this
        // also fails for a control that never got its font.
        ASSERT_NE(GetObjectW(reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0)),
                             sizeof shown, &shown),
                  0);
        EXPECT_EQ(platform::win32::cp1251FromWide(shown.lfFaceName), look.face);
        EXPECT_EQ(shown.lfHeight, -11);
        EXPECT_EQ(shown.lfWeight >= FW_BOLD, look.style == fontBold);
        // The control stores a plain colour and no system colour number, so the expected value is
        // resolved first and cut to its three colour bytes.
        EXPECT_EQ(SendMessageW(window, TTM_GETTIPTEXTCOLOR, 0, 0),
                  static_cast<LRESULT>(platform::resolveColor(look.text) & 0xFFFFFF));
        EXPECT_EQ(SendMessageW(window, TTM_GETTIPBKCOLOR, 0, 0),
                  static_cast<LRESULT>(platform::resolveColor(look.back) & 0xFFFFFF));
        EXPECT_EQ(SendMessageW(window, TTM_GETDELAYTIME, TTDT_INITIAL, 0), look.delay);
        EXPECT_EQ(SendMessageW(window, TTM_GETDELAYTIME, TTDT_AUTOPOP, 0), look.time);
        // The result is a 64-bit number on 64-bit Windows; cut to an int, -1 compares equal
        // whether or not it came back sign-extended.
        EXPECT_EQ(static_cast<int>(SendMessageW(window, TTM_GETMAXTIPWIDTH, 0, 0)), look.maxWidth);
        RECT margin{};
        SendMessageW(window, TTM_GETMARGIN, 0, reinterpret_cast<LPARAM>(&margin));
        EXPECT_EQ(margin.left, look.margin);
        EXPECT_EQ(margin.top, look.margin);
        EXPECT_EQ(margin.right, look.margin);
        EXPECT_EQ(margin.bottom, look.margin);
    }
}

// Works in the real registry of the current user, under a key of its own. The tree is deleted
// before each test as well as after it, because a run that broke off leaves its values behind.
class Win32Registry : public ::testing::Test {
protected:
    static constexpr const char* key = "Software\\CycleTimerTests\\Window";
    void SetUp() override { RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\CycleTimerTests"); }
    void TearDown() override { RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\CycleTimerTests"); }
};

TEST_F(Win32Registry, DwordsAreRealRegistryValuesOfTheCurrentUser) {
    EXPECT_FALSE(platform::userKeyExists(key));
    EXPECT_FALSE(platform::readUserDword(key, "Left").has_value());
    ASSERT_TRUE(platform::writeUserDword(key, "Left", -5));
    EXPECT_TRUE(platform::userKeyExists(key));
    // The parent exists because writing the value created the whole path, and a trailing backslash
    // does not change the answer.
    EXPECT_TRUE(platform::userKeyExists("Software\\CycleTimerTests\\"));

    DWORD type = 0;
    DWORD value = 0;
    DWORD size = sizeof value;
    // Any type is let through here so that the next expectation judges the type, instead of the
    // call failing on it.
    ASSERT_EQ(RegGetValueW(HKEY_CURRENT_USER, L"Software\\CycleTimerTests\\Window", L"Left",
                           RRF_RT_ANY, &type, &value, &size),
              ERROR_SUCCESS);
    EXPECT_EQ(type, static_cast<DWORD>(REG_DWORD));
    // A DWORD has no sign: -5 is stored as 2^32 - 5, which is 0xFFFFFFFB, and has to be turned
    // back on reading.
    EXPECT_EQ(value, 0xFFFFFFFBu);
    EXPECT_EQ(platform::readUserDword(key, "Left"), -5);

    // A value of another type is no DWORD.
    const wchar_t text[] = L"12";
    // The size of a REG_SZ counts the closing null, which sizeof includes: three characters of two
    // bytes, 6 in all.
    RegSetKeyValueW(HKEY_CURRENT_USER, L"Software\\CycleTimerTests\\Window", L"Top", REG_SZ, text,
                    sizeof text);
    EXPECT_FALSE(platform::readUserDword(key, "Top").has_value());
}

TEST(Win32IniFile, ValuesAreWrittenAsTheSystemWritesIniFilesAndReadBack) {
    wchar_t folder[MAX_PATH];
    GetTempPathW(MAX_PATH, folder);
    // No separator is added, since the path from GetTempPathW already ends with a backslash.
    const std::string path =
        platform::win32::cp1251FromWide(folder) + platform::utf8ToCp1251("позиция.ini");
    // A file left by an earlier run would answer 120 in place of the default 77.
    DeleteFileW((std::wstring(folder) + L"позиция.ini").c_str());
    EXPECT_EQ(platform::iniReadInteger(path, "Form", "Left", 77), 77) << "no file: the default";
    ASSERT_TRUE(platform::iniWriteString(path, "Form", "Left", "120"));
    ASSERT_TRUE(platform::iniWriteString(path, "Form", "Top", "$1F"));
    EXPECT_EQ(platform::iniReadInteger(path, "Form", "Left", 0), 120);
    EXPECT_EQ(platform::iniReadInteger(path, "Form", "Width", -1), -1) << "no value: the default";

    // The file is there under its Cyrillic name and reads as an ini file.
    wchar_t read[64] = {};
    // Read with the system's wide function and not the layer's, so a file written under a wrongly
    // converted name would not be found, even if the layer itself could read it back.
    GetPrivateProfileStringW(L"Form", L"Left", L"", read, 64,
                             (std::wstring(folder) + L"позиция.ini").c_str());
    EXPECT_EQ(std::wstring(read), L"120");
    DeleteFileW((std::wstring(folder) + L"позиция.ini").c_str());
}

// Screen readers keep what they read until the system tells them it changed: a
// label's new text changes its own name and what the fields beside it say.
std::vector<std::pair<DWORD, HWND>>* seenEvents = nullptr;

// A WinEvent callback has no parameter for the caller's data, hence the global list, and events
// are dropped while it is null. Only those about a window's client area as a whole are kept, not
// those about its parts.
void CALLBACK recordEvent(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child, DWORD,
                          DWORD) {
    if (seenEvents != nullptr && object == OBJID_CLIENT && child == CHILDID_SELF)
        seenEvents->emplace_back(event, window);
}

// The three controls stand in one row, and the label to the right of the field serves as the
// field's description. Its new text must therefore raise two events on two windows: a name change
// on the label and a description change on the field.
TEST(Win32Accessibility, ALabelsNewTextIsAnnouncedForItAndTheFieldsBesideIt) {
    Form form(nullptr);
    form.setBounds(100, 100, 300, 100);
    auto* name = new platform::Label(&form);
    name->setBounds(10, 12, 70, 16);
    name->setText("Correction");
    auto* field = new platform::Edit(&form, false);
    field->setBounds(85, 10, 40, 20);
    auto* unit = new platform::Label(&form);
    unit->setBounds(130, 12, 100, 16);
    unit->setText("seconds a day");
    ASSERT_TRUE(gui::showAndActivate(form));

    std::vector<std::pair<DWORD, HWND>> events;
    seenEvents = &events;
    // The two event numbers are neighbours, so the range holds nothing else. Out of context means
    // that the events are queued to this thread and recordEvent runs here, while messages are
    // being fetched, so they cannot be expected right after setText.
    HWINEVENTHOOK hook =
        SetWinEventHook(EVENT_OBJECT_NAMECHANGE, EVENT_OBJECT_DESCRIPTIONCHANGE, nullptr,
                        &recordEvent, GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
    ASSERT_NE(hook, nullptr);
    unit->setText("minutes a day");
    const std::pair<DWORD, HWND> described{EVENT_OBJECT_DESCRIPTIONCHANGE, windowOf(*field)};
    const std::pair<DWORD, HWND> renamed{EVENT_OBJECT_NAMECHANGE, windowOf(*unit)};
    const auto seen = [&events](const std::pair<DWORD, HWND>& event) {
        return std::find(events.begin(), events.end(), event) != events.end();
    };
    // Both must have come, in either order.
    WAIT_UNTIL(seen(described) && seen(renamed));
    // The hook goes first, then the pointer, both before the local list they lead to is gone.
    UnhookWinEvent(hook);
    seenEvents = nullptr;
}

// The layer takes and returns code page 1251, while the windows are read with the wide function.
// Had a text passed through the system's ANSI code page, it would come back changed wherever that
// page is not 1251.
TEST(Win32Text, TextsReachTheWindowsAsUnicode) {
    Form form(nullptr, platform::utf8ToCp1251("Окно"));
    platform::Label label(&form);
    label.setText(platform::utf8ToCp1251("Время цикла, ч"));
    wchar_t text[64] = {};
    GetWindowTextW(windowOf(label), text, 64);
    EXPECT_EQ(std::wstring(text), L"Время цикла, ч");
    GetWindowTextW(windowOf(form), text, 64);
    EXPECT_EQ(std::wstring(text), L"Окно");
    EXPECT_EQ(form.caption(), platform::utf8ToCp1251("Окно"));
}

// Three runs of one dialog object: cancelled, answered with a full path into a subfolder, and
// answered with a bare name. The initial folder is set just once, so the last result shows which
// folder the dialog kept.
TEST(Win32SaveDialog, TheSystemsDialogChoosesAFileInItsFolderAndRemembersTheFolder) {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    const std::wstring folder = std::wstring(temp) + L"сохранение";
    CreateDirectoryW(folder.c_str(), nullptr);
    const std::string folderText = platform::win32::cp1251FromWide(folder);
    Form form(nullptr);
    ASSERT_TRUE(gui::showAndActivate(form));
    platform::SaveDialog dialog;
    dialog.setOwner(form.handle());
    dialog.setTitle(platform::utf8ToCp1251("Сохранить"));
    dialog.setFilter("Hex|*.hex|All|*.*");
    dialog.setInitialDir(folderText);
    {
        // The answer is prepared before execute, which does not return until the dialog has
        // closed. Each run has its own block, so its answers end with it.
        gui::ModalAnswers answers;
        answers.cancelSave(
            [](std::string_view title) { EXPECT_EQ(title, platform::utf8ToCp1251("Сохранить")); });
        EXPECT_FALSE(dialog.execute());
    }
    const std::wstring sub = folder + L"\\прошивки";
    CreateDirectoryW(sub.c_str(), nullptr);
    const std::string subText = platform::win32::cp1251FromWide(sub);
    {
        gui::ModalAnswers answers;
        answers.saveAs(subText + "\\" + platform::utf8ToCp1251("первая.hex"));
        ASSERT_TRUE(dialog.execute());
    }
    EXPECT_EQ(dialog.fileName(), subText + "\\" + platform::utf8ToCp1251("первая.hex"));
    {
        gui::ModalAnswers answers;
        // Without a folder in the name, the folder in the result can only come from the dialog.
        answers.saveAs(platform::utf8ToCp1251("вторая.hex"));
        ASSERT_TRUE(dialog.execute());
    }
    EXPECT_EQ(dialog.fileName(), subText + "\\" + platform::utf8ToCp1251("вторая.hex"))
        << "the dialog shows again in the folder last chosen";
    // RemoveDirectoryW takes only an empty folder, so the inner one goes first.
    RemoveDirectoryW(sub.c_str());
    RemoveDirectoryW(folder.c_str());
}

// Answers the end-of-session query with a value the test can change, and counts the calls, so the
// test can tell a real question from a default answer.
struct Veto {
    bool answer = false;
    int asked = 0;
    bool ask() {
        ++asked;
        return answer;
    }
};

TEST(Win32Application, TheSessionsEndIsAskedAndEndsTheProgram) {
    platform::Application* application = platform::Application::create();
    auto* form = new Form(nullptr);
    application->setMainForm(form);
    Veto veto;
    application->onEndSessionQuery = platform::bind<&Veto::ask>(&veto);
    // Windows first asks every window with this message, where FALSE refuses, and then reports the
    // outcome with WM_ENDSESSION. Sending both by hand plays that sequence without ending a
    // session.
    EXPECT_EQ(SendMessageW(windowOf(*form), WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF), FALSE);
    veto.answer = true;
    EXPECT_EQ(SendMessageW(windowOf(*form), WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF), TRUE);
    EXPECT_EQ(veto.asked, 2);
    // Agreeing is not yet the end: another program may still refuse, so the application must keep
    // running until the second message.
    EXPECT_FALSE(application->terminated());
    // TRUE says that the session really ends; after a refusal Windows sends the same message with
    // FALSE.
    SendMessageW(windowOf(*form), WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF);
    EXPECT_TRUE(application->terminated()) << "the session ends: the main form closes";
    platform::Application::destroy();
}

// Ends the session once one of the system's dialogs is open, from the dialog's own
// message loop.
struct EndWhenADialogShows {
    int seen = 0;
    void tick() {
        HWND found = nullptr;
        EnumThreadWindows(
            GetCurrentThreadId(),
            [](HWND window, LPARAM data) -> BOOL {
                wchar_t name[16] = {};
                GetClassNameW(window, name, 16);
                // #32770 is the window class of the system's dialog boxes, which the message box
                // and the save dialog share.
                if (std::wstring(name) == L"#32770" && IsWindowVisible(window)) {
                    *reinterpret_cast<HWND*>(data) = window;
                    return FALSE;
                }
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&found));
        // The count grows only when a dialog is found, because the left side is tested first. The
        // first sighting sees 0, makes it 1 and goes on; later ones return here but still count,
        // so a final 1 means that no tick found the dialog again.
        if (found == nullptr || seen++ > 0) return;
        platform::Application::instance()->closeForTermination();
    }
};

// Both calls below block in the system's own message loop. The timer's ticks are delivered by that
// loop, which lets the end of the program come from inside the open dialog.
TEST(Win32Application, TheEndOfTheProgramCancelsTheSystemsOpenDialogs) {
    platform::Application* application = platform::Application::create();
    auto* form = new Form(nullptr);
    application->setMainForm(form);
    ASSERT_TRUE(gui::showAndActivate(*form));
    EndWhenADialogShows ender;
    platform::Timer timer;
    timer.onTick = platform::bind<&EndWhenADialogShows::tick>(&ender);
    timer.setInterval(20);
    timer.setEnabled(true);

    platform::messageBox(form->handle(), "text", "caption");
    EXPECT_EQ(ender.seen, 1) << "the box was open, and the end closed it";
    EXPECT_TRUE(application->terminated());

    // Back to 0, or the tick would take the save dialog for one already dealt with and leave it
    // open. The application is already terminated by now, so this also covers a dialog opened
    // after the end was requested.
    ender.seen = 0;
    platform::SaveDialog dialog;
    dialog.setOwner(form->handle());
    dialog.setFileName("never.txt");
    EXPECT_FALSE(dialog.execute()) << "a cancelled save dialog chose no file";
    EXPECT_EQ(ender.seen, 1);
    // Stopped before the application is destroyed, since a tick reaches for the application's
    // instance.
    timer.setEnabled(false);
    platform::Application::destroy();
}

}  // namespace
