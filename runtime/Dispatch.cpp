#include "Dispatch.h"

std::uint64_t linkGeneration = 0;

TPointRec makePoint(std::uint16_t index, THandler handler, void* target) {
    return TPointRec(handler, target, index);
}

TDispatchSlot eventDispatcher{&dispatchNothing};
TDispatchSlot pullDispatcher{&dispatchNothing};

void dispatchNothing(const TPointRec&, TData&) {}

namespace {

// The redirect loop as a dispatcher of another making runs it: every hop is a call,
// also one that only crosses a boundary.
void dispatchEachHop(const TPointRec& point, TData& data) {
    const TPointRec* current = &point;
    while (current != nullptr && isAssigned(*current)) {
        current->call(data);
        if ((data.kind & redirectFlag) == 0) return;
        data.kind = static_cast<std::uint8_t>(data.kind & ~redirectFlag);
        current = data.nextPoint;
    }
}

}  // namespace

void dispatchEvent(const TPointRec& point, TData& data) {
    // The standard dispatcher skips the hops that only cross a boundary. Whether it is
    // the one installed is asked once per event: no handler of this system replaces it.
    if (eventDispatcher != &dispatchEvent) {
        dispatchEachHop(point, data);
        return;
    }
    const TPointRec* current = &point;
    for (;;) {
        // The chain end of an unlinked point is the point itself.
        current = &current->chainEnd();
        if (!isAssigned(*current)) return;
        current->call(data);
        if ((data.kind & redirectFlag) == 0) return;
        data.kind = static_cast<std::uint8_t>(data.kind & ~redirectFlag);
        current = data.nextPoint;
        if (current == nullptr) return;
    }
}

void dispatchPull(const TPointRec& point, TData& data) {
    if (!isAssigned(point)) return;
    if (pullDispatcher != &dispatchPull) {
        point.call(data);
        return;
    }
    // As the handlers of the hops skipped would: an unlinked far end answers kindNoLink.
    const TPointRec& end = point.chainEnd();
    if (isAssigned(end))
        end.call(data);
    else
        data.kind = kindNoLink;
}

void installDispatchers() {
    eventDispatcher = &dispatchEvent;
    pullDispatcher = &dispatchPull;
}

void fireCopy(const TPointRec& point, const TData& data) {
    if (!isAssigned(point)) return;
    TData copy = data;
    eventDispatcher(point, copy);
}

void fireText(const TPointRec& point, std::string_view value) {
    if (!isAssigned(point)) return;
    TData data;
    makeText(data, value);
    eventDispatcher(point, data);
}

void fireEmpty(const TPointRec& point) {
    if (!isAssigned(point)) return;
    TData data;
    eventDispatcher(point, data);
}

std::int32_t pullInteger(const TPointRec& point) {
    if (!isAssigned(point)) return 0;
    TData data;
    pullDispatcher(point, data);
    return toInteger(data);
}
