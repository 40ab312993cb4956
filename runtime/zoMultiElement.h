// The container: an element of the outer scheme that stands for a whole sub-scheme.
// Calls into its work points come out of the boundary element's event points
// inside; inner calls into the boundary come out of the container's event points
// outside. Pulls cross the same way, so an unlinked point on the far side answers
// kindNoLink and the reader falls back to its default and input.
#pragma once

#include <cstdint>
#include <vector>

#include "ParentWindow.h"
#include "Share.h"

class TZOEditMulti;
class TZOMultiElement;

// Builds one instance of the sub-scheme class that belongs to a container and
// returns its boundary element.
using TFactory = TZOEditMulti* (*)(TZOMultiElement* container, TParentHandle parentWindow,
                                   TObject* ownerScheme);

class TZOMultiElement : public TObject {
public:
    explicit TZOMultiElement(TParentHandle parentWindow);
    // Destroys the sub-scheme it built (which destroys the boundary with its other elements).
    ~TZOMultiElement() override;

    TZOEditMulti* boundary = nullptr;  // null until built
    TFactory Factory = nullptr;
    TParentHandle ParentWindow = nullptr;
    std::uint8_t Deferred = 0;  // 0: build as soon as the factory is set
    std::vector<TPointRec> eventOutput;
    std::vector<TPointRec> dataInput;
    TObject* OwnerScheme = nullptr;

    void setFactory(TFactory factory);
    // Builds the sub-scheme unless built. A build after the scheme has started runs
    // the start handlers its elements registered; a build nested inside another
    // leaves that to the outermost one.
    void ensureBuilt();

    void workInput(TData& data, std::uint16_t index);
    void varOutput(TData& data, std::uint16_t index);
};

// Pulls `point` as pullOrNoLink does. While the standard pull dispatcher is
// installed, the hops that only cross a container or boundary (whose var points do
// nothing but pull the point on the far side) are followed in a loop instead of one
// nested handler call each: a pull through a chain of sub-schemes reaches its answer
// with a flat stack. A container on the way is built first, as its own var point
// would build it.
void pullAcrossBoundaries(TData& data, const TPointRec& point);
