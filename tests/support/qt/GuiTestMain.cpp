// Main of the GUI test binaries: the toolkit session comes from our platform
// layer, as in the program. Settings files go to Qt's test location, so tests never
// touch the user's own settings. Without a platform named, tests run offscreen.
#include <gtest/gtest.h>

#include <QStandardPaths>

#include "platform/Application.h"

int main(int argc, char** argv) {
    // CTest lists the tests without the tests' environment: without a display the
    // toolkit would abort, so the offscreen platform is the default here too.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    platform::Toolkit toolkit(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
