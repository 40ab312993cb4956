// Where the user's settings files live. On Windows a program's settings go to the
// registry (HKEY_CURRENT_USER) and have no folder of their own; elsewhere the
// window layer keeps that per-user store as a file in this folder.
#pragma once

#include <string>

namespace os {

// $XDG_CONFIG_HOME when it is an absolute path, else the ".config" folder of the
// user's home ($HOME, or the home the user database names); empty when there is
// no home at all. No trailing "/"; the folder may not exist yet.
std::string userSettingsFolder();

}  // namespace os
