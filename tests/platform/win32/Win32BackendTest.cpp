// What only the Win32 backend shows: the maximised size and position that the size
// query answers, the tooltip control's balloon and rectangle, the registry and ini
// files of the position store, and texts reaching the system's windows as UTF-16
// from code page 1251 whatever the system's ANSI code page is.
// windows.h comes before the headers that build on it.
// clang-format off
#include <windows.h>
#include <commctrl.h>
// clang-format on

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "platform/Form.h"
#include "platform/Label.h"
#include "platform/Settings.h"
#include "platform/System.h"
#include "platform/ToolTip.h"
#include "platform/win32/Text.h"
#include "platform/win32/WindowDriver.h"
#include "tests/support/GuiDriver.h"

using platform::Control;
using platform::Form;
using platform::win32::windowOf;

namespace {

struct MaximisedHook {
    platform::MessageHook saved;
    platform::Point maxSize{0, 0};
    platform::Point maxPosition{0, 0};

    std::int32_t hook(platform::Message& message, std::intptr_t& result) {
        if (message.kind == platform::msg::getMinMaxInfo) {
            auto* info = static_cast<platform::MinMaxInfo*>(message.payload);
            info->maxSize = maxSize;
            info->maxPosition = maxPosition;
            info->maxTrackSize = maxSize;
        }
        return platform::callHook(saved, message, result);
    }
};

TEST(Win32Form, TheMaximisedSizeAndPositionAreTheSizeQuerysAnswer) {
    Form form(nullptr);
    MaximisedHook hook;
    hook.maxSize = {420, 310};
    hook.maxPosition = {15, 25};
    hook.saved = form.messageHook();
    form.setMessageHook(platform::bindMethod<&MaximisedHook::hook>(&hook));
    form.setBounds(100, 100, 300, 200);
    ASSERT_TRUE(gui::showAndActivate(form));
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

// The tooltip control of this thread that is showing, or null.
HWND shownTip() {
    HWND found = nullptr;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM data) -> BOOL {
            wchar_t name[64] = {};
            GetClassNameW(window, name, 64);
            if (std::wstring(name) == TOOLTIPS_CLASSW && IsWindowVisible(window)) {
                *reinterpret_cast<HWND*>(data) = window;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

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
    tip.setTracking(true);
    tip.setText("tip");
    tip.trackPosition(200, 180);
    tip.trackActivate(true);
    ASSERT_WAIT_UNTIL(shownTip() != nullptr);
    EXPECT_TRUE(tip.showing());
    HWND window = shownTip();
    EXPECT_EQ((GetWindowLongW(window, GWL_STYLE) & TTS_BALLOON) != 0, balloon);
    RECT shown{};
    GetWindowRect(window, &shown);
    if (!balloon) {
        EXPECT_EQ(shown.left, 200);
        EXPECT_EQ(shown.top, 180);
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
                             return std::string(row.param ? "Balloon" : "Rectangle");
                         });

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
    EXPECT_TRUE(platform::userKeyExists("Software\\CycleTimerTests\\"));

    DWORD type = 0;
    DWORD value = 0;
    DWORD size = sizeof value;
    ASSERT_EQ(RegGetValueW(HKEY_CURRENT_USER, L"Software\\CycleTimerTests\\Window", L"Left",
                           RRF_RT_ANY, &type, &value, &size),
              ERROR_SUCCESS);
    EXPECT_EQ(type, static_cast<DWORD>(REG_DWORD));
    EXPECT_EQ(value, 0xFFFFFFFBu);
    EXPECT_EQ(platform::readUserDword(key, "Left"), -5);

    // A value of another type is no DWORD.
    const wchar_t text[] = L"12";
    RegSetKeyValueW(HKEY_CURRENT_USER, L"Software\\CycleTimerTests\\Window", L"Top", REG_SZ, text,
                    sizeof text);
    EXPECT_FALSE(platform::readUserDword(key, "Top").has_value());
}

TEST(Win32IniFile, ValuesAreWrittenAsTheSystemWritesIniFilesAndReadBack) {
    wchar_t folder[MAX_PATH];
    GetTempPathW(MAX_PATH, folder);
    const std::string path =
        platform::win32::cp1251FromWide(folder) + platform::utf8ToCp1251("позиция.ini");
    DeleteFileW((std::wstring(folder) + L"позиция.ini").c_str());
    EXPECT_EQ(platform::iniReadInteger(path, "Form", "Left", 77), 77) << "no file: the default";
    ASSERT_TRUE(platform::iniWriteString(path, "Form", "Left", "120"));
    ASSERT_TRUE(platform::iniWriteString(path, "Form", "Top", "$1F"));
    EXPECT_EQ(platform::iniReadInteger(path, "Form", "Left", 0), 120);
    EXPECT_EQ(platform::iniReadInteger(path, "Form", "Width", -1), -1) << "no value: the default";

    // The file is there under its Cyrillic name and reads as an ini file.
    wchar_t read[64] = {};
    GetPrivateProfileStringW(L"Form", L"Left", L"", read, 64,
                             (std::wstring(folder) + L"позиция.ini").c_str());
    EXPECT_EQ(std::wstring(read), L"120");
    DeleteFileW((std::wstring(folder) + L"позиция.ini").c_str());
}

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

}  // namespace
