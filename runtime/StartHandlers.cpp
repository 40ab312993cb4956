#include "StartHandlers.h"

#include <cstddef>
#include <utility>
#include <vector>

bool schemeStarted = false;

namespace {
std::vector<std::pair<TStartCallback, void*>>& startHandlers() {
    static std::vector<std::pair<TStartCallback, void*>> list;
    return list;
}
}  // namespace

void registerStartHandler(TStartCallback callback, void* data) {
    startHandlers().emplace_back(callback, data);
}

void runStartHandlers() {
    auto& list = startHandlers();
    // The length is read each round: handlers registered meanwhile run in this pass.
    for (std::size_t i = 0; i < list.size(); ++i) {
        const auto [callback, data] = list[i];
        callback(data);
    }
    list.clear();
    schemeStarted = true;
}
