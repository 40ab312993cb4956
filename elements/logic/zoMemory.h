// A memory cell: a store keeps a value and fires an event with it; any element can
// pull the value later. Before the first store it answers its Default (or an empty
// record when it has none).
#pragma once

#include <cstdint>

#include "runtime/Share.h"

class TZOMemory : public TObject {
public:
    TData Value;    // the stored value
    TData Default;  // given at construction
    TPointRec eventValue;
    TPointRec dataValue;

    // Sets Default to a copy of value and Value to a copy of Default.
    void setDefault(const TData& value);

    // Stores what dataValue answers, or, when it is unlinked, the incoming value
    // (consumed); then redirects a copy of it to eventValue.
    void workWrite(TData& input, std::uint16_t index);
    // Answers a copy of Value, all fields.
    void varValue(TData& result, std::uint16_t index);
    // The record varValue copies: Value, lent to readers.
    static const TData* lentValue(void* target, std::uint16_t index);

private:
    // The store with a read, or of a text on the heap, out of line: the common store
    // of the incoming value then makes no call and needs no registers saved.
    [[gnu::noinline]] void storeSlowly(TData& input);
};

template <>
inline constexpr TLentRecord lentRecordOf<&TZOMemory::varValue> = &TZOMemory::lentValue;
