#include "zoStrCat.h"

#include <functional>

namespace {

bool within(std::string_view part, const TText& text) {
    const std::less<const char*> before;
    return !before(part.data(), text.data()) && !before(text.data() + text.size(), part.data());
}

}  // namespace

void TZOStrCat::workConcat(TData& input, std::uint16_t) {
    // The common case, where both answers are at hand and the joined text and the
    // record's stay inline, makes no call and so saves no registers; anything else
    // takes the whole reads.
    std::string_view left, right;
    if (runtime_detail::textViewAtHand(input, dataStr1, Str1, left) &&
        runtime_detail::textViewAtHand(input, dataStr2, Str2, right) &&
        input.textValue.isInline() && (right.empty() || !within(right, Result)) &&
        Result.assignJoinedInline(left, right)) {
        redirectInlineText(input, eventResult, Result);
        return;
    }
    concatReading(input);
}

void TZOStrCat::concatReading(TData& input) {
    // Both texts are only looked at: where their elements lend them they are not
    // copied. Nothing runs between the reads and the join but other reads.
    TText leftCopy, rightCopy;
    const std::string_view left = readTextView(input, dataStr1, Str1, leftCopy);
    std::string_view right = readTextView(input, dataStr2, Str2, rightCopy);
    // A right text lent from Result itself would change under the first step.
    if (!right.empty() && within(right, Result)) {
        rightCopy = right;
        right = rightCopy;
    }
    // Keeps Result's buffer: a recomputation reuses it.
    Result.assignJoined(left, right);
    redirectText(input, eventResult, Result);
}

void TZOStrCat::varResult(TData& result, std::uint16_t) { makeText(result, Result); }

const TText* TZOStrCat::lentResult(void* target, std::uint16_t) {
    return &static_cast<const TZOStrCat*>(target)->Result;
}
