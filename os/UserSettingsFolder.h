// Where the user's settings files live. The Win32 window layer keeps a program's
// settings in the registry (HKEY_CURRENT_USER) and needs no folder; a layer that
// keeps that per-user store as a file puts it in this folder.
#pragma once

#include <string>

namespace os {

// On POSIX: $XDG_CONFIG_HOME when it is an absolute path, else the ".config" folder of the
// user's home ($HOME, or the home the user database names); empty when there is
// no home at all. No trailing "/"; the folder may not exist yet.
// On Windows: the user's application data folder (APPDATA) in UTF-8, without a
// trailing separator (but for a drive's root); empty when it is not set.
std::string userSettingsFolder();

}  // namespace os
