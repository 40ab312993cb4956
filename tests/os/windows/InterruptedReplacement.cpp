// For FileReplacementTest on Windows: a replacement of FILE that a console event
// interrupts, as a process of its own. It writes beyond the buffer, calls the
// console control handler for EVENT (a number) as the system would, and ends the
// way the system's own handler ends a program after it: at once, with the file
// still open. Exit code 3 when something else happened.
//   interrupted_replacement FILE EVENT
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "os/FileReplacement.h"

int main(int argc, char** argv) {
    if (argc != 3) return 3;
    os::FileReplacement replacement;
    std::string problem;
    if (!replacement.open(argv[1], problem) ||
        !replacement.write(std::string(200000, 'n'), problem)) {
        std::fprintf(stderr, "%s\n", problem.c_str());
        return 3;
    }
    if (os::handleConsoleControl(std::strtoul(argv[2], nullptr, 10))) return 3;
    ::ExitProcess(STATUS_CONTROL_C_EXIT);
}
