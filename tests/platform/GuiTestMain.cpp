// Main of the GUI test binaries: the toolkit session comes from our platform
// layer, as in the program. Settings files go to Qt's test location, so tests never
// touch the user's own settings.
#include <gtest/gtest.h>

#include <QStandardPaths>

#include "platform/Application.h"

int main(int argc, char** argv) {
    QStandardPaths::setTestModeEnabled(true);
    platform::Toolkit toolkit(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
