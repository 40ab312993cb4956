#include "Read.h"

#include <utility>

namespace {

// Step 1 of every read: pulls a linked point into `answer`; false when the point is
// unlinked or answered kindNoLink, so that the default and the input decide.
// Inline in every read: it is most of a read's own work.
[[gnu::always_inline]] inline bool pullLinked(const TPointRec& point, TData& answer) {
    if (!isAssigned(point)) return false;
    if (pullDispatcher == &dispatchPull) {
        // What dispatchPull does, without the indirect call.
        const TPointRec& end = point.chainEnd();
        if (!isAssigned(end)) return false;
        end.call(answer);
    } else {
        pullDispatcher(point, answer);
    }
    return answer.kind != kindNoLink;
}

}  // namespace

void runtime_detail::consumeChainedInput(TData& input) {
    const TData next = *input.nextValue;  // copy first: the chain may point into itself
    input = next;
}

TText readText(TData& input, const TPointRec& point, std::string_view defaultText) {
    TData answer;
    if (pullLinked(point, answer)) {
        // The answer is a record of our own that ends here: its text moves out.
        if (answer.kind == kindText) return std::move(answer.textValue);
        return toText(answer);
    }
    if (!defaultText.empty() || input.kind == kindEmpty) return TText(defaultText);
    TText result = toText(input);
    consumeInput(input);
    return result;
}

std::int32_t readInteger(TData& input, const TPointRec& point, std::int32_t defaultValue) {
    TData answer;
    if (pullLinked(point, answer)) return toIntegerQuick(answer);
    if (defaultValue != 0 || input.kind == kindEmpty) return defaultValue;
    const std::int32_t result = toIntegerQuick(input);
    consumeInput(input);
    return result;
}

double readReal(TData& input, const TPointRec& point, double defaultValue) {
    TData answer;
    if (pullLinked(point, answer)) return toRealQuick(answer);
    if (defaultValue != 0.0 || input.kind == kindEmpty) return defaultValue;
    const double result = toRealQuick(input);
    consumeInput(input);
    return result;
}

void readData(TData& input, const TPointRec& point, const TData* defaultRecord, TData& result) {
    TData answer;
    if (pullLinked(point, answer)) {
        result = std::move(answer);
        result.nextValue = nullptr;
        return;
    }
    if (defaultRecord != nullptr && defaultRecord->kind != kindEmpty) {
        result = *defaultRecord;
        return;
    }
    if (input.kind == kindEmpty) {
        input.nextValue = nullptr;
        result = input;
        return;
    }
    if (&result != &input && &result != input.nextValue) {
        // One copy where nothing overlaps.
        result = input;
        result.nextValue = nullptr;
        consumeInput(input);
        return;
    }
    TData value = input;
    value.nextValue = nullptr;
    consumeInput(input);
    result = std::move(value);
}
