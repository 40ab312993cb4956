#include "zoCableVar.h"

#include "zoCableData.h"

void TZOCableVar::varWire(TData& result, std::uint16_t index) {
    // The request carries the reader's record; only the far data end writes into it.
    TData request;
    makeCableRequest(request, &result, static_cast<std::int32_t>(index) + WireBase);
    pullOrNoLink(request, dataCable);
}

bool TZOCableVar::answerWire(void* target, std::uint16_t index, TAnswerView& answer) {
    const auto& cable = *static_cast<const TZOCableVar*>(target);
    // An unlinked cable or wire, and a cable that does not end at a data end, leave
    // the reader's record as varWire leaves it: the handler answers.
    if (!isAssigned(cable.dataCable)) return false;
    const TPointRec* wire = TZOCableData::wireAsked(
        cable.dataCable.chainEnd(), static_cast<std::int32_t>(index) + cable.WireBase);
    return wire != nullptr && isAssigned(*wire) && answerWithoutRecord(*wire, answer);
}
