// Dispatch at scale: one event through a chain of elements, counted as events
// (handler calls) per second, with the stack each chain uses measured from the
// firing frame to the probe at its far end.
//  - Redirect chain: memory cells, each ending its work handler with a redirect to
//    the next; the dispatcher runs the whole chain in its loop, so the stack stays
//    flat however long the chain is.
//  - Nested chain: hubs with one output each, each firing the next with a copy;
//    every link nests a call, so the stack grows with the chain. It runs on a
//    thread of its own with a stack large enough for a million links.
#include <benchmark/benchmark.h>
#include <pthread.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include "elements/logic/zoHub.h"
#include "elements/logic/zoMemory.h"
#include "runtime/SchemeLink.h"
#include "runtime/Share.h"

namespace {

// The far end of a chain: counts the events that reach it and notes how deep the
// stack is there.
class Probe : public TObject {
public:
    std::int64_t calls = 0;
    const char* frame = nullptr;
    void workIn(TData&, std::uint16_t) {
        ++calls;
        frame = static_cast<const char*>(__builtin_frame_address(0));
    }
};

struct RedirectChain {
    std::vector<std::unique_ptr<TZOMemory>> cells;
    Probe probe;
    TPointRec entry;
    explicit RedirectChain(std::size_t length) : cells(length) {
        for (auto& cell : cells) cell = std::make_unique<TZOMemory>();
        for (std::size_t i = 0; i + 1 < length; ++i)
            link<&TZOMemory::workWrite>(cells[i]->eventValue, cells[i + 1]);
        link<&Probe::workIn>(cells.back()->eventValue, &probe);
        link<&TZOMemory::workWrite>(entry, cells.front());
    }
};

struct NestedChain {
    std::vector<std::unique_ptr<TZOHub>> hubs;
    Probe probe;
    TPointRec entry;
    explicit NestedChain(std::size_t length) : hubs(length) {
        for (auto& hub : hubs) {
            hub = std::make_unique<TZOHub>();
            hub->setOutputCount(1);
        }
        for (std::size_t i = 0; i + 1 < length; ++i)
            link<&TZOHub::workIn>(hubs[i]->eventOut[0], hubs[i + 1]);
        link<&Probe::workIn>(hubs.back()->eventOut[0], &probe);
        link<&TZOHub::workIn>(entry, hubs.front());
    }
};

// Runs `body` on a thread with a stack of `bytes` and waits for it.
void runWithStack(std::size_t bytes, const std::function<void()>& body) {
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, bytes);
    pthread_t thread;
    auto start = [](void* argument) -> void* {
        (*static_cast<const std::function<void()>*>(argument))();
        return nullptr;
    };
    if (pthread_create(&thread, &attributes, start, const_cast<std::function<void()>*>(&body)) != 0)
        std::abort();
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attributes);
}

// Fires the chain once per iteration and reports links per second and stack depth
// (also per link, for a chain whose stack grows with it).
template <class Chain>
void fireThrough(benchmark::State& state, Chain& chain, bool perLink) {
    const auto length = static_cast<std::int64_t>(state.range(0));
    const char* base = nullptr;
    for (auto _ : state) {
        base = static_cast<const char*>(__builtin_frame_address(0));
        fireInteger(chain.entry, 7);
    }
    if (chain.probe.calls != static_cast<std::int64_t>(state.iterations())) {
        state.SkipWithError("an event did not reach the end of the chain");
        return;
    }
    state.SetItemsProcessed(state.iterations() * length);
    const double depth = static_cast<double>(base - chain.probe.frame);
    state.counters["stack_bytes"] = depth;
    if (perLink) state.counters["stack_bytes_per_link"] = depth / static_cast<double>(length);
}

void BM_RedirectChain(benchmark::State& state) {
    installDispatchers();
    RedirectChain chain(static_cast<std::size_t>(state.range(0)));
    fireThrough(state, chain, false);
}
BENCHMARK(BM_RedirectChain)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_NestedChain(benchmark::State& state) {
    installDispatchers();
    NestedChain chain(static_cast<std::size_t>(state.range(0)));
    // 1 GiB of address space; only the pages the chain touches are used.
    runWithStack(std::size_t{1} << 30, [&] { fireThrough(state, chain, true); });
}
BENCHMARK(BM_NestedChain)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
