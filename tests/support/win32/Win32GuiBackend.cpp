// The GUI test driver's primitives on Win32: keys and mouse messages posted to the control's
// window as the system would queue them (with the modifier keys held in the thread's
// keyboard state, so TranslateMessage types the right character and GetKeyState
// answers as for a real key), the message queue pumped for waiting, the window's
// own pixels, and the system's dialogs (the common save dialog, message boxes)
// found among the thread's windows of the dialog class and answered through their
// controls.
// windows.h comes before the headers that build on it.
// clang-format off
#include <windows.h>
#include <commdlg.h>
#include <oleacc.h>
// clang-format on

#include <algorithm>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "platform/System.h"
#include "platform/win32/Icon.h"
#include "platform/win32/Text.h"
#include "platform/win32/WindowDriver.h"
#include "tests/support/GuiBackend.h"

namespace gui {

namespace {

using platform::win32::windowOf;
using platform::win32::windowText;

// Control identifiers of the common dialogs (dlgs.h) and of the message box's text.
constexpr int fileNameCombo = 0x047C;
constexpr int fileNameEdit = 0x0480;
constexpr int messageBoxText = 0xFFFF;

// Holds the modifier keys of `shift` in the thread's keyboard state while it lives.
class HeldKeys {
public:
    // The saved state is what the destructor puts back. The new state replaces the modifiers
    // rather than adding to them, so a key missing from `shift` counts as up even if it was down
    // before. An instance has to outlive the pumping of the posted message, because the state is
    // read at delivery and not at posting.
    explicit HeldKeys(std::uint32_t shift) {
        GetKeyboardState(saved_);
        BYTE state[256];
        std::copy(std::begin(saved_), std::end(saved_), std::begin(state));
        // Writes both the general code and the left-hand one, as a handler may ask for either.
        // 0x80 is the "down" bit; writing 0 also clears the toggle bit.
        const auto hold = [&state](bool down, int key, int left) {
            const BYTE value = down ? 0x80 : 0;
            state[key] = value;
            state[left] = value;
        };
        hold((shift & platform::keyShift) != 0, VK_SHIFT, VK_LSHIFT);
        hold((shift & platform::keyControl) != 0, VK_CONTROL, VK_LCONTROL);
        hold((shift & platform::keyAlt) != 0, VK_MENU, VK_LMENU);
        // Num Lock is on, as the keypad's digit keys (VK_NUMPAD0 ...) need.
        state[VK_NUMLOCK] |= 0x01;
        SetKeyboardState(state);
    }
    ~HeldKeys() { SetKeyboardState(saved_); }
    HeldKeys(const HeldKeys&) = delete;
    HeldKeys& operator=(const HeldKeys&) = delete;

private:
    BYTE saved_[256];
};

// These keys share their scan codes with keys of the numeric pad, and only the extended bit in the
// message data tells the two apart.
bool extendedKey(std::int32_t key) {
    switch (key) {
        case VK_LEFT:
        case VK_RIGHT:
        case VK_UP:
        case VK_DOWN:
        case VK_INSERT:
        case VK_DELETE:
        case VK_HOME:
        case VK_END:
        case VK_PRIOR:
        case VK_NEXT:
        case VK_DIVIDE:
            return true;
        default:
            return false;
    }
}

// Builds the lParam of a key message: repeat count 1 in the low word, the scan code in bits 16 to
// 23, the extended flag in bit 24, and for a release the "was down" and "going up" bits. VK_LEFT
// with scan code 0x4B gives 0x014B0001 pressed and 0xC14B0001 released.
LPARAM keyData(std::int32_t key, bool release) {
    const UINT scan = MapVirtualKeyW(static_cast<UINT>(key), MAPVK_VK_TO_VSC);
    std::uint32_t data = 1 | ((scan & 0xFF) << 16);
    if (extendedKey(key)) data |= 1u << 24;
    if (release) data |= (1u << 30) | (1u << 31);
    return static_cast<LPARAM>(data);
}

void postKey(platform::Control& control, std::int32_t key, std::uint32_t shift, bool release) {
    const bool alt = (shift & platform::keyAlt) != 0;
    // With Alt held the system uses the WM_SYSKEY messages, from which TranslateMessage makes
    // WM_SYSCHAR, the one menu mnemonics answer to.
    const UINT kind = release ? (alt ? WM_SYSKEYUP : WM_KEYUP) : (alt ? WM_SYSKEYDOWN : WM_KEYDOWN);
    PostMessageW(windowOf(control), kind, static_cast<WPARAM>(key), keyData(key, release));
}

// There is no MK_ flag for Alt: a mouse handler learns of it through GetKeyState, which HeldKeys
// answers.
WPARAM mouseKeys(std::uint32_t shift) {
    WPARAM keys = 0;
    if ((shift & platform::keyShift) != 0) keys |= MK_SHIFT;
    if ((shift & platform::keyControl) != 0) keys |= MK_CONTROL;
    return keys;
}

// The buttons the driver holds down just now.
WPARAM heldButtons = 0;

WPARAM buttonBit(std::uint8_t button) {
    switch (button) {
        case platform::buttonRight:
            return MK_RBUTTON;
        case platform::buttonMiddle:
            return MK_MBUTTON;
        default:
            return MK_LBUTTON;
    }
}

// `what` indexes the tables unchecked, so it must be 0, 1 or 2. Unlisted buttons count as the left
// one, as in buttonBit.
UINT buttonMessage(std::uint8_t button, int what) {  // 0 down, 1 up, 2 double click
    static constexpr UINT left[] = {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK};
    static constexpr UINT right[] = {WM_RBUTTONDOWN, WM_RBUTTONUP, WM_RBUTTONDBLCLK};
    static constexpr UINT middle[] = {WM_MBUTTONDOWN, WM_MBUTTONUP, WM_MBUTTONDBLCLK};
    switch (button) {
        case platform::buttonRight:
            return right[what];
        case platform::buttonMiddle:
            return middle[what];
        default:
            return left[what];
    }
}

// Going through short keeps negative coordinates, as a drag outside the window gives: (-1, 5)
// packs to 0x0005FFFF, and the receiver reads the low word back as -1.
LPARAM pointData(platform::Point at) {
    return MAKELPARAM(static_cast<WORD>(static_cast<short>(at.x)),
                      static_cast<WORD>(static_cast<short>(at.y)));
}

// The pointer goes where the user's would be, so that the system's own idea of the
// window under it agrees with the messages. With `ownMove`, the caller posts the
// move itself: the one the system queues for the new place would be a second.
void placePointer(platform::Control& control, platform::Point at, bool ownMove = false) {
    POINT screen{at.x, at.y};
    ClientToScreen(windowOf(control), &screen);
    const auto arrived = [&screen] {
        POINT now{};
        GetCursorPos(&now);
        return now.x == screen.x && now.y == screen.y;
    };
    // A pointer already in place is left alone, so no system move arises at all.
    if (arrived()) return;
    // Takes waiting moves for any window of the thread out of the queue. Without `ownMove` the
    // condition fails at once and the system's move is delivered normally.
    const auto dropSystemMoves = [ownMove] {
        MSG move;
        while (ownMove && PeekMessageW(&move, nullptr, WM_MOUSEMOVE, WM_MOUSEMOVE, PM_REMOVE)) {
        }
    };
    // The display reports an earlier move of the pointer late at times, which puts
    // it back where it was: then it is placed again.
    for (int attempt = 0; attempt < 3; ++attempt) {
        // Each attempt waits up to a second for the pointer to arrive, then pumps once more and
        // checks again, since that pump may bring the late report that moves it back. After the
        // third attempt the function returns without reporting a failure.
        SetCursorPos(screen.x, screen.y);
        dropSystemMoves();  // before the pump below could deliver it
        pumpUntil(
            [&] {
                dropSystemMoves();
                return arrived();
            },
            1000);
        dropSystemMoves();
        pumpEvents();
        dropSystemMoves();
        if (arrived()) return;
    }
}

// A system move loop started by a button the driver holds (dragging by the title
// bar, or a window asking for it) waits for the button to come up, and the test
// cannot call mouseUp before the press returns: the driver lets go inside the loop.
LRESULT CALLBACK letGoInMoveLoop(int code, WPARAM wParam, LPARAM lParam) {
    // The cast reads nothing yet. `sent` may be dereferenced only once `code` is known to be
    // HC_ACTION, so that test has to stay first in the condition.
    const auto* sent = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && sent->message == WM_ENTERSIZEMOVE && (heldButtons & MK_LBUTTON) != 0) {
        // Clearing the bit first makes the posted message carry the state after the release, and
        // keeps a second WM_ENTERSIZEMOVE from posting another one.
        heldButtons &= ~static_cast<WPARAM>(MK_LBUTTON);
        POINT at{};
        GetCursorPos(&at);
        ScreenToClient(sent->hwnd, &at);
        // Posted and not sent, because the move loop takes its messages from the queue and ends
        // when it finds the button up there. The position is the pointer's current one in the
        // window's client coordinates.
        PostMessageW(sent->hwnd, WM_LBUTTONUP, heldButtons, pointData({at.x, at.y}));
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// Common path of press, release and double click. It does not move the system's pointer, so code
// that calls GetCursorPos sees the place where the pointer was left earlier.
void postButton(platform::Control& control, platform::Point at, std::uint8_t button,
                std::uint32_t shift, int what) {
    const HeldKeys held(shift);
    // Updated before posting, because a button message reports the state after the change: a left
    // press with Shift carries MK_LBUTTON and MK_SHIFT (0x0005), and the release that follows
    // carries MK_SHIFT alone (0x0004).
    if (what == 1)
        heldButtons &= ~buttonBit(button);
    else
        heldButtons |= buttonBit(button);
    PostMessageW(windowOf(control), buttonMessage(button, what), heldButtons | mouseKeys(shift),
                 pointData(at));
    // A press may enter the system's move loop inside the pump below, which then does not return
    // until that loop ends. The hook therefore has to be in place before pumping; a release needs
    // none.
    HHOOK hook = what == 1 ? nullptr
                           : SetWindowsHookExW(WH_CALLWNDPROC, &letGoInMoveLoop, nullptr,
                                               GetCurrentThreadId());
    pumpEvents();
    if (hook != nullptr) UnhookWindowsHookEx(hook);
}

// Actions run from the message loop: a message-only window of its own, so that the
// loop of a modal dialog runs them too.
std::deque<std::function<void()>>& laterActions() {
    // First in, first out, and without a lock: queueing and running both belong to the GUI thread.
    static std::deque<std::function<void()>> actions;
    return actions;
}

LRESULT CALLBACK laterProcedure(HWND window, UINT kind, WPARAM wParam, LPARAM lParam) {
    if (kind == WM_APP) {
        if (!laterActions().empty()) {
            // The action leaves the queue before it runs. It may open a modal dialog whose loop
            // delivers the next WM_APP here, and an entry still at the front would then be run a
            // second time.
            std::function<void()> action = std::move(laterActions().front());
            laterActions().pop_front();
            action();
        }
        return 0;
    }
    return DefWindowProcW(window, kind, wParam, lParam);
}

HWND laterWindow() {
    // Created on first use and owned by the thread that makes that first call. Its messages are
    // delivered only by that thread's loops, so the call has to come from the GUI thread.
    static HWND window = [] {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = laterProcedure;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"CycleTimerTestLater";
        RegisterClassW(&windowClass);
        return CreateWindowExW(0, L"CycleTimerTestLater", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                               GetModuleHandleW(nullptr), nullptr);
    }();
    return window;
}

bool isDialogClass(HWND window) {
    // GetClassNameW cuts longer names to 15 characters, which cannot turn one into the
    // six-character dialog class name compared below.
    wchar_t name[16] = {};
    GetClassNameW(window, name, 16);
    return std::wstring(name) == L"#32770";
}

// A message box has neither control, so one of them is enough to tell the two kinds of dialog
// apart. Either may be the name field, depending on the dialog's layout.
bool isSaveDialog(HWND window) {
    return GetDlgItem(window, fileNameCombo) != nullptr ||
           GetDlgItem(window, fileNameEdit) != nullptr;
}

// The dialog the user would answer now: the enabled, visible one of this thread's
// dialogs (a box over a dialog disables the dialog).
HWND frontDialog() {
    // When the overwrite question stands over the save dialog, the save dialog is disabled and
    // passed over, so the question is found. The result stays null when no dialog can be answered.
    HWND found = nullptr;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM data) -> BOOL {
            if (isDialogClass(window) && IsWindowVisible(window) && IsWindowEnabled(window)) {
                *reinterpret_cast<HWND*>(data) = window;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

void pressDialogButton(HWND dialog, int id) {
    // Posted so that the caller gets control back first. The command may open another modal box,
    // as OK does for an existing file, and a sent message would not return until that box was
    // answered.
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

std::string utf8FromWide(const std::wstring& wide) {
    if (wide.empty()) return std::string();
    // The first call only measures, the second one converts. The length is passed explicitly, so
    // no terminator is counted and embedded nulls survive. A failed measurement gives 0 and so an
    // empty string.
    const int size = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(std::max(size, 0)), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(), size,
                        nullptr, nullptr);
    return utf8;
}

std::wstring wideFromUtf8(std::string_view utf8) {
    if (utf8.empty()) return std::wstring();
    const int size =
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(std::max(size, 0)), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), size);
    return wide;
}

// Line breaks as "\n".
std::wstring withoutCarriageReturns(std::wstring text) {
    // Searching from the start each time also handles repeated returns: "a\r\r\nb" becomes
    // "a\r\nb" and then "a\nb". A return without a line feed after it stays.
    for (auto at = text.find(L"\r\n"); at != std::wstring::npos; at = text.find(L"\r\n"))
        text.erase(at, 1);
    return text;
}

// The top-level window around the form. Owners are top-level windows, so the ownedBy checks have
// to compare with this and not with the form's own handle.
HWND rootOf(const platform::Control& form) { return GetAncestor(windowOf(form), GA_ROOT); }

constexpr int fileTypeCombo = 0x0470;

class Win32SaveDialogView : public SaveDialogView {
public:
    explicit Win32SaveDialogView(HWND dialog) : dialog_(dialog) {}
    std::string title() const override { return utf8FromWide(windowText(dialog_)); }
    // The size counts characters, not bytes. The zeroed buffer makes the result empty if the
    // dialog does not answer.
    std::string folder() const override {
        wchar_t path[MAX_PATH * 4] = {};
        SendMessageW(dialog_, CDM_GETFOLDERPATH, MAX_PATH * 4, reinterpret_cast<LPARAM>(path));
        return utf8FromWide(path);
    }
    std::string fileName() const override { return utf8FromWide(windowText(nameField())); }
    int filterCount() const override {
        return static_cast<int>(SendDlgItemMessageW(dialog_, fileTypeCombo, CB_GETCOUNT, 0, 0));
    }
    // Counted from 0; CB_ERR, which is -1, comes through unchanged when no entry is selected.
    int selectedFilter() const override {
        return static_cast<int>(SendDlgItemMessageW(dialog_, fileTypeCombo, CB_GETCURSEL, 0, 0));
    }
    void selectFilter(int index) override {
        HWND combo = GetDlgItem(dialog_, fileTypeCombo);
        // CB_SETCURSEL changes the combo without notifying its parent. Without the two
        // notifications below the list would show the new entry while the dialog kept working with
        // the old filter.
        SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
        // As the list notifies when the user picks an entry with the mouse.
        for (const int notification : {CBN_SELCHANGE, CBN_SELENDOK})
            SendMessageW(dialog_, WM_COMMAND, MAKEWPARAM(fileTypeCombo, notification),
                         reinterpret_cast<LPARAM>(combo));
    }
    // Null when the window carries no such property.
    const void* identity() const override { return GetPropW(dialog_, L"CycleTimerSaveDialog"); }
    bool visible() const override { return IsWindowVisible(dialog_) != FALSE; }
    bool ownedBy(const platform::Control& form) const override {
        return GetWindow(dialog_, GW_OWNER) == rootOf(form);
    }
    // Replaces the whole name instead of adding to it. The text is UTF-8, unlike the CP1251 text
    // that pasteText and setClipboardText take.
    void typeFileName(std::string_view name) override {
        SetWindowTextW(nameField(), wideFromUtf8(name).c_str());
    }
    void confirm() override { pressDialogButton(dialog_, IDOK); }
    void cancel() override { pressDialogButton(dialog_, IDCANCEL); }
    void pressEscape() override {
        HWND focused = GetFocus();
        // The focus may be in another window or nowhere. The key has to go to a child of this
        // dialog for the dialog's own keyboard handling to turn Escape into a cancel.
        HWND target = focused != nullptr && IsChild(dialog_, focused) ? focused : nameField();
        PostMessageW(target, WM_KEYDOWN, VK_ESCAPE, keyData(VK_ESCAPE, false));
        PostMessageW(target, WM_KEYUP, VK_ESCAPE, keyData(VK_ESCAPE, true));
    }

private:
    HWND nameField() const {
        HWND field = GetDlgItem(dialog_, fileNameCombo);
        return field != nullptr ? field : GetDlgItem(dialog_, fileNameEdit);
    }
    HWND dialog_;
};

class Win32MessageBoxView : public MessageBoxView {
public:
    explicit Win32MessageBoxView(HWND box) : box_(box) {}
    std::string title() const override { return utf8FromWide(windowText(box_)); }
    std::string text() const override {
        HWND text = GetDlgItem(box_, messageBoxText);
        return utf8FromWide(withoutCarriageReturns(text != nullptr ? windowText(text) : L""));
    }
    int buttonCount() const override {
        int count = 0;
        // Only these four kinds are counted; a box with other buttons, such as Retry, reports
        // fewer than it shows.
        for (const Button button : {Button::ok, Button::yes, Button::no, Button::cancel})
            if (hasButton(button)) ++count;
        return count;
    }
    bool hasButton(Button button) const override {
        HWND item = GetDlgItem(box_, idOf(button));
        return item != nullptr && IsWindowVisible(item);
    }
    bool visible() const override { return IsWindowVisible(box_) != FALSE; }
    bool ownedBy(const platform::Control* form) const override {
        // Without a form the answer is true only for a box that has no owner.
        return GetWindow(box_, GW_OWNER) == (form != nullptr ? rootOf(*form) : nullptr);
    }
    void press(Button button) override { pressDialogButton(box_, idOf(button)); }

private:
    static int idOf(Button button) {
        switch (button) {
            case Button::yes:
                return IDYES;
            case Button::no:
                return IDNO;
            case Button::cancel:
                return IDCANCEL;
            default:
                return IDOK;
        }
    }
    HWND box_;
};

// A thread timer: the message loops of the system's dialogs run it too.
class Win32Ticker : public Ticker {
public:
    Win32Ticker(int intervalMs, std::function<void()> action) : action_(std::move(action)) {
        // Without a window SetTimer ignores the id passed in and returns a new one. The callback
        // receives nothing but that id, so the map is its way back to the object. No tick can come
        // before the entry is made, since ticks are delivered by a message loop.
        id_ = SetTimer(nullptr, 0, static_cast<UINT>(intervalMs), &tick);
        tickers()[id_] = this;
    }
    ~Win32Ticker() override {
        // KillTimer leaves a WM_TIMER that is already queued. Once the entry is erased, tick finds
        // nothing for that id and never touches the destroyed object.
        KillTimer(nullptr, id_);
        tickers().erase(id_);
    }
    Win32Ticker(const Win32Ticker&) = delete;
    Win32Ticker& operator=(const Win32Ticker&) = delete;

private:
    static std::map<UINT_PTR, Win32Ticker*>& tickers() {
        static std::map<UINT_PTR, Win32Ticker*> all;
        return all;
    }
    static void CALLBACK tick(HWND, UINT, UINT_PTR id, DWORD) {
        const auto found = tickers().find(id);
        // The function lives inside the ticker, so an action must not destroy its own ticker while
        // it runs.
        if (found != tickers().end()) found->second->action_();
    }
    std::function<void()> action_;
    UINT_PTR id_ = 0;
};

class Win32ModalDialog : public ModalDialog {
public:
    explicit Win32ModalDialog(HWND dialog) : dialog_(dialog) {}
    Kind kind() const override {
        // Every dialog without a file name field counts as a message box. Callers go by this
        // before asking for a view, as saveDialog() and messageBox() do not check the kind
        // themselves.
        return isSaveDialog(dialog_) ? Kind::saveDialog : Kind::messageBox;
    }
    bool open() const override { return IsWindow(dialog_) != FALSE; }
    std::unique_ptr<SaveDialogView> saveDialog() override {
        return std::make_unique<Win32SaveDialogView>(dialog_);
    }
    std::unique_ptr<MessageBoxView> messageBox() override {
        return std::make_unique<Win32MessageBoxView>(dialog_);
    }
    // Sent, unlike the button presses, so the command has been handled on return. The window may
    // still exist until its own loop runs again, which open() tells.
    void dismiss() override { SendMessageW(dialog_, WM_COMMAND, IDCANCEL, 0); }

private:
    HWND dialog_;
};

// Keys and the mouse as messages posted to the control's window, pumped at once as
// the system's own queue would deliver them.
class Win32GuiBackend : public GuiBackend {
public:
    void keyDown(platform::Control& control, std::int32_t virtualKey,
                 std::uint32_t shift) override {
        // Has to live across pumpEvents: TranslateMessage makes the character there, and without
        // the held Shift the A key would type "a".
        const HeldKeys held(shift);
        postKey(control, virtualKey, shift, false);
        pumpEvents();
    }

    void keyUp(platform::Control& control, std::int32_t virtualKey, std::uint32_t shift) override {
        const HeldKeys held(shift);
        postKey(control, virtualKey, shift, true);
        pumpEvents();
    }

    // The clipboard is not touched. TRUE lets the edit undo the change. The converted text is a
    // temporary that lives until SendMessageW returns, so this message could not be posted
    // instead.
    void pasteText(platform::Control& control, std::string_view text) override {
        // Where the selection is, within the field's limit, as the system's paste does.
        SendMessageW(windowOf(control), EM_REPLACESEL, TRUE,
                     reinterpret_cast<LPARAM>(platform::win32::wideFromCp1251(text).c_str()));
        pumpEvents();
    }

    void setClipboardText(std::string_view text) override {
        const std::wstring wide = platform::win32::wideFromCp1251(text);
        bool opened = false;
        // Opening fails while another window holds the clipboard open, hence the retries for up to
        // two seconds. A real window is passed because EmptyClipboard makes it the owner, and with
        // a null owner SetClipboardData fails.
        pumpUntil([&] { return opened = OpenClipboard(laterWindow()) != FALSE; }, 2000);
        ASSERT_TRUE(opened) << "the clipboard stays busy";
        EmptyClipboard();
        // The clipboard needs movable memory with a terminated string: "ab" takes 3 characters, 6
        // bytes.
        HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (wide.size() + 1) * sizeof(wchar_t));
        if (memory != nullptr) {
            auto* copy = static_cast<wchar_t*>(GlobalLock(memory));
            std::copy(wide.begin(), wide.end(), copy);
            copy[wide.size()] = 0;
            GlobalUnlock(memory);
            // On success the memory belongs to the system and must not be freed here; only a
            // refused block is still ours.
            if (SetClipboardData(CF_UNICODETEXT, memory) == nullptr) GlobalFree(memory);
        }
        CloseClipboard();
    }

    void mouseDown(platform::Control& control, platform::Point at, std::uint8_t button,
                   std::uint32_t shift) override {
        postButton(control, at, button, shift, 0);
    }

    void mouseUp(platform::Control& control, platform::Point at, std::uint8_t button,
                 std::uint32_t shift) override {
        postButton(control, at, button, shift, 1);
    }

    void moveMouse(platform::Control& control, platform::Point at, std::uint32_t keys) override {
        placePointer(control, at, true);
        const HeldKeys held(keys);
        // The buttons come from `keys` alone, not from heldButtons, so a test that drags has to
        // pass the button flag with each move.
        const WPARAM buttons = ((keys & platform::keyLeftButton) != 0 ? MK_LBUTTON : 0) |
                               ((keys & platform::keyRightButton) != 0 ? MK_RBUTTON : 0) |
                               ((keys & platform::keyMiddleButton) != 0 ? MK_MBUTTON : 0);
        PostMessageW(windowOf(control), WM_MOUSEMOVE, buttons | mouseKeys(keys), pointData(at));
        pumpEvents();
    }

    void turnWheel(platform::Control& control, platform::Point at, std::int32_t delta,
                   std::uint32_t shift) override {
        placePointer(control, at);
        const HeldKeys held(shift);
        // WM_MOUSEWHEEL carries screen coordinates, while the other mouse messages here carry
        // client ones.
        POINT screen{at.x, at.y};
        ClientToScreen(windowOf(control), &screen);
        // Keys and held buttons go in the low word, the signed delta in the high one: -120 is
        // stored as 0xFF88.
        PostMessageW(windowOf(control), WM_MOUSEWHEEL,
                     MAKEWPARAM(static_cast<WORD>(heldButtons | mouseKeys(shift)),
                                static_cast<WORD>(static_cast<short>(delta))),
                     MAKELPARAM(static_cast<WORD>(static_cast<short>(screen.x)),
                                static_cast<WORD>(static_cast<short>(screen.y))));
        pumpEvents();
    }

    void resizeByUser(platform::Form& form, platform::Size outer) override {
        // `outer` includes the frame and title bar. The zero position is ignored because of
        // SWP_NOMOVE.
        SetWindowPos(windowOf(form), nullptr, 0, 0, outer.width, outer.height,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        pumpEvents();
    }

    bool closeByUser(platform::Form& form) override {
        HWND window = windowOf(form);
        // Returns only when the close has been handled. If the form asks a question first, that
        // box runs its loop inside this call, so its answer has to be arranged beforehand, for
        // instance with runLater.
        SendMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);
        pumpEvents();
        // True for a window that was hidden as well as for one destroyed, since an invalid handle
        // is not visible either.
        return IsWindowVisible(window) == FALSE;
    }

    void pumpEvents() override {
        MSG message;
        // Runs until the queue is empty, including messages that the handlers post meanwhile.
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT) {
                // PeekMessageW has already removed WM_QUIT, so it is posted again for the outer
                // loop that has to end. Returning at once is needed, as this loop would otherwise
                // pick it up again forever.
                PostQuitMessage(static_cast<int>(message.wParam));
                return;
            }
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }

    void runLater(std::function<void()> action) override {
        // One WM_APP for each action keeps messages and queue in step. The action runs at the next
        // pump or in a dialog's loop, not inside this call.
        laterActions().push_back(std::move(action));
        PostMessageW(laterWindow(), WM_APP, 0, 0);
    }

    std::string shownText(const platform::Control& control) override {
        return platform::win32::cp1251FromWide(windowText(windowOf(control)));
    }

    std::uint32_t pixel(const platform::Control& control, platform::Point at) override {
        HWND window = windowOf(control);
        // Paints what is already marked as out of date and nothing more, so the pixels read are
        // current without forcing a full repaint.
        RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        // What the window shows: its device context reads the window's own surface. A
        // control counts from its window's corner, a form from its client area.
        const bool form = control.isForm();
        HDC dc = form ? GetDC(window) : GetWindowDC(window);
        COLORREF color = GetPixel(dc, at.x, at.y);
        ReleaseDC(window, dc);
        if (color == CLR_INVALID) {
            // Not on the screen: what the window draws when asked to print itself.
            RECT area{};
            GetWindowRect(window, &area);
            const int width = std::max<LONG>(area.right - area.left, 1);
            const int height = std::max<LONG>(area.bottom - area.top, 1);
            HDC screen = GetDC(nullptr);
            HDC memory = CreateCompatibleDC(screen);
            HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
            HGDIOBJ old = SelectObject(memory, bitmap);
            PrintWindow(window, memory, form ? PW_CLIENTONLY : 0);
            color = GetPixel(memory, at.x, at.y);
            // The bitmap has to leave the device context before it can be deleted.
            SelectObject(memory, old);
            DeleteObject(bitmap);
            DeleteDC(memory);
            ReleaseDC(nullptr, screen);
        }
        // The colour is 0x00BBGGRR, so pure red is 0x0000FF. A point outside the window gives
        // CLR_INVALID from the second reading too and comes out as 0xFFFFFF.
        return static_cast<std::uint32_t>(color) & 0x00FFFFFFu;
    }

    Picture picture(const platform::Control& control) override {
        HWND window = windowOf(control);
        RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        const bool form = control.isForm();
        RECT area{};
        if (form)
            GetClientRect(window, &area);
        else
            GetWindowRect(window, &area);
        Picture result;
        result.width = std::max<LONG>(area.right - area.left, 0);
        result.height = std::max<LONG>(area.bottom - area.top, 0);
        // A window without area gives an empty picture; no bitmap section can be made for it.
        if (result.width == 0 || result.height == 0) return result;
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = result.width;
        info.bmiHeader.biHeight = -result.height;  // top row first
        info.bmiHeader.biPlanes = 1;
        // At 32 bits a row needs no padding, which lets the copy loop treat the pixels as one flat
        // array.
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        HDC source = form ? GetDC(window) : GetWindowDC(window);
        HDC memory = CreateCompatibleDC(source);
        HBITMAP bitmap = CreateDIBSection(source, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        HGDIOBJ old = SelectObject(memory, bitmap);
        if (IsWindowVisible(window))
            BitBlt(memory, 0, 0, result.width, result.height, source, 0, 0, SRCCOPY);
        else
            // Not on the screen (its form is not shown): what the window draws when
            // asked to print itself.
            PrintWindow(window, memory, form ? PW_CLIENTONLY : 0);
        // GDI may still hold drawing calls in a batch. They have to be finished before the
        // bitmap's memory is read directly.
        GdiFlush();
        const auto* pixels = static_cast<const std::uint32_t*>(bits);
        result.pixels.reserve(static_cast<std::size_t>(result.width) *
                              static_cast<std::size_t>(result.height));
        for (std::size_t i = 0;
             i < static_cast<std::size_t>(result.width) * static_cast<std::size_t>(result.height);
             ++i) {
            const std::uint32_t rgb = pixels[i];  // 0x00RRGGBB
            // Swaps red and blue to give the same order as pixel(): 0x00FF8000 becomes 0x000080FF.
            result.pixels.push_back(((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16));
        }
        // Only now may the bitmap go, since `bits` points into its memory.
        SelectObject(memory, old);
        DeleteObject(bitmap);
        DeleteDC(memory);
        ReleaseDC(window, source);
        return result;
    }

    platform::IconHandle testIcon() override {
        static const platform::IconHandle icon = [] {
            // LoadIconW returns a shared icon that must not be destroyed; the copy is one that can
            // be owned. It is made and registered once, and later calls return the same handle.
            HICON made = CopyIcon(LoadIconW(nullptr, MAKEINTRESOURCEW(32512)));
            return platform::win32::registerIcon(made, made);
        }();
        return icon;
    }

    ScreenReaderView screenReaderView(const platform::Control& control) override {
        // The identifier is written here: MinGW's import libraries do not carry it.
        static const GUID accessibleInterface = {
            0x618736e0, 0x3c3d, 0x11cf, {0x81, 0x0c, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};
        // If the window offers no accessible object, the view goes back with its default values.
        ScreenReaderView view;
        IAccessible* object = nullptr;
        if (FAILED(AccessibleObjectFromWindow(windowOf(control), OBJID_CLIENT, accessibleInterface,
                                              reinterpret_cast<void**>(&object))))
            return view;
        VARIANT self;
        VariantInit(&self);
        self.vt = VT_I4;
        self.lVal = CHILDID_SELF;
        const auto read = [](HRESULT result, BSTR text) {
            std::string utf8;
            // S_FALSE is a success code that means there is no such text, so only S_OK counts.
            if (result == S_OK && text != nullptr) {
                const int length = static_cast<int>(SysStringLen(text));
                // Three bytes for each UTF-16 unit always suffice: a single unit needs at most
                // three, and a surrogate pair needs four for its two. The second resize cuts the
                // string to the length written.
                utf8.resize(static_cast<std::size_t>(length) * 3);
                utf8.resize(static_cast<std::size_t>(
                    WideCharToMultiByte(CP_UTF8, 0, text, length, utf8.data(),
                                        static_cast<int>(utf8.size()), nullptr, nullptr)));
            }
            SysFreeString(text);
            return utf8;
        };
        BSTR text = nullptr;
        HRESULT result = object->get_accName(self, &text);
        view.name = read(result, text);
        // `read` has freed the old string. A call that fails without setting the pointer would
        // otherwise have it freed twice.
        text = nullptr;
        result = object->get_accDescription(self, &text);
        view.description = read(result, text);
        VARIANT role;
        VariantInit(&role);
        // A role may also come as a string, so the type is checked before lVal is read.
        view.group = object->get_accRole(self, &role) == S_OK && role.vt == VT_I4 &&
                     role.lVal == ROLE_SYSTEM_GROUPING;
        VARIANT state;
        VariantInit(&state);
        view.readOnly = object->get_accState(self, &state) == S_OK && state.vt == VT_I4 &&
                        (state.lVal & STATE_SYSTEM_READONLY) != 0;
        object->Release();
        return view;
    }

    void typeCharacter(platform::Control& control, char character) override {
        // The low byte is the key and the high byte the modifiers the current layout needs: "A" on
        // a US layout gives 0x0141, Shift with key 0x41. The unsigned cast keeps characters from
        // 0x80 up from being sign-extended.
        const SHORT key = VkKeyScanW(static_cast<wchar_t>(static_cast<unsigned char>(character)));
        ASSERT_NE(key, -1) << "no key types '" << character << "'";
        std::uint32_t shift = 0;
        if ((key & 0x100) != 0) shift |= platform::keyShift;
        if ((key & 0x200) != 0) shift |= platform::keyControl;
        if ((key & 0x400) != 0) shift |= platform::keyAlt;
        gui::pressKey(control, key & 0xFF, shift);
    }

    void doubleClickPress(platform::Control& control, platform::Point at,
                          std::uint8_t button) override {
        // Posts the double-click message alone, without the first click. The button counts as held
        // until mouseUp.
        postButton(control, at, button, 0, 2);
    }

    void movePointerAway() override {
        // The last pixel of the primary screen: coordinates start at 0, so a width of 1920 gives
        // 1919.
        const int right = GetSystemMetrics(SM_CXSCREEN) - 1;
        const int bottom = GetSystemMetrics(SM_CYSCREEN) - 1;
        SetCursorPos(right, bottom);
        pumpUntil(
            [&] {
                POINT now{};
                GetCursorPos(&now);
                return now.x == right && now.y == bottom;
            },
            1000);
    }

    void requestActivation(platform::Form& form) override {
        HWND window = windowOf(form);
        // The system may refuse to change the foreground window; SetActiveWindow still activates
        // the form within this thread, which is what isActive looks at.
        SetForegroundWindow(window);
        SetActiveWindow(window);
    }

    bool isActive(platform::Form& form) override { return GetActiveWindow() == windowOf(form); }

    bool isShown(platform::Form& form) override { return IsWindowVisible(windowOf(form)) != FALSE; }

    void finishShowing(platform::Form& form) override {
        // Paints at once if anything is pending, ahead of the messages still queued, which the
        // pump then delivers.
        UpdateWindow(windowOf(form));
        pumpEvents();
    }

    void sendCloseRequest(platform::Form& form) override {
        // Returns before the form has seen the request, so a question it asks does not block the
        // caller as it does in closeByUser.
        PostMessageW(windowOf(form), WM_CLOSE, 0, 0);
    }

    bool isVisible(platform::Form& form) override {
        return IsWindowVisible(windowOf(form)) != FALSE;
    }

    void pumpWhileWaiting() override { pumpEvents(); }

    void idle(int milliseconds) override {
        // Sleeps until a message arrives or the time is up, and delivers nothing itself.
        // MWMO_INPUTAVAILABLE makes it return for input already in the queue that an earlier peek
        // has seen, which would otherwise be slept over.
        MsgWaitForMultipleObjectsEx(0, nullptr, static_cast<DWORD>(milliseconds), QS_ALLINPUT,
                                    MWMO_INPUTAVAILABLE);
    }

    std::unique_ptr<Ticker> startTicker(int intervalMs, std::function<void()> action) override {
        return std::make_unique<Win32Ticker>(intervalMs, std::move(action));
    }

    std::unique_ptr<ModalDialog> frontModal() override {
        HWND dialog = frontDialog();
        if (dialog == nullptr) return nullptr;
        return std::make_unique<Win32ModalDialog>(dialog);
    }

    const BackendTraits& traits() override {
        // The system's own common save dialog and its overwrite question, as Wine
        // draws them: Wine's question does not name the file.
        static const BackendTraits win32{.overwriteQuestionNamesTheFile = false,
                                         .saveDialogRefusesMissingFolder = true,
                                         .saveDialogFixedFolder = {}};
        return win32;
    }
};

}  // namespace

GuiBackend& guiBackend() {
    static Win32GuiBackend backend;
    return backend;
}

}  // namespace gui
