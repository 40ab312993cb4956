// Where forms keep their position: a per-user key store that stands for the
// registry's HKEY_CURRENT_USER (one settings file of the user, keys as paths with
// "\" between the parts) and ini files. Failures answer false or the default and
// change nothing.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace platform {

// True when the key (for example "Software\MyTool\Window") has any value or subkey.
bool userKeyExists(std::string_view key);
// A 32-bit value of the key; nothing when the key or the value is missing.
std::optional<std::int32_t> readUserDword(std::string_view key, std::string_view name);
// Creates the key when needed.
bool writeUserDword(std::string_view key, std::string_view name, std::int32_t value);

// An integer value of a section of an ini file, or `defaultValue` when the file,
// the section or the value is missing; a value is read as textToInteger reads it.
std::int32_t iniReadInteger(std::string_view file, std::string_view section, std::string_view name,
                            std::int32_t defaultValue);
// Writes the value as text, creating the file and the section when needed.
bool iniWriteString(std::string_view file, std::string_view section, std::string_view name,
                    std::string_view value);

}  // namespace platform
