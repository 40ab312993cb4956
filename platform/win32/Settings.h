// The position store on the registry's HKEY_CURRENT_USER and on ini files through
// the profile functions.
#pragma once

#include "platform/common/SettingsDriver.h"

namespace platform::win32 {

class Win32SettingsDriver final : public SettingsDriver {
public:
    bool userKeyExists(std::string_view key) override;
    std::optional<std::int32_t> readUserDword(std::string_view key, std::string_view name) override;
    bool writeUserDword(std::string_view key, std::string_view name, std::int32_t value) override;
    std::optional<std::string> readIniString(std::string_view file, std::string_view section,
                                             std::string_view name) override;
    bool writeIniString(std::string_view file, std::string_view section, std::string_view name,
                        std::string_view value) override;
};

}  // namespace platform::win32
