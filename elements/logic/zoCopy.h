// Cuts a substring out of a text. Positions are 1-based and count bytes; with
// Direction 1 they count from the right end, so Position 1 selects the Count
// characters that end with the last one. A window that starts before the text
// keeps only its part inside the text; a window beyond the end gives the empty
// text. An empty source text fires nothing, which ends the chain it belongs to.
#pragma once

#include <cstdint>

#include "runtime/Share.h"

class TZOCopy : public TObject {
public:
    std::int32_t Position = 0;   // default start position
    std::int32_t Count = 0;      // default number of characters
    std::uint8_t Direction = 0;  // 1: from the right end; any other value: from the left
    TPointRec dataCount;
    TPointRec dataPosition;
    TPointRec dataText;
    TPointRec eventResult;

    // Reads the text, then the position, then the count; ends with a redirect of the
    // substring to eventResult.
    void workCopy(TData& input, std::uint16_t index);

private:
    // workCopy by the whole reads, out of line.
    [[gnu::noinline]] void copyReading(TData& input);
};
