// POSIX hands the program an argument vector; Linux keeps it, NUL-separated, in
// /proc/self/cmdline for those that were not given argv.
#include "os/ProgramArguments.h"

#include <fstream>
#include <iterator>

namespace os {

std::vector<std::string> programArguments(int argc, char** argv) {
    if (argc < 1) return {};
    return std::vector<std::string>(argv + 1, argv + argc);
}

std::vector<std::string> startingArguments() {
    std::ifstream file("/proc/self/cmdline", std::ios::binary);
    const std::string all(std::istreambuf_iterator<char>(file), {});
    std::vector<std::string> arguments;
    for (std::size_t start = 0; start < all.size();) {
        const std::size_t end = all.find('\0', start);
        arguments.push_back(all.substr(start, end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return arguments;
}

std::string commandLineText() { return std::string(); }

}  // namespace os
