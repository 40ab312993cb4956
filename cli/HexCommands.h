// The three commands of cycle-timer-hex. `lines` and `patch` compute the lines
// with the configurator's own scheme, through the headless configurator, so they
// give exactly the bytes the window gives; `decode` reads a record back with the
// Intel HEX reader and the configuration record's layout.
//
// Messages go to `err`, one line each, prefixed with the program name; results go
// to `out`, but a file written with --output "-" (or on POSIX "/dev/stdout") goes to
// the process's standard output descriptor itself (see os/FileReplacement.h). The exit code
// is 0 on success, 1 when a file cannot be read, used or written (nothing is
// written then), 2 for a wrong command line.
#pragma once

#include <string>
#include <vector>

#include "cli/HexCommandLine.h"
#include "cli/Output.h"

namespace hexcli {

inline constexpr int exitSuccess = 0;
inline constexpr int exitFailure = 1;
inline constexpr int exitUsage = 2;

// Runs a parsed invocation. `codeset` is the terminal's encoding (for the header
// line that `lines` prints); the descriptor `standardInput` is read by `decode -`.
int runInvocation(const Invocation& invocation, const std::string& codeset, int standardInput,
                  Output& out, Output& err);

// Parses `arguments` (without the program name) and runs them.
int runCommandLine(const std::vector<std::string>& arguments, const std::string& codeset,
                   int standardInput, Output& out, Output& err);

}  // namespace hexcli
