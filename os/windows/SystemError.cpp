/*
 * Looks up a Windows error code in the system's messages, in US English first if asked, then in
 * the user's language, and falls back to the bare number.
 */
#include "os/SystemError.h"

#include <windows.h>

#include "os/Utf16.h"

namespace os {

namespace {

// 0 for the user's language; the text is empty when the system has none.
std::u16string formatted(DWORD error, DWORD language) {
    wchar_t* text = nullptr;
    // The system allocates the buffer and stores its address in `text`, hence the cast and the
    // LocalFree.
    const DWORD length = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, language, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::u16string wide;
    if (length != 0 && text != nullptr) wide.assign(text, text + length);
    if (text != nullptr) ::LocalFree(text);
    // "Access is denied.\r\n" becomes "Access is denied"; a text of such characters alone becomes
    // empty and counts as none.
    while (!wide.empty() && (wide.back() == u'\n' || wide.back() == u'\r' || wide.back() == u' ' ||
                             wide.back() == u'.'))
        wide.pop_back();
    return wide;
}

}  // namespace

std::string systemErrorText(unsigned long error, Wording wording) {
    const DWORD code = static_cast<DWORD>(error);
    std::u16string wide;
    if (wording == Wording::english)
        wide = formatted(code, MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US));
    if (wide.empty()) wide = formatted(code, 0);
    if (wide.empty()) return "system error " + std::to_string(error);
    return utf8FromUtf16(wide);
}

}  // namespace os
