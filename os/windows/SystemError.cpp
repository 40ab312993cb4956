#include "os/windows/SystemError.h"

#include <windows.h>

#include "os/Utf16.h"

namespace os {

std::string systemErrorText(unsigned long error) {
    wchar_t* text = nullptr;
    const DWORD length = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::u16string wide;
    if (length != 0 && text != nullptr) wide.assign(text, text + length);
    if (text != nullptr) ::LocalFree(text);
    while (!wide.empty() && (wide.back() == u'\n' || wide.back() == u'\r' || wide.back() == u' ' ||
                             wide.back() == u'.'))
        wide.pop_back();
    if (wide.empty()) return "system error " + std::to_string(error);
    return utf8FromUtf16(wide);
}

}  // namespace os
