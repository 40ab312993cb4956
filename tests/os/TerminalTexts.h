// The header line's text that the terminal tests convert.
#pragma once

#include <string>

namespace terminaltexts {

// "Замените №" in code page 1251 and in UTF-8.
inline const std::string cp1251 = "\xC7\xE0\xEC\xE5\xED\xE8\xF2\xE5 \xB9";
inline const std::string utf8 =
    "\xD0\x97\xD0\xB0\xD0\xBC\xD0\xB5\xD0\xBD\xD0\xB8\xD1\x82\xD0\xB5 \xE2\x84\x96";

}  // namespace terminaltexts
