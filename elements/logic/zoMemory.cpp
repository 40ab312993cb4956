#include "zoMemory.h"

#include <utility>

void TZOMemory::setDefault(const TData& value) {
    Default = value;
    Value = Default;
}

void TZOMemory::workWrite(TData& input, std::uint16_t) {
    TData value;
    readData(input, dataValue, nullptr, value);
    Value = std::move(value);
    redirectData(input, eventValue, Value);
}

void TZOMemory::varValue(TData& result, std::uint16_t) { result = Value; }
