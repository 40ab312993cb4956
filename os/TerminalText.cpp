// The terminal's encodings that need no converter of the system: ASCII and UTF-8
// get UTF-8, code page 1251 its own bytes; the rest goes to the system's converter.
#include "os/TerminalText.h"

#include <utility>

#include "runtime/CodePage1251.h"

namespace os {

namespace {

std::string upper(std::string_view text) {
    std::string result(text);
    for (char& c : result)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return result;
}

bool isAscii(std::string_view name) {
    return name.empty() || name == "ANSI_X3.4-1968" || name == "ASCII" || name == "US-ASCII" ||
           name == "646";
}

}  // namespace

std::string terminalTextFromCp1251(std::string_view cp1251, std::string_view codeset) {
    const std::string name = upper(codeset);
    if (isAscii(name) || name == "UTF-8" || name == "UTF8") return utf8FromCp1251(cp1251);
    if (name == "CP1251" || name == "WINDOWS-1251") return std::string(cp1251);
    // An encoding that the system cannot convert to: UTF-8 is the best guess.
    std::optional<std::string> converted = systemTextFromCp1251(cp1251, name);
    return converted ? std::move(*converted) : utf8FromCp1251(cp1251);
}

}  // namespace os
