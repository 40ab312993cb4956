// Main of the GUI test binaries on Windows: the toolkit session comes from our
// platform layer, as in the program. The registry and ini files the tests touch are
// those of the test's own Wine prefix (or user), under keys the tests name.
#include <gtest/gtest.h>

#include "platform/Application.h"

int main(int argc, char** argv) {
    platform::Toolkit toolkit(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
