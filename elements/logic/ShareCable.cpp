/*
 * Packs a wire number and the reader's record address into the caller's TData.
 */
#include "ShareCable.h"

void TCable::setWireCount(std::uint16_t) {}

void makeCableRequest(TData& request, TData* requester, std::int32_t wire) {
    request.kind = kindCableRequest;
    request.intValue = wire;
    request.nextPoint = nullptr;
    request.nextValue = requester;
}
