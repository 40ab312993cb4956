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
#include "scheme/HeadlessConfigurator.h"

namespace {

constexpr std::int64_t days = 1, hours = 2, minutes = 3, seconds = 4, correction = 10;

// "Замените эти строки в файле прошивки Quorvel" in code page 1251.
const std::string header =
    "\xC7\xE0\xEC\xE5\xED\xE8\xF2\xE5 \xFD\xF2\xE8 \xF1\xF2\xF0\xEE\xEA\xE8 \xE2 "
    "\xF4\xE0\xE9\xEB\xE5 \xEF\xF0\xEE\xF8\xE8\xE2\xEA\xE8 Quorvel";

// The three lines for whole-number inputs, computed directly.
std::array<std::string, 3> directLines(std::int64_t d, std::int64_t h, std::int64_t m,
                                       std::int64_t s, std::int64_t c) {
    const auto cycle = static_cast<std::uint32_t>(d * 86400 + h * 3600 + m * 60 + s);
    const auto code = static_cast<std::uint32_t>(32768 - c);
    const unsigned bytes[8] = {cycle >> 24, (cycle >> 16) & 0xFF, (cycle >> 8) & 0xFF, cycle & 0xFF,
                               0,           (code >> 8) & 0xFF,   code & 0xFF,         0xFF};
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string record = ":10420000";
    unsigned sum = 0x10 + 0x42;
    for (const unsigned b : bytes) {
        record += hex[b >> 4];
        record += hex[b & 15];
        record += "00";
        sum += b;
    }
    const unsigned checksum = (256 - sum % 256) % 256;
    record += hex[checksum >> 4];
    record += hex[checksum & 15];
    return {header, record, ":00000001FF"};
}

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
    if (scheme.lines() != std::vector<std::string>(expected.begin(), expected.end())) {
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
