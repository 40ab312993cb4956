/*
 * Carries inner events and pulls out through the container's points; index must lie within them.
 */
#include "zoEditMulti.h"

#include "zoMultiElement.h"

void TZOEditMulti::workOutput(TData& data, std::uint16_t index) {
    fireEvent(container->eventOutput[index], data);
}

void TZOEditMulti::varInput(TData& data, std::uint16_t index) {
    pullAcrossBoundaries(data, container->dataInput[index]);
}
