// No termination signals on Windows (TerminationSignals.h says why): never active.
#include "os/TerminationSignals.h"

namespace os {

TerminationSignals::TerminationSignals() = default;
TerminationSignals::~TerminationSignals() = default;

int TerminationSignals::wakeDescriptor() const { return -1; }

bool TerminationSignals::take() { return false; }

}  // namespace os
