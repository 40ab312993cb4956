#include "zoDoData.h"

void TZODoData::workDo(TData& input, std::uint16_t) {
    makeEmpty(input);  // the incoming value never counts
    // Read straight into the caller's record: an empty input only reads as itself.
    readData(input, dataValue, &Data, input);
    redirectData(input, eventResult, input);
}
