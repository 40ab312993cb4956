// The cable: several data links bundled into one. A TZOCableVar on the consuming
// side asks for one wire with a cable request, a TData that carries the wire number
// and the address of the reader's record; the request travels along a single data
// link (through any number of container boundaries, which forward it unchanged) to
// a TZOCableData, which pulls that wire straight into the reader's record.
#pragma once

#include <cstdint>

#include "runtime/Share.h"

class TCable : public TObject {
public:
    std::uint8_t WireBase = 0;  // number of the cable's first wire

    // Does nothing here; the data side sizes its wires.
    virtual void setWireCount(std::uint16_t count);
};

// kind kindCableRequest, intValue the wire, nextValue the record that receives the
// wire's value, nextPoint null.
void makeCableRequest(TData& request, TData* requester, std::int32_t wire);
inline bool isCableRequest(const TData& data) { return data.kind == kindCableRequest; }
