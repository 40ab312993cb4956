// The hub turns one event into an ordered series: whatever reaches any of its
// inputs is passed to each output in turn, each output getting its own copy of the
// unchanged incoming record. It is how the schemes put steps in order.
#pragma once

#include <cstdint>
#include <vector>

#include "runtime/Share.h"

class TZOHub : public TObject {
public:
    std::uint8_t OutputCount = 0;  // outputs that workIn fires
    std::uint8_t InputCount = 0;   // informational; nothing reads it
    std::vector<TPointRec> eventOut;

    // Sizes eventOut to n (new entries unlinked); OutputCount keeps the low 8 bits.
    void setOutputCount(std::uint16_t n);

    // Fires outputs 0 .. OutputCount-1 in order, each with a copy of the input;
    // output i+1 fires only after everything output i started has returned.
    void workIn(TData& input, std::uint16_t index);
};
