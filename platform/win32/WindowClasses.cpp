// The layer's window classes start on DefWindowProcW; each window comes to its
// driver's message handling once it is made (WindowDriver::create).
#include "platform/win32/WindowClasses.h"

namespace platform::win32 {

namespace {

// Registers the two window classes and makes the one hidden parent window, each at its first
// request. Function-local statics guard this: the initializer registers a class before its name is
// handed out, so the result can go straight to CreateWindowExW, and holderWindow gets its class
// through panelClass the same way.
void registerClass(const wchar_t* name, WNDPROC procedure, UINT style) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = style;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));
    windowClass.lpszClassName = name;
    RegisterClassExW(&windowClass);
}

}  // namespace

const wchar_t* panelClass() {
    static const wchar_t* name = [] {
        registerClass(L"CycleTimerPanel", DefWindowProcW, CS_DBLCLKS);
        return L"CycleTimerPanel";
    }();
    return name;
}

const wchar_t* formClass() {
    static const wchar_t* name = [] {
        registerClass(L"CycleTimerForm", DefWindowProcW, CS_DBLCLKS);
        return L"CycleTimerForm";
    }();
    return name;
}

HWND holderWindow() {
    // Made without WS_VISIBLE, so the children under it stay off the screen.
    static HWND holder = CreateWindowExW(0, panelClass(), L"", WS_POPUP, 0, 0, 0, 0, nullptr,
                                         nullptr, GetModuleHandleW(nullptr), nullptr);
    return holder;
}

}  // namespace platform::win32
