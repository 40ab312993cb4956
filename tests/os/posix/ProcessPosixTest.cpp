// The operating-system seam on POSIX: the user's settings folder by the base
// directory rules, termination signals caught while the catcher exists, and no
// command line as one text.
#include <gtest/gtest.h>
#include <poll.h>

#include <csignal>
#include <cstdlib>
#include <optional>
#include <string>

#include "os/ProgramArguments.h"
#include "os/TerminationSignals.h"
#include "os/UserSettingsFolder.h"

namespace {

// POSIX hands over an argument vector, never one line.
TEST(ProgramArguments, ThereIsNoCommandLineText) { EXPECT_EQ(os::commandLineText(), ""); }

// Sets or removes an environment variable for the scope, and puts it back after.
class ScopedVariable {
public:
    // The old value is copied into a string before the variable changes, because the pointer from
    // getenv may not survive setenv or unsetenv. No value removes the variable, while an empty
    // string sets it to empty; the cases below need both.
    ScopedVariable(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }
    // An empty old_ means the variable did not exist before, so it is removed again rather than
    // left set to an empty text.
    ~ScopedVariable() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }
    // A copy would restore the variable a second time, possibly after someone else had set it.
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    // Only the pointer is kept, so the name must outlive the object; the tests pass literals.
    const char* name_;
    std::optional<std::string> old_;
};

// Unset, empty and relative values of XDG_CONFIG_HOME all fall back to the home's .config. The
// root as home must give "/.config" with one slash, not "//.config".
TEST(UserSettingsFolder, FollowsTheBaseDirectoryRules) {
    const struct {
        const char* what;
        std::optional<std::string> config;
        std::optional<std::string> home;
        std::string folder;
    } cases[] = {
        {"XDG_CONFIG_HOME wins", "/tmp/conf", "/home/u", "/tmp/conf"},
        {"its trailing slashes go", "/tmp/conf//", "/home/u", "/tmp/conf"},
        {"unset: the home's .config", std::nullopt, "/home/u", "/home/u/.config"},
        {"empty: the home's .config", "", "/home/u", "/home/u/.config"},
        {"relative: ignored", "conf", "/home/u", "/home/u/.config"},
        {"the root as home", std::nullopt, "/", "/.config"},
    };
    for (const auto& c : cases) {
        // Both objects live for one pass of the loop, so each case starts from the environment the
        // test was run with and not from the previous case's values.
        const ScopedVariable config("XDG_CONFIG_HOME", c.config);
        const ScopedVariable home("HOME", c.home);
        EXPECT_EQ(os::userSettingsFolder(), c.folder) << c.what;
    }
}

// With both variables removed the result depends on the account running the test, so only its
// shape is checked: a full path that ends in "/.config", whose length is the 8 below.
TEST(UserSettingsFolder, WithoutHomeTheUserDatabaseNamesIt) {
    const ScopedVariable config("XDG_CONFIG_HOME", std::nullopt);
    const ScopedVariable home("HOME", std::nullopt);
    const std::string folder = os::userSettingsFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.front(), '/');
    EXPECT_EQ(folder.substr(folder.size() - 8), "/.config") << folder;
}

// A timeout of 0 asks for the state at this moment, so the check before any signal answers false
// without waiting.
bool readable(int descriptor) {
    pollfd wait{descriptor, POLLIN, 0};
    return ::poll(&wait, 1, 0) == 1 && (wait.revents & POLLIN) != 0;
}

// A new catcher is made for each signal, so nothing pending from one can satisfy the checks of the
// next. Between raise and take the descriptor must be readable, since that is what wakes a loop
// waiting in poll.
TEST(TerminationSignals, ASignalWakesTheLoopInsteadOfEndingTheProcess) {
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        os::TerminationSignals signals;
        ASSERT_TRUE(signals.active());
        EXPECT_FALSE(readable(signals.wakeDescriptor()));
        EXPECT_FALSE(signals.take()) << "nothing came yet";
        ASSERT_EQ(::raise(signal), 0);
        EXPECT_TRUE(readable(signals.wakeDescriptor())) << signal;
        EXPECT_TRUE(signals.take()) << signal;
        EXPECT_FALSE(signals.take()) << "each request is taken once";
    }
}

// The count stays 0 while the catcher lives and becomes 1 after its scope ends. The second raise
// reaches the restored handler; under the default action SIGHUP would end the test program.
TEST(TerminationSignals, TheEarlierHandlerComesBack) {
    static int earlier = 0;
    struct sigaction own {};
    own.sa_handler = [](int) { ++earlier; };
    struct sigaction saved {};
    ASSERT_EQ(::sigaction(SIGHUP, &own, &saved), 0);
    {
        os::TerminationSignals signals;
        ::raise(SIGHUP);
        EXPECT_EQ(earlier, 0) << "caught while the catcher exists";
    }
    ::raise(SIGHUP);
    EXPECT_EQ(earlier, 1) << "the handler set before is in place again";
    ::sigaction(SIGHUP, &saved, nullptr);
}

}  // namespace
