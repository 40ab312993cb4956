// Driver for counting instructions under callgrind (callgrind-recompute.sh): builds
// the headless configurator, checks that it agrees with the direct computation,
// then runs N recomputations through the scheme and N direct computations, each
// loop in a function of its own so that callgrind can collect one loop at a time
// (--toggle-collect). Usage: recompute_count N.
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "DirectLines.h"
#include "scheme/HeadlessConfigurator.h"

namespace {

constexpr std::int64_t days = 1, hours = 2, minutes = 3, seconds = 4, correction = 10;

}  // namespace

// Unmangled names for callgrind's --toggle-collect.
extern "C" __attribute__((noinline)) std::size_t benchSchemeLoop(HeadlessConfigurator& scheme,
                                                                 long count) {
    std::size_t bytes = 0;
    for (long i = 0; i < count; ++i) {
        scheme.recompute();
        bytes += scheme.lines()[1].size();
    }
    return bytes;
}

extern "C" __attribute__((noinline)) std::size_t benchDirectLoop(long count) {
    std::size_t bytes = 0;
    for (long i = 0; i < count; ++i) {
        const std::array<std::string, 3> lines =
            directLines(days, hours, minutes, seconds, correction);
        bytes += lines[1].size();
    }
    return bytes;
}

int main(int argc, char** argv) {
    const long count = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 1000;
    HeadlessConfigurator scheme;
    scheme.setDays(std::to_string(days));
    scheme.setHours(std::to_string(hours));
    scheme.setMinutes(std::to_string(minutes));
    scheme.setSeconds(std::to_string(seconds));
    scheme.setCorrection(std::to_string(correction));
    scheme.recompute();  // the first run sizes the scheme's buffers
    const std::array<std::string, 3> expected =
        directLines(days, hours, minutes, seconds, correction);
    if (scheme.lines() != std::vector<TText>(expected.begin(), expected.end())) {
        std::fprintf(stderr, "the scheme and the direct computation disagree\n");
        return 1;
    }
    const std::size_t a = benchSchemeLoop(scheme, count);
    const std::size_t b = benchDirectLoop(count);
    std::printf("%ld recomputations; %zu and %zu record bytes\n", count, a, b);
    return a == b ? 0 : 1;
}
