// cycle-timer-hex: the configurator's computation on the command line. It prints or
// saves the firmware file lines, reads a configuration record back and patches it
// into a firmware file; see HexCommands.h.
//
// One entry on every system; what differs is the operating-system seam's answer.
// The arguments come from os::programArguments (on Windows the wide command line),
// the header line's encoding from the user's locale (os/TerminalText.h). Where the
// streams take text only whole (Windows: to a console as Unicode, to a file or a pipe
// as UTF-8 bytes with plain LF line ends, os/StandardStreams.h), the results and
// messages are written once the command has run; elsewhere they go to stdout and
// stderr as they come.
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "cli/HexCommands.h"
#include "cli/Output.h"
#include "os/ProgramArguments.h"
#include "os/StandardStreams.h"
#include "os/TerminalText.h"

namespace {

// The C library's descriptor of standard input, on every system.
constexpr int standardInput = 0;

// Runs the command line; no input may end the program with an exception: what
// cannot be done (memory running out) is a failure with a message like any other.
int run(int argc, char** argv, const std::string& codeset, hexcli::Output& out,
        hexcli::Output& err) {
    try {
        return hexcli::runCommandLine(os::programArguments(argc, argv), codeset, standardInput, out,
                                      err);
    } catch (const std::exception& failure) {
        err << hexcli::programName << ": " << failure.what() << '\n';
        return hexcli::exitFailure;
    }
}

// Output that never reached its file (a full disk, a closed pipe) is a failure.
int afterWriteError(int code, hexcli::Output& err) {
    err << hexcli::programName << ": write error on standard output\n";
    return code == hexcli::exitSuccess ? hexcli::exitFailure : code;
}

int runGathered(int argc, char** argv, const std::string& codeset) {
    hexcli::GatheredOutput out;
    hexcli::GatheredOutput err;
    int code = run(argc, argv, codeset, out, err);
    if (!os::writeStandardOutput(out.text())) code = afterWriteError(code, err);
    os::writeStandardError(err.text());
    return code;
}

int runStreamed(int argc, char** argv, const std::string& codeset) {
    hexcli::StreamOutput out(stdout);
    hexcli::StreamOutput err(stderr);
    const int code = run(argc, argv, codeset, out, err);
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) return afterWriteError(code, err);
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    os::useBinaryStandardStreams();
    // Only the character encoding is taken from the environment: the header line is
    // printed in it.
    const std::string codeset = os::useTerminalEncoding();
    return os::standardStreamsTakeWholeText() ? runGathered(argc, argv, codeset)
                                              : runStreamed(argc, argv, codeset);
}
