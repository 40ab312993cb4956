// A new, empty folder of the test's own under GoogleTest's temporary folder, on
// every system (POSIX's mkdtemp has no Windows equivalent in the C library).
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <system_error>

namespace testfiles {

// Creates `<temporary folder>/<prefix>-<random>`; an empty path when no name was free.
inline std::filesystem::path makeTempFolder(const std::string& prefix) {
    namespace fs = std::filesystem;
    static std::mt19937_64 random(std::random_device{}());
    const fs::path base = ::testing::TempDir();
    for (int attempt = 0; attempt < 100; ++attempt) {
        const fs::path folder = base / (prefix + "-" + std::to_string(random() % 1000000000u));
        std::error_code error;
        // create_directory says false for a name that was already there.
        if (fs::create_directory(folder, error)) return folder;
    }
    return {};
}

}  // namespace testfiles
