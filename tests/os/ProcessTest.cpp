// The operating-system seam: the program's own path, and termination signals caught
// while the catcher exists.
#include <gtest/gtest.h>
#include <poll.h>

#include <csignal>
#include <string>

#include "os/ProgramPath.h"
#include "os/TerminationSignals.h"

namespace {

TEST(ProgramPath, NamesThisTestsOwnFile) {
    const std::string path = os::programPath();
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(path.front(), '/') << "a full path";
    // The test program's file name has to contain this text, so renaming the program means
    // changing this line too.
    EXPECT_NE(path.find("os_test"), std::string::npos) << path;
}

// The timeout of 0 makes poll look and return at once, so a descriptor with nothing to read gives
// false instead of blocking the test. POLLIN is checked separately because poll also counts a
// descriptor that has only an error or a hang-up.
bool readable(int descriptor) {
    pollfd wait{descriptor, POLLIN, 0};
    return ::poll(&wait, 1, 0) == 1 && (wait.revents & POLLIN) != 0;
}

TEST(TerminationSignals, ASignalWakesTheLoopInsteadOfEndingTheProcess) {
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        os::TerminationSignals signals;
        ASSERT_TRUE(signals.active());
        EXPECT_FALSE(readable(signals.wakeDescriptor()));
        EXPECT_FALSE(signals.take()) << "nothing came yet";
        // raise returns only after the handler has run, so the checks below need no waiting.
        ASSERT_EQ(::raise(signal), 0);
        EXPECT_TRUE(readable(signals.wakeDescriptor())) << signal;
        EXPECT_TRUE(signals.take()) << signal;
        EXPECT_FALSE(signals.take()) << "each request is taken once";
    }
}

TEST(TerminationSignals, TheEarlierHandlerComesBack) {
    // Static, because a lambda can become a plain handler pointer only if it captures nothing.
    static int earlier = 0;
    struct sigaction own {};
    own.sa_handler = [](int) { ++earlier; };
    struct sigaction saved {};
    // The handler from before the test is kept in saved and put back at the end, so that this
    // counting one does not stay for later tests.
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
