// Main of the GUI test binaries in the browser: the toolkit session comes from our
// platform layer, as in the program. Each run has a browser profile of its own
// (runner/run.js), so the settings in the page's localStorage start empty. The
// variables the runner forwards become the program's environment. The exit code goes
// to the runner, which ends with it: a page has no process to end.
#include <emscripten/emscripten.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/Application.h"

EM_JS(void, ctt_exit, (int code), {
    if (window.cttExit) window.cttExit(code);
});

// "NAME=value" lines, malloc'ed.
EM_JS(char*, ctt_environment, (), {
    var variables = window.cttEnvironment || {};
    var text = Object.keys(variables).map(function(name) {
        return name + "=" + variables[name] + "\n";
    }).join("");
    var size = lengthBytesUTF8(text) + 1;
    var pointer = _malloc(size);
    stringToUTF8(text, pointer, size);
    return pointer;
});

int main(int argc, char** argv) {
    char* environment = ctt_environment();
    const std::string lines = environment;
    std::free(environment);
    for (std::size_t at = 0; at < lines.size();) {
        const std::size_t end = lines.find('\n', at);
        const std::string line = lines.substr(at, end - at);
        const std::size_t equals = line.find('=');
        if (equals != std::string::npos)
            ::setenv(line.substr(0, equals).c_str(), line.substr(equals + 1).c_str(), 1);
        at = end == std::string::npos ? lines.size() : end + 1;
    }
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
