// What a paste into a single-line text field takes, the same on every system: the
// clipboard's text up to its first line break (CR or LF), as Windows' single-line
// edit takes it. A number copied from a spreadsheet cell or a terminal comes with a
// line break ("5\r\n", "5\n") and arrives as the number.
#pragma once

#include <cstddef>
#include <string_view>

namespace platform {

// `Char` is the toolkit's own character type (UTF-16 on both systems).
template <class Char>
std::basic_string_view<Char> singleLinePaste(std::basic_string_view<Char> text) {
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] == Char('\r') || text[i] == Char('\n')) return text.substr(0, i);
    return text;
}

}  // namespace platform
