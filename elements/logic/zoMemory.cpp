#include "zoMemory.h"

void TZOMemory::setDefault(const TData& value) {
    Default = value;
    Value = Default;
}

void TZOMemory::workWrite(TData& input, std::uint16_t) {
    if (isAssigned(dataValue) || input.nextValue != nullptr || !Value.textValue.isInline() ||
        !input.textValue.isInline()) {
        storeSlowly(input);
        return;
    }
    // The input is the value and its only one: the read would store a copy and
    // leave the input as it was but emptied, and the redirect would copy Value
    // back into it, so only the redirect's own marks change the input.
    assignInlineRecord(Value, input);
    redirectData(input, eventValue, input);
}

void TZOMemory::storeSlowly(TData& input) {
    if (!isAssigned(dataValue) && input.nextValue == nullptr) {
        // As above, with a text on the heap.
        Value = input;
        redirectData(input, eventValue, input);
        return;
    }
    // readData assigns every field of its result, so Value takes the read directly.
    readData(input, dataValue, nullptr, Value);
    redirectData(input, eventValue, Value);
}

void TZOMemory::varValue(TData& result, std::uint16_t) { result = Value; }

const TData* TZOMemory::lentValue(void* target, std::uint16_t) {
    return &static_cast<TZOMemory*>(target)->Value;
}
