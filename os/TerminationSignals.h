// The requests to end the program that come from outside as signals: the session
// ending, a kill, Ctrl+C in the terminal. While a TerminationSignals object exists
// they are caught instead of ending the process at once; each one makes the wake-up
// ready, so the message loop can watch it, and take() answers whether any came since
// it was last asked. Only one object may exist at a time.
//
// POSIX only: SIGTERM, SIGINT and SIGHUP, the wake-up a descriptor that turns
// readable. Windows has no such signals for a window program (the session's end and
// a close request reach its windows as messages, and a console's Ctrl+C ends it as
// usual): there the object is never active.
#pragma once

namespace os {

class TerminationSignals {
public:
    TerminationSignals();
    ~TerminationSignals();
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

    // False when the signals could not be caught (they then end the process as usual)
    // and where the system has none.
    bool active() const { return active_; }
    // Readable while a request waits; -1 when not active.
    int wakeDescriptor() const;
    // Empties the wake-up and answers whether a request came.
    bool take();

private:
    bool active_ = false;
};

}  // namespace os
