#include "zoCopy.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace {

// Inline in both paths: a call would cost the common one its saved registers again.
[[gnu::always_inline]] inline std::string_view cut(std::string_view text, std::int64_t position,
                                                   std::int64_t count, std::uint8_t direction) {
    // 64-bit: the window arithmetic of any two 32-bit values cannot overflow.
    const auto length = static_cast<std::int64_t>(text.size());
    if (direction == 1) position = length - count - position + 2;
    if (position <= 0) {
        count = count + position - 1;
        position = 1;
    }
    if (position > length || count <= 0) return {};
    // 1 <= position <= length here: no check of substr's, whose throw is a call.
    return {text.data() + (position - 1),
            static_cast<std::size_t>(std::min(count, length - position + 1))};
}

}  // namespace

void TZOCopy::workCopy(TData& input, std::uint16_t) {
    // The common case, where all three answers are at hand, makes no call before the
    // redirect and so saves no registers; anything else takes the whole reads.
    std::string_view text;
    std::int32_t position = 0, count = 0;
    if (runtime_detail::textViewAtHand(input, dataText, {}, text) &&
        runtime_detail::integerAtHand(input, dataPosition, Position, position) &&
        runtime_detail::integerAtHand(input, dataCount, Count, count)) {
        if (!text.empty()) redirectText(input, eventResult, cut(text, position, count, Direction));
        return;
    }
    copyReading(input);
}

void TZOCopy::copyReading(TData& input) {
    // Only looked at: nothing runs before the cut is handed on but two reads.
    TText copy;
    const std::string_view text = readTextView(input, dataText, {}, copy);
    if (text.empty()) return;
    const std::int32_t position = readInteger(input, dataPosition, Position);
    const std::int32_t count = readInteger(input, dataCount, Count);
    redirectText(input, eventResult, cut(text, position, count, Direction));
}
