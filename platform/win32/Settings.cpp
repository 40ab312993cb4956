// The position store on the registry's HKEY_CURRENT_USER and on ini files through
// GetPrivateProfileStringW / WritePrivateProfileStringW. A file name without a
// folder is the system's meaning: the Windows folder.
#include "platform/win32/Settings.h"

#include <windows.h>

#include <string>

#include "platform/win32/Text.h"

namespace platform::win32 {

namespace {

// Trailing backslashes are cut, so "Software\Name\" and "Software\Name" lead to the same key. Text
// made of backslashes alone ends as an empty path.
std::wstring keyPath(std::string_view key) {
    std::wstring path = wideFromCp1251(key);
    while (!path.empty() && path.back() == L'\\') path.pop_back();
    return path;
}

// Owns one registry handle for the length of a scope, so the early returns in the driver's methods
// need no closing code. A failed open is remembered rather than thrown, and callers ask opened()
// before they use handle().
class Key {
public:
    explicit Key(std::string_view key, bool create) {
        const std::wstring path = keyPath(key);
        // Creating also opens a key that is already there, and makes the missing keys along the
        // path. Reading takes the other branch, so a mere lookup leaves no empty keys behind and
        // asks for no write access.
        if (create)
            opened_ =
                RegCreateKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0,
                                KEY_READ | KEY_WRITE, nullptr, &key_, nullptr) == ERROR_SUCCESS;
        else
            opened_ =
                RegOpenKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &key_) == ERROR_SUCCESS;
    }
    ~Key() {
        if (opened_) RegCloseKey(key_);
    }
    // A copy would close the same handle a second time.
    Key(const Key&) = delete;
    Key& operator=(const Key&) = delete;
    bool opened() const { return opened_; }
    HKEY handle() const { return key_; }

private:
    HKEY key_ = nullptr;
    bool opened_ = false;
};

}  // namespace

// A key that is there but holds neither subkeys nor values counts as absent, and so does one that
// cannot be opened or queried.
bool Win32SettingsDriver::userKeyExists(std::string_view key) {
    const Key opened(key, false);
    if (!opened.opened()) return false;
    DWORD subkeys = 0;
    DWORD values = 0;
    if (RegQueryInfoKeyW(opened.handle(), nullptr, nullptr, nullptr, &subkeys, nullptr, nullptr,
                         &values, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
        return false;
    return subkeys + values > 0;
}

// Gives nullopt for a missing key, a missing value or a value of another type, so a stored 0 stays
// distinct from nothing stored.
std::optional<std::int32_t> Win32SettingsDriver::readUserDword(std::string_view key,
                                                               std::string_view name) {
    const Key opened(key, false);
    if (!opened.opened()) return std::nullopt;
    DWORD type = 0;
    DWORD value = 0;
    DWORD size = sizeof value;
    const std::wstring valueName = wideFromCp1251(name);
    // On entry size tells the room in value, on return the bytes stored. Longer data fails the
    // call, while a shorter value would fill only part of the DWORD, hence the check of size
    // afterwards.
    if (RegQueryValueExW(opened.handle(), valueName.c_str(), nullptr, &type,
                         reinterpret_cast<BYTE*>(&value), &size) != ERROR_SUCCESS ||
        type != REG_DWORD || size != sizeof value)
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

bool Win32SettingsDriver::writeUserDword(std::string_view key, std::string_view name,
                                         std::int32_t value) {
    const Key opened(key, true);
    if (!opened.opened()) return false;
    // The cast keeps the bits, and readUserDword casts them back: -1 is stored as 0xFFFFFFFF and
    // read as -1.
    const auto dword = static_cast<DWORD>(value);
    const std::wstring valueName = wideFromCp1251(name);
    return RegSetValueExW(opened.handle(), valueName.c_str(), 0, REG_DWORD,
                          reinterpret_cast<const BYTE*>(&dword), sizeof dword) == ERROR_SUCCESS;
}

std::optional<std::string> Win32SettingsDriver::readIniString(std::string_view file,
                                                              std::string_view section,
                                                              std::string_view name) {
    // A default that no file holds tells a missing value from an empty one.
    static const wchar_t missing[] = L"\x01\x02missing";
    // Room for 1023 characters and the terminating NUL; the system cuts a longer value to fit.
    wchar_t value[1024];
    const std::wstring path = wideFromCp1251(file);
    const std::wstring sectionName = wideFromCp1251(section);
    const std::wstring valueName = wideFromCp1251(name);
    GetPrivateProfileStringW(sectionName.c_str(), valueName.c_str(), missing, value, 1024,
                             path.c_str());
    // Compared as whole strings. A value present but empty does not match and comes back as an
    // empty string, not as nullopt.
    if (std::wstring(value) == missing) return std::nullopt;
    return cp1251FromWide(value);
}

bool Win32SettingsDriver::writeIniString(std::string_view file, std::string_view section,
                                         std::string_view name, std::string_view value) {
    const std::wstring path = wideFromCp1251(file);
    const std::wstring sectionName = wideFromCp1251(section);
    const std::wstring valueName = wideFromCp1251(name);
    const std::wstring text = wideFromCp1251(value);
    // The text pointer is never null, even for an empty value: a null one would tell the system to
    // delete the entry instead of writing it empty.
    return WritePrivateProfileStringW(sectionName.c_str(), valueName.c_str(), text.c_str(),
                                      path.c_str()) != FALSE;
}

}  // namespace platform::win32
