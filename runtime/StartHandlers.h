// The start handler list: elements register what must run once the whole scheme is
// built, and running the list switches the runtime on.
#pragma once

using TStartCallback = void (*)(void* data);

extern bool schemeStarted;

void registerStartHandler(TStartCallback callback, void* data);
// Runs every pair in order, also those appended while the list runs, then empties
// the list and sets schemeStarted.
void runStartHandlers();
