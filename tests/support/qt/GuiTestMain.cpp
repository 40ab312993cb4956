// Main of the GUI test binaries: the toolkit session comes from our platform
// layer, as in the program. The user's settings folder points at a fresh
// temporary folder for the run, so tests never read or touch the user's own
// settings (the position store, the toolkit's own files). Without a platform
// named, tests run offscreen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/Application.h"
#include "tests/TempFolder.h"

int main(int argc, char** argv) {
    // CTest lists the tests without the tests' environment: without a display the
    // toolkit would abort, so the offscreen platform is the default here too.
    const char* qpa = std::getenv("QT_QPA_PLATFORM");
    if (qpa == nullptr || *qpa == '\0') ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    const std::filesystem::path settings = testfiles::makeTempFolder("gui-test-settings");
    if (settings.empty()) return 2;
    ::setenv("XDG_CONFIG_HOME", settings.c_str(), /*overwrite=*/1);
    int result;
    {
        platform::Toolkit toolkit(argc, argv);
        ::testing::InitGoogleTest(&argc, argv);
        result = RUN_ALL_TESTS();
    }
    std::error_code ignored;
    std::filesystem::remove_all(settings, ignored);
    return result;
}
