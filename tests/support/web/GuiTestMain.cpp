// Main of the GUI test binaries in the browser: the toolkit session comes from our
// platform layer, as in the program. Each run has a browser profile of its own
// (runner/run.js), so the settings in the page's localStorage start empty. The exit
// code goes to the runner, which ends with it: a page has no process to end.
#include <emscripten/emscripten.h>
#include <gtest/gtest.h>

#include <cstdio>

#include "platform/Application.h"

EM_JS(void, ctt_exit, (int code), {
    if (window.cttExit) window.cttExit(code);
});

int main(int argc, char** argv) {
    int result;
    {
        platform::Toolkit toolkit(argc, argv);
        ::testing::InitGoogleTest(&argc, argv);
        result = RUN_ALL_TESTS();
    }
    std::fflush(stdout);
    std::fflush(stderr);
    ctt_exit(result);
    return result;
}
