// Replaces the value of an event by another one: the incoming value is dropped and
// the element fires what dataValue answers, else its own Data, else an empty record.
#pragma once

#include <cstdint>

#include "runtime/Share.h"

class TZODoData : public TObject {
public:
    TData Data;  // fired when dataValue gives nothing; empty unless the scheme sets it
    TPointRec dataValue;
    TPointRec eventResult;

    // Ends with a redirect: the caller's record becomes the value and the dispatcher
    // goes on at eventResult.
    void workDo(TData& input, std::uint16_t index);
};
