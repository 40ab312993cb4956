// strerror_r in the program's locale: its language is LC_MESSAGES's (and LANGUAGE's),
// its bytes are in LC_CTYPE's character set, turned into UTF-8 here. The English
// text is the C locale's.
#include "os/SystemError.h"

#include <langinfo.h>
#include <locale.h>

#include <climits>
#include <cstring>
#include <cwchar>

// The C header: emscripten's libc++ 13 has no <cuchar>.
#include <uchar.h>

namespace os {

namespace {

// strerror_r is the GNU one (a text) or the POSIX one (0 when it filled the buffer).
[[maybe_unused]] const char* textOf(const char* gnu, const char*) { return gnu; }
[[maybe_unused]] const char* textOf(int posix, const char* buffer) {
    return posix == 0 ? buffer : nullptr;
}

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// A text in the locale's character set, as UTF-8; a byte that is no character of
// it becomes U+FFFD.
std::string utf8FromLocale(const char* text) {
    const char* codeset = ::nl_langinfo(CODESET);
    if (codeset != nullptr && std::strcmp(codeset, "UTF-8") == 0) return text;
    std::string utf8;
    std::mbstate_t state{};
    const char* end = text + std::strlen(text);
    while (text < end) {
        char32_t c = 0;
        const std::size_t used =
            ::mbrtoc32(&c, text, static_cast<std::size_t>(end - text), &state);
        if (used == static_cast<std::size_t>(-1) || used == static_cast<std::size_t>(-2)) {
            appendUtf8(utf8, U'\uFFFD');
            state = std::mbstate_t{};
            ++text;
            continue;
        }
        if (used != static_cast<std::size_t>(-3)) text += used == 0 ? 1 : used;
        appendUtf8(utf8, c);
    }
    return utf8;
}

}  // namespace

std::string systemErrorText(unsigned long error, Wording wording) {
    const int code = error <= static_cast<unsigned long>(INT_MAX) ? static_cast<int>(error) : -1;
    std::string text;
    if (wording == Wording::english) {
        if (const locale_t plain = ::newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr))) {
            if (const char* english = ::strerror_l(code, plain)) text = english;
            ::freelocale(plain);
        }
    } else {
        char buffer[256] = {};
        if (const char* local = textOf(::strerror_r(code, buffer, sizeof buffer), buffer))
            text = utf8FromLocale(local);
    }
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ' || text.back() == '.'))
        text.pop_back();
    if (text.empty()) return "system error " + std::to_string(error);
    return text;
}

}  // namespace os
