// The program's folder from its path, the same rule on every system.
#include "os/ProgramPath.h"

#include "os/FileName.h"

namespace os {

std::string programFolder() {
    const std::string path = programPath();
    const auto separator = path.find_last_of(pathSeparators());
    return separator == std::string::npos ? std::string() : path.substr(0, separator + 1);
}

}  // namespace os
