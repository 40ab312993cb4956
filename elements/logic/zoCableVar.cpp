#include "zoCableVar.h"

void TZOCableVar::varWire(TData& result, std::uint16_t index) {
    // The request carries the reader's record; only the far data end writes into it.
    TData request;
    makeCableRequest(request, &result, static_cast<std::int32_t>(index) + WireBase);
    pullOrNoLink(request, dataCable);
}
