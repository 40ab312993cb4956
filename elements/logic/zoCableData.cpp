/*
 * Answers cable requests by pulling the asked wire into the requester's record. varCable and
 * wireAsked both look wires up through wireOf, so they accept the same wire numbers.
 */
#include "zoCableData.h"

void TZOCableData::setWireCount(std::uint16_t count) { dataWire.resize(count); }

namespace {

const TPointRec* wireOf(const TZOCableData& cable, std::int32_t wire) {
    // 64-bit, so that no wire number can overflow the subtraction.
    const std::int64_t k = static_cast<std::int64_t>(wire) - cable.WireBase;
    // With WireBase 10 and four wires, wires 10 to 13 give indexes 0 to 3; 9 and 14 give null.
    if (k < 0 || k > 255 || k >= static_cast<std::int64_t>(cable.dataWire.size())) return nullptr;
    return &cable.dataWire[static_cast<std::size_t>(k)];
}

}  // namespace

void TZOCableData::varCable(TData& request, std::uint16_t) {
    if (!isCableRequest(request) || request.nextValue == nullptr) return;
    if (const TPointRec* wire = wireOf(*this, request.intValue))
        pullOrNoLink(*request.nextValue, *wire);
}

const TPointRec* TZOCableData::wireAsked(const TPointRec& end, std::int32_t wire) {
    // The cast below relies on this test: an end bound to varCable has a TZOCableData as its
    // target.
    if (end.handler() != &runtime_detail::memberHandler<&TZOCableData::varCable>) return nullptr;
    return wireOf(*static_cast<const TZOCableData*>(end.target()), wire);
}
