#include "zoMemory.h"

void TZOMemory::setDefault(const TData& value) {
    Default = value;
    Value = Default;
}

void TZOMemory::workWrite(TData& input, std::uint16_t) {
    // readData assigns every field of its result, so Value takes the read directly.
    readData(input, dataValue, nullptr, Value);
    redirectData(input, eventValue, Value);
}

void TZOMemory::varValue(TData& result, std::uint16_t) { result = Value; }
