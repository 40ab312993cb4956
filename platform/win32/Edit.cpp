// The single-line text field on the system's EDIT control. Its change notification
// is EN_CHANGE, one for each change the user makes. A set by the program notifies
// exactly once itself, whatever the control reports for WM_SETTEXT (Windows sends
// EN_CHANGE also for an unchanged text, other versions may not), and puts the caret
// at the start. The user's limit is EM_LIMITTEXT, which never cuts a text the
// program sets; a keystroke the limit refuses is no change. Tab into the field
// selects its text, as the dialog manager does; Ctrl+A selects all, which not every
// version of the control does itself. A paste takes the clipboard's first line by
// the layer's one rule, whatever this version of the control would take. The
// alignment is a style given when the control is made: it takes no later change.
#include "platform/Edit.h"

#include <windows.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "platform/common/PastedText.h"
#include "platform/win32/Text.h"
#include "platform/win32/WindowDriver.h"

namespace platform {

namespace {

class EditDriver : public win32::WindowDriver {
public:
    // The alignment is a style the control reads only when it is created.
    EditDriver(Control& control, DWORD alignment) : WindowDriver(control) {
        focusable_ = true;
        create(L"EDIT", ES_AUTOHSCROLL | alignment, 0, true);
    }

    Edit& edit() const { return static_cast<Edit&>(owner); }

    void command(WORD code) override {
        if (code == EN_MAXTEXT) {
            textAtLimit_ = win32::windowText(hwnd());
            limitReached_ = true;
            return;
        }
        if (code != EN_CHANGE || settingText) return;
        // An insertion the limit cut to nothing changed nothing, though some versions
        // of the control report it as a change.
        if (limitReached_ && win32::windowText(hwnd()) == textAtLimit_) return;
        edit().onChange(&edit());
    }

    void focus(FocusReason reason) override {
        SetFocus(hwnd());
        if (reason != FocusReason::other) SendMessageW(hwnd(), EM_SETSEL, 0, -1);
    }

    DWORD styleMask() const override { return WS_BORDER; }

    bool settingText = false;

protected:
    LRESULT message(UINT kind, WPARAM wParam, LPARAM lParam) override {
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

    void keyDelivered(const std::int32_t& key, std::uint32_t shift) override {
        if (key == 'A' && (shift & (keyShift | keyControl | keyAlt)) == keyControl)
            SendMessageW(hwnd(), EM_SETSEL, 0, -1);
    }

    // Ctrl+A's character is no text to type.
    bool takesCharacter(char character) const override { return character != 1; }

private:
    // The clipboard's first line replaces the selection, within the limit, as one
    // step the user can undo.
    void paste() {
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

    int depth_ = 0;
    bool limitReached_ = false;
    std::wstring textAtLimit_;
};

EditDriver& editDriver(const Edit& edit) { return dynamic_cast<EditDriver&>(edit.driver()); }

template <DWORD alignment>
ControlDriver* makeEditDriver(Control& self) {
    return new EditDriver(self, alignment);
}

using EditFactory = ControlDriver* (*)(Control&);

EditFactory editFactory(std::uint8_t alignment) {
    switch (alignment) {
        case 1:
            return &makeEditDriver<ES_RIGHT>;
        case 2:
            return &makeEditDriver<ES_CENTER>;
        default:
            return &makeEditDriver<ES_LEFT>;
    }
}

struct Selection {
    std::int32_t start = 0;
    std::int32_t end = 0;
};

Selection selectionOf(HWND window) {
    DWORD start = 0;
    DWORD end = 0;
    SendMessageW(window, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
    return Selection{static_cast<std::int32_t>(start), static_cast<std::int32_t>(end)};
}

}  // namespace

Edit::Edit(Control* parent, bool readOnly, std::uint8_t alignment)
    : Control(parent, editFactory(knownAlignment(alignment))),
      alignment_(knownAlignment(alignment)) {
    SendMessageW(editDriver(*this).hwnd(), EM_SETREADONLY, readOnly ? TRUE : FALSE, 0);
    // A Windows edit box comes with a sunken edge.
    setExStyle(exStyle() | wsEx::clientEdge);
}

bool Edit::readOnly() const {
    return (GetWindowLongW(editDriver(*this).hwnd(), GWL_STYLE) & ES_READONLY) != 0;
}

std::string Edit::text() const {
    return win32::cp1251FromWide(win32::windowText(editDriver(*this).hwnd()));
}

void Edit::setText(std::string_view text) {
    EditDriver& driver = editDriver(*this);
    driver.settingText = true;
    SetWindowTextW(driver.hwnd(), win32::wideFromCp1251(text).c_str());
    driver.settingText = false;
    SendMessageW(driver.hwnd(), EM_SETSEL, 0, 0);
    onChange(this);
}

std::int32_t Edit::caret() const { return selectionOf(editDriver(*this).hwnd()).start; }

void Edit::setCaret(std::int32_t position) {
    HWND window = editDriver(*this).hwnd();
    const auto length = static_cast<std::int32_t>(GetWindowTextLengthW(window));
    const std::int32_t at = std::clamp(position, 0, length);
    SendMessageW(window, EM_SETSEL, static_cast<WPARAM>(at), at);
}

void Edit::setSelection(std::int32_t start, std::int32_t length) {
    HWND window = editDriver(*this).hwnd();
    const auto textLength = static_cast<std::int32_t>(GetWindowTextLengthW(window));
    const std::int32_t from = std::clamp(start, 0, textLength);
    const std::int32_t to = from + std::clamp(length, 0, textLength - from);
    SendMessageW(window, EM_SETSEL, static_cast<WPARAM>(from), to);
}

std::int32_t Edit::selectionLength() const {
    const Selection selection = selectionOf(editDriver(*this).hwnd());
    return selection.end - selection.start;
}

void Edit::setMaxLength(std::int32_t length) {
    maxLength_ = std::max(length, 0);
    SendMessageW(editDriver(*this).hwnd(), EM_SETLIMITTEXT, static_cast<WPARAM>(maxLength_), 0);
}

bool Edit::password() const {
    return (GetWindowLongW(editDriver(*this).hwnd(), GWL_STYLE) & ES_PASSWORD) != 0;
}

void Edit::setPassword(bool password) {
    HWND window = editDriver(*this).hwnd();
    SendMessageW(window, EM_SETPASSWORDCHAR, password ? L'*' : 0, 0);
    InvalidateRect(window, nullptr, TRUE);
}

}  // namespace platform
