// Runs a program as a subprocess for the tests: arguments as given (no shell),
// a chosen environment, standard input from a file or /dev/null, standard output
// and standard error caught in files (or standard output in a pipe) and read back.
// runProgram waits for the process to end; startProgram and waitForEnd let a test
// act on a running process, with a bounded wait.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/TestTime.h"

namespace clitest {

struct RunResult {
    int exitCode = -1;  // -1 when the process did not end normally
    std::string out;
    std::string err;
};

struct RunOptions {
    std::vector<std::string> environment{"LC_ALL=C.UTF-8"};
    std::string stdinPath = "/dev/null";
    // With a path standard output goes to that file or device (such as /dev/full) and
    // is not read; `appendStdout` opens it for appending, as a shell's ">>" does.
    std::string stdoutPath;
    bool appendStdout = false;
    bool pipeStdout = false;  // standard output is a pipe, read back
};

inline std::string readWhole(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

struct Started {
    pid_t pid = -1;  // -1 when the program could not be started
    int stdoutPipe = -1;
};

inline std::string outPathIn(const std::filesystem::path& scratch) {
    return (scratch / ".run-stdout").string();
}
inline std::string errPathIn(const std::filesystem::path& scratch) {
    return (scratch / ".run-stderr").string();
}

// `scratch` is a folder where the caught output is kept.
inline Started startProgram(const std::string& program, const std::vector<std::string>& arguments,
                            const std::filesystem::path& scratch, const RunOptions& options) {
    const std::string outPath =
        options.stdoutPath.empty() ? outPathIn(scratch) : options.stdoutPath;
    const std::string errPath = errPathIn(scratch);
    Started started;
    int pipeEnds[2] = {-1, -1};
    if (options.pipeStdout && ::pipe2(pipeEnds, O_CLOEXEC) != 0) return started;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, options.stdinPath.c_str(), O_RDONLY, 0);
    if (options.pipeStdout)
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 1);
    else
        posix_spawn_file_actions_addopen(
            &actions, 1, outPath.c_str(),
            O_WRONLY | O_CREAT | (options.appendStdout ? O_APPEND : O_TRUNC), 0600);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);

    std::vector<std::string> argumentCopies;
    argumentCopies.push_back(program);
    argumentCopies.insert(argumentCopies.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& argument : argumentCopies) argv.push_back(argument.data());
    argv.push_back(nullptr);
    std::vector<std::string> environmentCopies = options.environment;
    std::vector<char*> envp;
    for (std::string& variable : environmentCopies) envp.push_back(variable.data());
    envp.push_back(nullptr);

    // Started as a shell starts a program in the foreground: SIGINT and SIGTERM do
    // what they usually do, whatever this process ignores or blocks.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t usual;
    sigemptyset(&usual);
    sigaddset(&usual, SIGINT);
    sigaddset(&usual, SIGTERM);
    posix_spawnattr_setsigdefault(&attributes, &usual);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

    pid_t pid = -1;
    const int spawned =
        posix_spawn(&pid, program.c_str(), &actions, &attributes, argv.data(), envp.data());
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (options.pipeStdout) ::close(pipeEnds[1]);
    if (spawned != 0) {
        if (options.pipeStdout) ::close(pipeEnds[0]);
        return started;
    }
    started.pid = pid;
    started.stdoutPipe = options.pipeStdout ? pipeEnds[0] : -1;
    return started;
}

// The wait status of a started process once it ends; nothing when it has not
// ended within `limit`, stretched by the test time scale (it is then killed and
// reaped).
inline std::optional<int> waitForEnd(pid_t pid, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + testtime::scaled(limit);
    int status = 0;
    for (;;) {
        const pid_t ended = ::waitpid(pid, &status, WNOHANG);
        if (ended == pid) return status;
        if (ended < 0 && errno != EINTR) return std::nullopt;
        if (std::chrono::steady_clock::now() > deadline) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ::kill(pid, SIGKILL);
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return std::nullopt;
}

inline RunResult runProgram(const std::string& program, const std::vector<std::string>& arguments,
                            const std::filesystem::path& scratch, const RunOptions& options) {
    RunResult result;
    const Started started = startProgram(program, arguments, scratch, options);
    if (started.pid < 0) return result;
    if (started.stdoutPipe >= 0) {  // read to the end first, so the writer never blocks
        char buffer[4096];
        for (;;) {
            const ssize_t got = ::read(started.stdoutPipe, buffer, sizeof buffer);
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) break;
            result.out.append(buffer, static_cast<std::size_t>(got));
        }
        ::close(started.stdoutPipe);
    }
    int status = 0;
    while (::waitpid(started.pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    if (!options.pipeStdout && options.stdoutPath.empty()) {
        result.out = readWhole(outPathIn(scratch));
        std::filesystem::remove(outPathIn(scratch));
    }
    result.err = readWhole(errPathIn(scratch));
    std::filesystem::remove(errPathIn(scratch));
    return result;
}

inline RunResult runProgram(const std::string& program, const std::vector<std::string>& arguments,
                            const std::filesystem::path& scratch,
                            const std::vector<std::string>& environment = {"LC_ALL=C.UTF-8"},
                            const std::string& stdinPath = "/dev/null",
                            const std::string& stdoutPath = "") {
    RunOptions options;
    options.environment = environment;
    options.stdinPath = stdinPath;
    options.stdoutPath = stdoutPath;
    return runProgram(program, arguments, scratch, options);
}

}  // namespace clitest
