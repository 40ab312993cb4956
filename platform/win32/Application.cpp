// The toolkit session (the common controls, the window classes, the runtime's
// resolution and owner sources) and the application object's driver. Windows asks
// the end-of-session question of every top-level window (WM_QUERYENDSESSION, the
// form driver answers it); the toolkit's own modal dialogs are the common save
// dialog and the message box, both dialogs of the system's dialog class.
#include "platform/Application.h"

// windows.h comes before the headers that build on it.
// clang-format off
#include <windows.h>
#include <commctrl.h>
// clang-format on

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/System.h"
#include "platform/win32/ApplicationDriver.h"
#include "platform/win32/Icon.h"
#include "platform/win32/Text.h"
#include "platform/win32/WindowDriver.h"

namespace platform {

namespace {

bool started = false;

std::int32_t dpiSource() { return screenDpi(); }

TWindowHandle ownerSource() {
    return Application::instance() != nullptr ? Application::instance()->ownerWindow() : 0;
}

void startSession() {
    if (started) return;
    started = true;
    INITCOMMONCONTROLSEX controls{};
    controls.dwSize = sizeof controls;
    controls.dwICC = ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES;
    InitCommonControlsEx(&controls);
    // COM is initialised when a screen reader or the save dialog first needs it
    // (win32::ensureCom).
    win32::panelClass();
    win32::formClass();
    setScreenDpiSource(&dpiSource);
    setOwnerWindowSource(&ownerSource);
}

struct IconPair {
    HICON large = nullptr;
    HICON small = nullptr;
};

std::map<IconHandle, IconPair>& iconRegistry() {
    static std::map<IconHandle, IconPair> icons;
    return icons;
}

}  // namespace

HICON win32::iconFromHandle(IconHandle icon, bool small) {
    const auto found = iconRegistry().find(icon);
    if (found == iconRegistry().end()) return nullptr;
    return small ? found->second.small : found->second.large;
}

IconHandle win32::registerIcon(HICON large, HICON small) {
    if (large == nullptr) large = small;
    if (small == nullptr) small = large;
    if (large == nullptr) return 0;
    const IconHandle handle = 0x20000 + iconRegistry().size() * 4 + 4;
    iconRegistry().emplace(handle, IconPair{large, small});
    return handle;
}

IconHandle loadIconResource(std::string_view name) {
    static std::map<std::string, IconHandle, std::less<>> loaded;
    const auto found = loaded.find(name);
    if (found != loaded.end()) return found->second;
    const std::wstring resource = win32::wideFromCp1251(name);
    HINSTANCE module = GetModuleHandleW(nullptr);
    // A program built without the icon has none: the window keeps the system's.
    IconPair pair;
    pair.large = static_cast<HICON>(LoadImageW(module, resource.c_str(), IMAGE_ICON,
                                               GetSystemMetrics(SM_CXICON),
                                               GetSystemMetrics(SM_CYICON), LR_SHARED));
    pair.small = static_cast<HICON>(LoadImageW(module, resource.c_str(), IMAGE_ICON,
                                               GetSystemMetrics(SM_CXSMICON),
                                               GetSystemMetrics(SM_CYSMICON), LR_SHARED));
    const IconHandle handle = win32::registerIcon(pair.large, pair.small);
    loaded.emplace(std::string(name), handle);
    return handle;
}

void win32::showIcon(HWND window, IconHandle icon) {
    for (const WPARAM size : {WPARAM{ICON_BIG}, WPARAM{ICON_SMALL}}) {
        const auto handle = reinterpret_cast<LPARAM>(iconFromHandle(icon, size == ICON_SMALL));
        if (SendMessageW(window, WM_GETICON, size, 0) != handle)
            SendMessageW(window, WM_SETICON, size, handle);
    }
}

// ---------------------------------------------------------------------------
// Toolkit

Toolkit::Toolkit(int&, char**) { startSession(); }

Toolkit::~Toolkit() { Application::destroy(); }

bool Toolkit::exists() { return started; }

void Toolkit::ensure() { startSession(); }

// ---------------------------------------------------------------------------
// The application object's driver

// Windows shows each window's own icon: the forms that have none take it.
void win32::Win32ApplicationDriver::setIcon(IconHandle icon) {
    if (Application* application = Application::instance()) {
        for (Form* form : application->forms())
            if (form->icon() == 0) showIcon(windowOf(*form), icon);
    }
}

// The common dialogs and message boxes are windows of the dialog class; each one
// gets the cancel command, the one in front first, and leaves its modal loop as
// soon as the handler that called this returns.
void win32::Win32ApplicationDriver::cancelToolkitDialogs() {
    std::vector<HWND> dialogs;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM data) -> BOOL {
            wchar_t name[16] = {};
            GetClassNameW(window, name, 16);
            if (std::wstring(name) == L"#32770" && IsWindowVisible(window))
                reinterpret_cast<std::vector<HWND>*>(data)->push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&dialogs));
    std::stable_partition(dialogs.begin(), dialogs.end(),
                          [](HWND window) { return IsWindowEnabled(window) != FALSE; });
    for (HWND dialog : dialogs)
        if (IsWindow(dialog)) SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
}

}  // namespace platform
