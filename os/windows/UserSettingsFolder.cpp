// The user's roaming application data folder, as the system names it in APPDATA.
#include "os/UserSettingsFolder.h"

#include <windows.h>

#include "os/Utf16.h"

namespace os {

std::string userSettingsFolder() {
    const DWORD size = ::GetEnvironmentVariableW(L"APPDATA", nullptr, 0);
    if (size == 0) return {};
    std::wstring folder(size, L'\0');
    const DWORD length = ::GetEnvironmentVariableW(L"APPDATA", folder.data(), size);
    if (length == 0 || length >= size) return {};
    folder.resize(length);
    // A drive's root keeps its separator ("C:\").
    while (folder.size() > 3 && (folder.back() == L'\\' || folder.back() == L'/'))
        folder.pop_back();
    return utf8FromUtf16(std::u16string(folder.begin(), folder.end()));
}

}  // namespace os
