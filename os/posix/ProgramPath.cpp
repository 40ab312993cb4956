// Linux names the running program's file in /proc/self/exe.
#include "os/ProgramPath.h"

#include <filesystem>
#include <system_error>

namespace os {

std::string programPath() {
    std::error_code error;
    const std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : path.string();
}

}  // namespace os
