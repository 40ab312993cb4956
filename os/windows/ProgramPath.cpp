// Windows names the running program's file through GetModuleFileNameW, which cuts
// a path longer than the buffer it is given: the buffer grows until the path fits.
#include "os/ProgramPath.h"

#include <windows.h>

#include "os/Utf16.h"

namespace os {

std::string programPath() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) return std::string();
        if (length < path.size()) {
            path.resize(length);
            return utf8FromUtf16(std::u16string(path.begin(), path.end()));
        }
        path.resize(path.size() * 2);
    }
}

}  // namespace os
