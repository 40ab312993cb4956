// Runs a program as a subprocess for the tests: arguments as given (no shell),
// a chosen environment, standard input from a file or /dev/null, standard output
// and standard error caught in files and read back. Waits for the process to end.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace clitest {

struct RunResult {
    int exitCode = -1;  // -1 when the process did not end normally
    std::string out;
    std::string err;
};

inline std::string readWhole(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// `scratch` is a folder where the caught output may be kept. With `stdoutPath`
// standard output goes to that file (a device such as /dev/full) and is not read.
inline RunResult runProgram(const std::string& program, const std::vector<std::string>& arguments,
                            const std::filesystem::path& scratch,
                            const std::vector<std::string>& environment = {"LC_ALL=C.UTF-8"},
                            const std::string& stdinPath = "/dev/null",
                            const std::string& stdoutPath = "") {
    const std::string outPath =
        stdoutPath.empty() ? (scratch / ".run-stdout").string() : stdoutPath;
    const std::string errPath = (scratch / ".run-stderr").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, stdinPath.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);

    std::vector<std::string> argumentCopies;
    argumentCopies.push_back(program);
    argumentCopies.insert(argumentCopies.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& argument : argumentCopies) argv.push_back(argument.data());
    argv.push_back(nullptr);
    std::vector<std::string> environmentCopies = environment;
    std::vector<char*> envp;
    for (std::string& variable : environmentCopies) envp.push_back(variable.data());
    envp.push_back(nullptr);

    RunResult result;
    pid_t pid = 0;
    const int spawned =
        posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return result;
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    if (stdoutPath.empty()) {
        result.out = readWhole(outPath);
        std::filesystem::remove(outPath);
    }
    result.err = readWhole(errPath);
    std::filesystem::remove(errPath);
    return result;
}

}  // namespace clitest
