// One save of a string list, run as a child of the fault tests so that faults can be
// injected into it (a preloaded library, a removed working folder) without touching
// the test process. Arguments: the file name, then the lines. Exit status: 0 the
// save went through, 10 it failed and eventSaveFailed carried exactly the name and,
// after a CR LF, the system's text for the error the fault made (FAULT_ERRNO, EIO
// by default; ENOENT for a removed working folder), 11 it failed otherwise, 2 wrong
// use.
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "elements/logic/zoStrList.h"
#include "os/SystemError.h"
#include "runtime/SchemeLink.h"

namespace {

class FailureProbe : public TObject {
public:
    int failures = 0;
    std::string name;
    void workFailed(TData& data, std::uint16_t) {
        ++failures;
        name = toText(data);
    }
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    installDispatchers();
    TZOStrList list;
    std::string text;
    for (int i = 2; i < argc; ++i) {
        text += argv[i];
        text += '\r';
    }
    list.Strings(text);
    FailureProbe probe;
    link<&FailureProbe::workFailed>(list.eventSaveFailed, &probe);
    TPointRec save;
    link<&TZOStrList::workSave>(save, &list, 5);

    fireText(save, argv[1]);

    if (probe.failures == 0) return 0;
    int error = EIO;
    if (const char* fault = std::getenv("FAULT_ERRNO")) error = std::atoi(fault);
    if (std::getenv("FAULT_PATH") == nullptr) error = ENOENT;
    const std::string expected =
        std::string(argv[1]) + "\r\n" + os::systemErrorText(static_cast<unsigned long>(error));
    return probe.failures == 1 && probe.name == expected ? 10 : 11;
}
