// What a backend implements for the position store: its per-user key store and its
// reading and writing of ini files. Names and values are code page 1251 text; a
// failure answers false or nothing and changes nothing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class SettingsDriver {
public:
    virtual ~SettingsDriver() = default;
    virtual bool userKeyExists(std::string_view key) = 0;
    virtual std::optional<std::int32_t> readUserDword(std::string_view key,
                                                      std::string_view name) = 0;
    virtual bool writeUserDword(std::string_view key, std::string_view name,
                                std::int32_t value) = 0;
    // The value's text; nothing when the file, the section or the value is missing.
    virtual std::optional<std::string> readIniString(std::string_view file,
                                                     std::string_view section,
                                                     std::string_view name) = 0;
    virtual bool writeIniString(std::string_view file, std::string_view section,
                                std::string_view name, std::string_view value) = 0;
};

}  // namespace platform
