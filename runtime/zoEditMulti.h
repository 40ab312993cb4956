// The boundary element inside a sub-scheme: it mirrors the container's points so
// that inner elements link to it as to any neighbour. Plain forwarding only.
#pragma once

#include <cstdint>
#include <vector>

#include "Share.h"

class TZOMultiElement;
class TClassMultiBase;

class TZOEditMulti : public TObject {
public:
    TZOMultiElement* container = nullptr;
    TClassMultiBase* scheme = nullptr;  // the sub-scheme object; the container frees it
    std::vector<TPointRec> eventInput;  // inner targets of the container's work points
    std::vector<TPointRec> dataOutput;  // inner sources of the container's var points

    void workOutput(TData& data, std::uint16_t index);
    void varInput(TData& data, std::uint16_t index);
};
