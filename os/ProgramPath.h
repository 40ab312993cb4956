// Where the running program's file is.
#pragma once

#include <string>

namespace os {

// The full path of the running program's file as the system names it (bytes of the
// file system's names); empty when the system does not tell.
std::string programPath();

}  // namespace os
