// Construction steps that every generated sub-scheme class repeats: its boundary
// element with the container's numbers of work and var points, its nested
// containers (built at once, owned by this sub-scheme), the step that joins the
// boundary, the sub-scheme object and the container that built it, and the records
// that settings such as a memory's Default are given.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "runtime/zoEditMulti.h"
#include "runtime/zoMultiBase.h"
#include "runtime/zoMultiElement.h"

inline std::unique_ptr<TZOEditMulti> newBoundary(std::size_t workPoints, std::size_t varPoints) {
    auto boundary = std::make_unique<TZOEditMulti>();
    boundary->eventInput.resize(workPoints);
    boundary->dataOutput.resize(varPoints);
    return boundary;
}

// Deferred 0: the container builds its sub-scheme as soon as its factory is set.
inline std::unique_ptr<TZOMultiElement> newContainer(TParentHandle parentWindow,
                                                     TObject* ownerScheme, std::size_t outputs,
                                                     std::size_t inputs) {
    auto container = std::make_unique<TZOMultiElement>(parentWindow);
    container->Deferred = 0;
    container->OwnerScheme = ownerScheme;
    container->eventOutput.resize(outputs);
    container->dataInput.resize(inputs);
    return container;
}

inline void attachBoundary(TClassMultiBase& scheme, TZOEditMulti& boundary,
                           TZOMultiElement* container) {
    scheme.boundary = &boundary;
    boundary.scheme = &scheme;
    boundary.container = container;
}

inline TData integerRecord(std::int32_t value) {
    TData data;
    makeInteger(data, value);
    return data;
}

inline TData textRecord(std::string_view value) {
    TData data;
    makeText(data, value);
    return data;
}
