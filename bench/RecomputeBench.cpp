// One full recomputation through the headless configurator (the dataflow scheme:
// codes, display text, EEPROM code text, file lines into the string list) against
// a direct hand-written computation of the same three lines, and the heap
// allocations each makes per recomputation (AllocationCount.h).
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "AllocationCount.h"
#include "DirectLines.h"
#include "scheme/HeadlessConfigurator.h"

namespace {

constexpr std::int64_t days = 1, hours = 2, minutes = 3, seconds = 4, correction = 10;

// Built once, with the benchmark's inputs set.
HeadlessConfigurator& configurator() {
    static HeadlessConfigurator* const instance = [] {
        auto* c = new HeadlessConfigurator;
        c->setDays(std::to_string(days));
        c->setHours(std::to_string(hours));
        c->setMinutes(std::to_string(minutes));
        c->setSeconds(std::to_string(seconds));
        c->setCorrection(std::to_string(correction));
        return c;
    }();
    return *instance;
}

void BM_SchemeRecompute(benchmark::State& state) {
    HeadlessConfigurator& scheme = configurator();
    scheme.recompute();
    const std::array<std::string, 3> expected =
        directLines(days, hours, minutes, seconds, correction);
    if (scheme.lines() != std::vector<TText>(expected.begin(), expected.end())) {
        state.SkipWithError("the scheme and the direct computation disagree");
        return;
    }
    for (auto _ : state) {
        scheme.recompute();
        benchmark::DoNotOptimize(scheme.lines().data());
    }
    const std::int64_t before = allocationCount();
    scheme.recompute();
    state.counters["allocations"] = static_cast<double>(allocationCount() - before);
}
BENCHMARK(BM_SchemeRecompute);

void BM_DirectLines(benchmark::State& state) {
    for (auto _ : state) {
        std::array<std::string, 3> lines = directLines(days, hours, minutes, seconds, correction);
        benchmark::DoNotOptimize(lines.data());
    }
    const std::int64_t before = allocationCount();
    {
        std::array<std::string, 3> lines = directLines(days, hours, minutes, seconds, correction);
        benchmark::DoNotOptimize(lines.data());
    }
    state.counters["allocations"] = static_cast<double>(allocationCount() - before);
}
BENCHMARK(BM_DirectLines);

}  // namespace

BENCHMARK_MAIN();
