#include "zoCableData.h"

void TZOCableData::setWireCount(std::uint16_t count) { dataWire.resize(count); }

void TZOCableData::varCable(TData& request, std::uint16_t) {
    if (!isCableRequest(request) || request.nextValue == nullptr) return;
    // 64-bit, so that no wire number can overflow the subtraction.
    const std::int64_t wire = static_cast<std::int64_t>(request.intValue) - WireBase;
    if (wire < 0 || wire > 255 || wire >= static_cast<std::int64_t>(dataWire.size())) return;
    pullOrNoLink(*request.nextValue, dataWire[static_cast<std::size_t>(wire)]);
}
