#include "zoDoData.h"

void TZODoData::workDo(TData& input, std::uint16_t) {
    makeEmpty(input);  // the incoming value never counts
    TData value;
    readData(input, dataValue, &Data, value);
    redirectData(input, eventResult, value);
}
