// The providing end of a cable: one data point per wire. A cable request that
// reaches varCable is answered by pulling the asked wire straight into the
// requester's record, so for the reader a wire behaves exactly like the data point
// behind it, kindNoLink of an unlinked wire included.
#pragma once

#include <cstdint>
#include <vector>

#include "ShareCable.h"

class TZOCableData : public TCable {
public:
    std::vector<TPointRec> dataWire;

    // Sizes dataWire to count; new wires are unlinked.
    void setWireCount(std::uint16_t count) override;

    // Anything but a cable request is ignored; a wire number outside the cable
    // leaves the requester's record as the reader prepared it.
    void varCable(TData& request, std::uint16_t index);

    // The wire that varCable would pull for a request of `wire`, when `end` is linked
    // to the varCable of a cable's data end; else null.
    static const TPointRec* wireAsked(const TPointRec& end, std::int32_t wire);
};
