// The position store's rules that are the same on every system: an ini value is an
// integer as textToInteger reads it. The stores themselves are the backend's driver,
// made once for the process.
#include "platform/Settings.h"

#include <memory>

#include "platform/common/Backend.h"
#include "platform/common/SettingsDriver.h"
#include "runtime/NumberText.h"

namespace platform {

namespace {

SettingsDriver& settingsDriver() {
    static const std::unique_ptr<SettingsDriver> driver = backend::newSettingsDriver();
    return *driver;
}

}  // namespace

bool userKeyExists(std::string_view key) { return settingsDriver().userKeyExists(key); }

std::optional<std::int32_t> readUserDword(std::string_view key, std::string_view name) {
    return settingsDriver().readUserDword(key, name);
}

bool writeUserDword(std::string_view key, std::string_view name, std::int32_t value) {
    return settingsDriver().writeUserDword(key, name, value);
}

std::int32_t iniReadInteger(std::string_view file, std::string_view section, std::string_view name,
                            std::int32_t defaultValue) {
    const std::optional<std::string> text = settingsDriver().readIniString(file, section, name);
    return text ? textToInteger(*text) : defaultValue;
}

bool iniWriteString(std::string_view file, std::string_view section, std::string_view name,
                    std::string_view value) {
    return settingsDriver().writeIniString(file, section, name, value);
}

}  // namespace platform
