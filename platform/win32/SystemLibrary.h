// Functions of the system's DLLs that a session needs only now and then, bound at
// their first use instead of imported: the common save dialog (comdlg32), what
// screen readers are handed (oleacc, oleaut32), COM (ole32), the command-line
// splitter (shell32), and functions that older Windows lacks. An import loads its
// DLL, and every DLL that one imports, at each start-up: for these, ten DLLs that a
// plain window never loads. A DLL is loaded from the system folder, never from the
// program's folder or the current one, and stays loaded.
#pragma once

#include <windows.h>

namespace platform::win32 {

// The function `name` of the system DLL `library` (L"oleacc.dll"), or null when
// the DLL or the function cannot be had.
FARPROC systemProcedure(const wchar_t* library, const char* name);

// The same as a pointer of the function's own type, best written as decltype of the
// SDK's declaration (decltype(&GetSaveFileNameW)), which the compiler then checks.
template <class FunctionPointer>
FunctionPointer systemFunction(const wchar_t* library, const char* name) {
    // Through a generic function pointer: GetProcAddress's type is no function's.
    return reinterpret_cast<FunctionPointer>(
        reinterpret_cast<void (*)()>(systemProcedure(library, name)));
}

// COM on the calling (window) thread, apartment-threaded: initialised at the first
// call and kept for the process. The accessible objects handed to screen readers and
// the shell behind the save dialog need it.
void ensureCom();

}  // namespace platform::win32
