// The process entry of the configurator.
#include <string>

#include "platform/Application.h"
#include "scheme/Plinto.h"
#include "scheme/PlintoCommandLine.h"

int main(int argc, char** argv) {
    // Read from the arguments as given, before the toolkit takes its own options out.
    const std::string parameter = firstParameter(commandLineFromArguments(argc, argv));
    platform::Toolkit toolkit(argc, argv);
    return runPlinto(parameter);
}
