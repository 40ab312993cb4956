// The program writes UTF-8, and Unicode to a console (StandardStreams.h); no other
// encoding is converted.
#include "os/TerminalText.h"

namespace os {

std::string useTerminalEncoding() { return "UTF-8"; }

std::optional<std::string> systemTextFromCp1251(std::string_view, const std::string&) {
    return std::nullopt;
}

}  // namespace os
