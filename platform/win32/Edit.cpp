// The single-line text field on the system's EDIT control. Its change notification
// is EN_CHANGE, one for each change the user makes. A set by the program is not
// reported from here, whatever the control reports for WM_SETTEXT (Windows sends
// EN_CHANGE also for an unchanged text, other versions may not): the common body
// notifies exactly once. The user's limit is EM_LIMITTEXT, which never cuts a text
// the program sets; a keystroke the limit refuses is no change. Tab into the field
// selects its text, as the dialog manager does; Ctrl+A selects all, which not every
// version of the control does itself. A paste takes the clipboard's first line by
// the layer's one rule, whatever this version of the control would take. The
// alignment is a style given when the control is made: it takes no later change.
#include "platform/win32/Edit.h"

#include <algorithm>
#include <string_view>

#include "platform/Edit.h"
#include "platform/common/ControlEvents.h"
#include "platform/common/PastedText.h"
#include "platform/win32/Text.h"

namespace platform::win32 {

namespace {

// The alignment is a style the control reads only when it is created.
DWORD alignmentStyle(std::uint8_t alignment) {
    switch (alignment) {
        case 1:
            return ES_RIGHT;
        case 2:
            return ES_CENTER;
        default:
            return ES_LEFT;
    }
}

}  // namespace

Win32EditDriver::Win32EditDriver(Control& control, bool readOnly, std::uint8_t alignment)
    : WindowDriver(control) {
    focusable_ = true;
    create(L"EDIT", ES_AUTOHSCROLL | alignmentStyle(alignment) | (readOnly ? ES_READONLY : 0), 0,
           true);
}

void Win32EditDriver::command(WORD code) {
    if (code == EN_MAXTEXT) {
        textAtLimit_ = windowText(hwnd());
        limitReached_ = true;
        return;
    }
    if (code != EN_CHANGE || settingText_) return;
    // An insertion the limit cut to nothing changed nothing, though some versions
    // of the control report it as a change.
    if (limitReached_ && windowText(hwnd()) == textAtLimit_) return;
    ControlEvents::textChanged(static_cast<Edit&>(owner));
}

void Win32EditDriver::focus(FocusReason reason) {
    SetFocus(hwnd());
    if (reason != FocusReason::other) SendMessageW(hwnd(), EM_SETSEL, 0, -1);
}

std::string Win32EditDriver::text() const { return cp1251FromWide(windowText(hwnd())); }

void Win32EditDriver::setText(std::string_view text) {
    settingText_ = true;
    SetWindowTextW(hwnd(), wideFromCp1251(text).c_str());
    settingText_ = false;
    SendMessageW(hwnd(), EM_SETSEL, 0, 0);
}

std::int32_t Win32EditDriver::textLength() const {
    return static_cast<std::int32_t>(GetWindowTextLengthW(hwnd()));
}

TextSelection Win32EditDriver::selection() const {
    DWORD start = 0;
    DWORD end = 0;
    SendMessageW(hwnd(), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
    return TextSelection{static_cast<std::int32_t>(start),
                         static_cast<std::int32_t>(end) - static_cast<std::int32_t>(start)};
}

void Win32EditDriver::setCaret(std::int32_t position) {
    SendMessageW(hwnd(), EM_SETSEL, static_cast<WPARAM>(position), position);
}

void Win32EditDriver::setSelection(std::int32_t start, std::int32_t length) {
    SendMessageW(hwnd(), EM_SETSEL, static_cast<WPARAM>(start), start + length);
}

void Win32EditDriver::setMaxLength(std::int32_t length) {
    SendMessageW(hwnd(), EM_SETLIMITTEXT, static_cast<WPARAM>(length), 0);
}

void Win32EditDriver::setPassword(bool password) {
    SendMessageW(hwnd(), EM_SETPASSWORDCHAR, password ? L'*' : 0, 0);
    repaint();
}

LRESULT Win32EditDriver::message(UINT kind, WPARAM wParam, LPARAM lParam) {
    // The limit's report holds for the action the control is handling now.
    if (depth_ == 0) limitReached_ = false;
    const WeakControl alive = owner.weak();
    ++depth_;
    LRESULT result = 0;
    // Ctrl+V, Shift+Insert and the context menu's paste all come here.
    if (kind == WM_PASTE && ready() && !ownerDestroying())
        paste();
    else
        result = WindowDriver::message(kind, wParam, lParam);
    if (alive) --depth_;
    return result;
}

void Win32EditDriver::keyDelivered(const std::int32_t& key, std::uint32_t shift) {
    if (key == 'A' && (shift & (keyShift | keyControl | keyAlt)) == keyControl)
        SendMessageW(hwnd(), EM_SETSEL, 0, -1);
}

// The clipboard's first line replaces the selection, within the limit, as one step
// the user can undo.
void Win32EditDriver::paste() {
    if ((GetWindowLongW(hwnd(), GWL_STYLE) & ES_READONLY) != 0) return;
    if (!OpenClipboard(hwnd())) return;
    std::wstring text;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* locked = static_cast<const wchar_t*>(GlobalLock(data))) {
            // The clipboard's text ends at its NUL or at the end of its memory.
            const std::size_t capacity = GlobalSize(data) / sizeof(wchar_t);
            text.assign(locked, std::find(locked, locked + capacity, L'\0'));
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    const std::wstring line(singleLinePaste(std::wstring_view(text)));
    SendMessageW(hwnd(), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(line.c_str()));
}

}  // namespace platform::win32
