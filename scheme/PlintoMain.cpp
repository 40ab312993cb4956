// The process entry of the configurator.
#include <string>

#include "platform/Application.h"
#include "platform/System.h"
#include "scheme/Plinto.h"
#include "scheme/PlintoCommandLine.h"

int main(int argc, char** argv) {
    // The system's own command line where there is one (Windows); otherwise the line
    // is rebuilt from the arguments as given, before the toolkit takes its own
    // options out.
    std::string line = platform::commandLine();
    if (line.empty()) line = commandLineFromArguments(argc, argv);
    const std::string parameter = firstParameter(line);
    platform::Toolkit toolkit(argc, argv);
    return runPlinto(parameter);
}
