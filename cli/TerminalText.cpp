#include "cli/TerminalText.h"

#ifndef _WIN32
#include <iconv.h>
#include <langinfo.h>
#endif

#include <cerrno>

#include "runtime/CodePage1251.h"

namespace {

std::string upper(std::string_view text) {
    std::string result(text);
    for (char& c : result)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return result;
}

bool isAscii(std::string_view codeset) {
    const std::string name = upper(codeset);
    return name.empty() || name == "ANSI_X3.4-1968" || name == "ASCII" || name == "US-ASCII" ||
           name == "646";
}

#ifndef _WIN32
// glibc's iconv, one character at a time where the target has no equivalent.
std::string convertWithIconv(std::string_view cp1251, const std::string& codeset, bool& ok) {
    ok = false;
    const iconv_t converter = ::iconv_open(codeset.c_str(), "CP1251");
    if (converter == reinterpret_cast<iconv_t>(-1)) return {};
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
            return {};
        }
    }
    char* outPointer = buffer;
    std::size_t outLeft = sizeof buffer;
    ::iconv(converter, nullptr, nullptr, &outPointer, &outLeft);  // closing shift state
    out.append(buffer, static_cast<std::size_t>(outPointer - buffer));
    ::iconv_close(converter);
    ok = true;
    return out;
}
#endif

}  // namespace

#ifdef _WIN32
// The program writes UTF-8, and Unicode to a console (os/StandardStreams.h).
std::string localeCodeset() { return "UTF-8"; }
#else
std::string localeCodeset() {
    const char* codeset = ::nl_langinfo(CODESET);
    return codeset ? codeset : "";
}
#endif

std::string terminalTextFromCp1251(std::string_view cp1251, std::string_view codeset) {
    const std::string name = upper(codeset);
    if (isAscii(name) || name == "UTF-8" || name == "UTF8") return utf8FromCp1251(cp1251);
    if (name == "CP1251" || name == "WINDOWS-1251") return std::string(cp1251);
#ifdef _WIN32
    // No other encodings without iconv: UTF-8 is the best guess.
    return utf8FromCp1251(cp1251);
#else
    bool ok = false;
    std::string converted = convertWithIconv(cp1251, name, ok);
    // An encoding that iconv does not know: UTF-8 is the best guess.
    return ok ? converted : utf8FromCp1251(cp1251);
#endif
}
