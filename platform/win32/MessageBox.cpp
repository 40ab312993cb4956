// The message box is MessageBoxW, modal to the owner's window.
#include "platform/MessageBox.h"

#include <windows.h>

#include <string>

#include "platform/Application.h"
#include "platform/Control.h"
#include "platform/common/ModalShowing.h"
#include "platform/win32/Text.h"
#include "platform/win32/WindowDriver.h"

namespace platform {

namespace {

UINT iconFlag(MessageIcon icon) {
    switch (icon) {
        case MessageIcon::information:
            return MB_ICONINFORMATION;
        case MessageIcon::warning:
            return MB_ICONWARNING;
        case MessageIcon::error:
            return MB_ICONERROR;
        default:
            return 0;
    }
}

}  // namespace

void messageBox(TWindowHandle owner, std::string_view text, std::string_view caption,
                MessageIcon icon) {
    Toolkit::ensure();
    HWND parent = nullptr;
    if (Control* control = controlFromHandle(owner))
        parent = GetAncestor(win32::windowOf(*control), GA_ROOT);
    // A lone LF breaks the line as CR LF does.
    std::wstring shown;
    const std::wstring wide = win32::wideFromCp1251(text);
    for (std::size_t i = 0; i < wide.size(); ++i) {
        if (wide[i] == L'\n' && (i == 0 || wide[i - 1] != L'\r')) shown += L'\r';
        shown += wide[i];
    }
    const ModalShowing showing(parent != nullptr ? owner : 0);
    MessageBoxW(parent, shown.c_str(), win32::wideFromCp1251(caption).c_str(),
                MB_OK | iconFlag(icon) | (parent == nullptr ? MB_TASKMODAL : 0));
}

}  // namespace platform
