#include "zoCopy.h"

#include <algorithm>
#include <string>
#include <string_view>

void TZOCopy::workCopy(TData& input, std::uint16_t) {
    // Only looked at: nothing runs before the cut is handed on but two reads.
    TText copy;
    const std::string_view text = readTextView(input, dataText, {}, copy);
    if (text.empty()) return;
    // 64-bit: the window arithmetic of any two 32-bit values cannot overflow.
    std::int64_t position = readInteger(input, dataPosition, Position);
    std::int64_t count = readInteger(input, dataCount, Count);
    const auto length = static_cast<std::int64_t>(text.size());
    if (Direction == 1) position = length - count - position + 2;
    if (position <= 0) {
        count = count + position - 1;
        position = 1;
    }
    std::string_view result;
    if (position <= length && count > 0)
        result = text.substr(static_cast<std::size_t>(position - 1),
                             static_cast<std::size_t>(std::min(count, length - position + 1)));
    redirectText(input, eventResult, result);
}
