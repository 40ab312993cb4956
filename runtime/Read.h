// The read operations every element uses to obtain its inputs.
#pragma once

#include <cstdint>
#include <string_view>

#include "Dispatch.h"
#include "Value.h"

// Read operations: a linked data point's answer wins (also an empty one) unless it
// is kindNoLink; then a non-zero / non-empty default; then the incoming value,
// which is consumed so that a chained input feeds the next read.
TText readText(TData& input, const TPointRec& point, std::string_view defaultText);
std::int32_t readInteger(TData& input, const TPointRec& point, std::int32_t defaultValue);
double readReal(TData& input, const TPointRec& point, double defaultValue);
// A default wins when it is given and its kind is not kindEmpty.
void readData(TData& input, const TPointRec& point, const TData* defaultRecord, TData& result);
namespace runtime_detail {
void consumeChainedInput(TData& input);
}
// The input becomes the record its nextValue points to, or empty when there is none.
inline void consumeInput(TData& input) {
    if (input.nextValue != nullptr)
        runtime_detail::consumeChainedInput(input);
    else
        input.kind = kindEmpty;
}
