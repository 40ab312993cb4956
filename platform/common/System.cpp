// The system's facts: the screen and the system colours from the backend's driver,
// made once for the process; the program's path, arguments and command line from
// the operating-system seam, as code page 1251 text.
#include "platform/System.h"

#include <memory>

#include "os/FileName.h"
#include "os/ProgramArguments.h"
#include "os/ProgramPath.h"
#include "os/Utf16.h"
#include "platform/common/Backend.h"
#include "platform/common/SystemDriver.h"

namespace platform {

namespace {

// The driver keeps no state of its own: it asks the toolkit each time.
const SystemDriver& systemDriver() {
    static const std::unique_ptr<SystemDriver> driver = backend::newSystemDriver();
    return *driver;
}

// A command line's text (UTF-8 on Windows, the bytes as given on POSIX, taken as
// UTF-8) through the one converter; an unpaired surrogate is one "?".
std::string cp1251FromCommandLine(std::string_view text) {
    return cp1251FromUtf16(os::utf16FromUtf8(text));
}

}  // namespace

std::int32_t screenWidth() { return systemDriver().screenWidth(); }
std::int32_t screenHeight() { return systemDriver().screenHeight(); }
std::int32_t screenDpi() { return systemDriver().screenDpi(); }

std::uint32_t resolveColor(std::uint32_t color) {
    if ((color & 0xFF000000u) == 0) return color;
    return systemDriver().systemColor(color & 0xFFu);
}

std::string programPath() { return os::cp1251FromSystemName(os::programPath()); }

std::string programFolder() { return os::cp1251FromSystemName(os::programFolder()); }

std::vector<std::string> arguments() {
    std::vector<std::string> result;
    for (const std::string& argument : os::startingArguments())
        result.push_back(cp1251FromCommandLine(argument));
    return result;
}

std::string commandLine() { return cp1251FromCommandLine(os::commandLineText()); }

}  // namespace platform
