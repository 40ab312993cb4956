// SIGTERM, SIGINT and SIGHUP through a self-pipe: the handler only writes a byte
// into a non-blocking pipe, which is all a signal handler may safely do; the loop
// reads the pipe on its own thread. The previous handlers come back at the end.
#include "os/TerminationSignals.h"

#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <iterator>

namespace os {

namespace {

int signalPipe[2] = {-1, -1};
constexpr int caught[] = {SIGTERM, SIGINT, SIGHUP};
struct sigaction previous[std::size(caught)]{};

void onTerminationSignal(int) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &byte, 1);
}

}  // namespace

TerminationSignals::TerminationSignals() {
    if (::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
    struct sigaction action {};
    action.sa_handler = &onTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < std::size(caught); ++i)
        ::sigaction(caught[i], &action, &previous[i]);
    active_ = true;
}

TerminationSignals::~TerminationSignals() {
    if (!active_) return;
    for (std::size_t i = 0; i < std::size(caught); ++i)
        ::sigaction(caught[i], &previous[i], nullptr);
    ::close(signalPipe[0]);
    ::close(signalPipe[1]);
    signalPipe[0] = signalPipe[1] = -1;
}

int TerminationSignals::wakeDescriptor() const { return active_ ? signalPipe[0] : -1; }

bool TerminationSignals::take() {
    if (!active_) return false;
    bool came = false;
    char byte;
    while (::read(signalPipe[0], &byte, 1) > 0) came = true;
    return came;
}

}  // namespace os
