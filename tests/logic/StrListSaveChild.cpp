// One save of a string list, run as a child of the fault tests so that faults can be
// injected into it (a preloaded library, a removed working folder) without touching
// the test process. Arguments: the file name, then the lines. Exit status: 0 the
// save went through, 10 it failed and eventSaveFailed carried exactly the name,
// 11 it failed otherwise, 2 wrong use.
#include <cstdint>
#include <string>

#include "elements/logic/zoStrList.h"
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
    return probe.failures == 1 && probe.name == argv[1] ? 10 : 11;
}
