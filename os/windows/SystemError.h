// The system's text for a Windows error code, in UTF-8, without the closing full
// stop and line break.
#pragma once

#include <string>

namespace os {

std::string systemErrorText(unsigned long error);

}  // namespace os
