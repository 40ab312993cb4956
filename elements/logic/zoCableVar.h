// The consuming end of a cable: var point i answers wire i (plus WireBase) of the
// TZOCableData at the far end of dataCable. When dataCable is unlinked, or leads to
// something that is not a cable's data end, the reader's record stays as the
// reader prepared it (normally empty).
#pragma once

#include <cstdint>

#include "ShareCable.h"

class TZOCableVar : public TCable {
public:
    TPointRec dataCable;

    // setWireCount is inherited unchanged: the wire count has no effect here.
    void varWire(TData& result, std::uint16_t index);
    // The same answer as varWire without a record, where the wire's own far end gives
    // one: the cable is followed to its data end and on to the wire.
    static bool answerWire(void* target, std::uint16_t index, TAnswerView& answer);
};

template <>
inline constexpr TQuickAnswer quickAnswerOf<&TZOCableVar::varWire> = &TZOCableVar::answerWire;
