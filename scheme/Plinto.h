// The main program's body, apart from the process entry so that tests can run it.
#pragma once

#include <string_view>

// With the toolkit started: "/ih" shows only the information box; anything else
// builds the configurator, starts it, runs the message loop until the main window
// is closed and destroys the scheme. Returns the exit code, 0.
int runPlinto(std::string_view firstParameter);
