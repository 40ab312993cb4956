/*
 * Finds functions in system DLLs by full path, and uses that same lookup to start COM once per
 * process.
 */
#include "platform/win32/SystemLibrary.h"

#include <objbase.h>

#include <string>

namespace platform::win32 {

FARPROC systemProcedure(const wchar_t* library, const char* name) {
    wchar_t folder[MAX_PATH];
    const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
    // A result of MAX_PATH or more is the size needed, with the folder not copied.
    if (length == 0 || length >= MAX_PATH) return nullptr;
    std::wstring path(folder, length);
    path += L'\\';
    path += library;
    HMODULE module = LoadLibraryW(path.c_str());
    return module != nullptr ? GetProcAddress(module, name) : nullptr;
}

void ensureCom() {
    // A local static runs its initialiser once, so a failed start is not tried again.
    static const bool initialised = [] {
        const auto initialise =
            systemFunction<decltype(&CoInitializeEx)>(L"ole32.dll", "CoInitializeEx");
        return initialise != nullptr &&
               SUCCEEDED(initialise(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE));
    }();
    static_cast<void>(initialised);
}

}  // namespace platform::win32
