#include "zoHub.h"

void TZOHub::setOutputCount(std::uint16_t n) {
    eventOut.resize(n);
    OutputCount = static_cast<std::uint8_t>(n & 0xFF);
}

void TZOHub::workIn(TData& input, std::uint16_t) {
    // A copy per output, so a reader that consumes the value while output i runs
    // does not take it away from output i+1.
    for (std::size_t i = 0; i < OutputCount && i < eventOut.size(); ++i)
        fireCopy(eventOut[i], input);
}
