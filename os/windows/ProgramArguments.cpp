// The wide command line, cut into arguments by the system's own rules
// (CommandLineToArgvW). The splitter lives in shell32, which is bound at its first
// use rather than imported: an import would load it, and the DLLs it imports, at
// every start of the window program. It is loaded from the system folder only.
#include "os/ProgramArguments.h"

#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include "os/Utf16.h"

namespace os {

namespace {

using Splitter = decltype(&::CommandLineToArgvW);

Splitter commandLineSplitter() {
    static const Splitter splitter = []() -> Splitter {
        wchar_t folder[MAX_PATH];
        const UINT length = ::GetSystemDirectoryW(folder, MAX_PATH);
        if (length == 0 || length >= MAX_PATH) return nullptr;
        const std::wstring path = std::wstring(folder, length) + L"\\shell32.dll";
        const HMODULE module = ::LoadLibraryW(path.c_str());
        if (module == nullptr) return nullptr;
        // Through a generic function pointer: GetProcAddress's type is no function's.
        return reinterpret_cast<Splitter>(
            reinterpret_cast<void (*)()>(::GetProcAddress(module, "CommandLineToArgvW")));
    }();
    return splitter;
}

std::string utf8FromWide(const wchar_t* wide) {
    const std::wstring text(wide);
    return utf8FromUtf16(std::u16string(text.begin(), text.end()));
}

}  // namespace

std::vector<std::string> startingArguments() {
    std::vector<std::string> arguments;
    const Splitter split = commandLineSplitter();
    int count = 0;
    wchar_t** wide = split != nullptr ? split(::GetCommandLineW(), &count) : nullptr;
    if (wide == nullptr) return arguments;
    for (int i = 0; i < count; ++i) arguments.push_back(utf8FromWide(wide[i]));
    ::LocalFree(wide);
    return arguments;
}

std::vector<std::string> programArguments(int, char**) {
    std::vector<std::string> arguments = startingArguments();
    if (!arguments.empty()) arguments.erase(arguments.begin());
    return arguments;
}

std::string commandLineText() { return utf8FromWide(::GetCommandLineW()); }

}  // namespace os
