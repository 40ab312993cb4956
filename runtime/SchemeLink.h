// One link per line in the generated scheme classes:
//   link<&TZOMath::workCalc>(daysToSeconds->eventResult, hoursToSeconds);
//   link<&TZOMultiElement::workInput>(recalcHub->eventOut[0], codesBlock, 2);
// stores makePoint(index, handler, target) into the source's point field. A handler
// that does not belong to the target's class does not compile.
#pragma once

#include <cstdint>
#include <memory>

#include "Share.h"

template <auto Method, class T>
void link(TPointRec& source, T* target, std::uint16_t index = 0) {
    source = makePoint<Method>(index, target);
}

template <auto Method, class T>
void link(TPointRec& source, const std::unique_ptr<T>& target, std::uint16_t index = 0) {
    source = makePoint<Method>(index, target.get());
}
