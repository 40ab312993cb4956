// Start-up steps in milliseconds since the program was loaded, on standard error,
// printed the same way by the configurator's driver and by the yardstick.
#pragma once

#include <chrono>
#include <cstdio>

namespace steplog {

// Set while the program's static objects are made, before main runs.
inline const auto entered = std::chrono::steady_clock::now();

inline void note(const char* step) {
    const std::chrono::duration<double, std::milli> since =
        std::chrono::steady_clock::now() - entered;
    std::fprintf(stderr, "%-10s %8.2f ms\n", step, since.count());
}

}  // namespace steplog
