// The locale's encoding through nl_langinfo, other encodings through the C
// library's iconv, one character at a time where the target has no equivalent.
#include "os/TerminalText.h"

#include <iconv.h>
#include <langinfo.h>

#include <cerrno>
#include <clocale>

namespace os {

std::string useTerminalEncoding() {
    std::setlocale(LC_CTYPE, "");
    const char* codeset = ::nl_langinfo(CODESET);
    return codeset ? codeset : "";
}

std::optional<std::string> systemTextFromCp1251(std::string_view cp1251,
                                                const std::string& codeset) {
    const iconv_t converter = ::iconv_open(codeset.c_str(), "CP1251");
    if (converter == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
    std::string out;
    std::string input(cp1251);
    char* in = input.data();
    std::size_t inLeft = input.size();
    char buffer[256];
    while (inLeft > 0) {
        char* outPointer = buffer;
        std::size_t outLeft = sizeof buffer;
        const std::size_t done = ::iconv(converter, &in, &inLeft, &outPointer, &outLeft);
        out.append(buffer, static_cast<std::size_t>(outPointer - buffer));
        if (done == static_cast<std::size_t>(-1) && errno == EILSEQ) {
            out += '?';  // no such character in the target
            ++in;
            --inLeft;
        } else if (done == static_cast<std::size_t>(-1) && errno != E2BIG) {
            ::iconv_close(converter);
            return std::nullopt;
        }
    }
    char* outPointer = buffer;
    std::size_t outLeft = sizeof buffer;
    ::iconv(converter, nullptr, nullptr, &outPointer, &outLeft);  // closing shift state
    out.append(buffer, static_cast<std::size_t>(outPointer - buffer));
    ::iconv_close(converter);
    return out;
}

}  // namespace os
