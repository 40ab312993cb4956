// cycle-timer-hex: the configurator's computation on the command line. It prints or
// saves the firmware file lines, reads a configuration record back and patches it
// into a firmware file; see HexCommands.h.
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "cli/HexCommands.h"
#include "cli/TerminalText.h"

int main(int argc, char** argv) {
    int code = hexcli::exitFailure;
    // No input may end the program with an exception; what cannot be done (memory
    // running out) is a failure with a message like any other.
    try {
        // Only the character encoding is taken from the environment: the header line
        // is printed in it.
        std::setlocale(LC_CTYPE, "");
        const std::vector<std::string> arguments(argv + 1, argv + argc);
        code =
            hexcli::runCommandLine(arguments, localeCodeset(), STDIN_FILENO, std::cout, std::cerr);
    } catch (const std::exception& failure) {
        std::cerr << hexcli::programName << ": " << failure.what() << '\n';
        code = hexcli::exitFailure;
    }
    // Output that never reached its file (a full disk, a closed pipe) is a failure.
    std::cout.flush();
    if (!std::cout || std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::cerr << hexcli::programName << ": write error on standard output\n";
        return code == hexcli::exitSuccess ? hexcli::exitFailure : code;
    }
    return code;
}
