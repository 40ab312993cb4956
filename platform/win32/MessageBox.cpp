// The message box is MessageBoxW, modal to the owner's window; without one it
// keeps the whole thread's windows waiting (MB_TASKMODAL).
#include "platform/win32/MessageBox.h"

#include "platform/win32/Text.h"
#include "platform/win32/WindowDriver.h"

namespace platform::win32 {

namespace {

UINT iconFlag(MessageIcon icon) {
    switch (icon) {
        case MessageIcon::information:
            return MB_ICONINFORMATION;
        case MessageIcon::warning:
            return MB_ICONWARNING;
        case MessageIcon::error:
            return MB_ICONERROR;
        // Zero adds no bits to the flags in run, so the box then shows no icon.
        default:
            return 0;
    }
}

}  // namespace

// Each LF gains a CR before it: "a\nb" becomes "a\r\nb". Callers pass lines that end in a bare LF,
// since a CR already there is copied as it is.
std::wstring boxText(std::wstring_view text) {
    std::wstring shown;
    shown.reserve(text.size());
    for (const wchar_t c : text) {
        if (c == L'\n') shown += L'\r';
        shown += c;
    }
    return shown;
}

bool Win32MessageBoxDriver::setOwner(Control& owner) {
    // A control's own window may be a child, so the climb to the top-level window is what makes
    // run block the whole form.
    parent_ = GetAncestor(windowOf(owner), GA_ROOT);
    return parent_ != nullptr;
}

void Win32MessageBoxDriver::run(std::string_view text, std::string_view caption, MessageIcon icon) {
    MessageBoxW(parent_, boxText(wideFromCp1251(text)).c_str(), wideFromCp1251(caption).c_str(),
                MB_OK | iconFlag(icon) | (parent_ == nullptr ? MB_TASKMODAL : 0));
}

}  // namespace platform::win32
