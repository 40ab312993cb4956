/*
 * Resolves an element's input as text, integer, real or whole record when the inline reads cannot
 * finish. The Linked reads first try an answer that needs no record of their own and fall back to
 * the Pulled ones, which go through pullLinked and may receive such a record. When the point gives
 * no answer, both check the default and then hand over to the take functions, which convert the
 * input before consuming it. That order matters, because consuming overwrites the input with the
 * next value of its chain.
 */
#include "Read.h"

#include <type_traits>
#include <utility>

using runtime_detail::TQuick;

namespace {

// Step 1 of every read: asks a linked point and hands its answer to `take`, as the
// reader's own record (which `take` may take apart), as a record the answering
// element lends or as a value without a record; false when the point is unlinked or
// answered kindNoLink, so that the default and the input decide.
template <class Take>
[[gnu::always_inline]] inline bool pullLinked(const TPointRec& point, Take&& take) {
    if (!isAssigned(point)) return false;
    // The shortcuts apply only while the standard dispatcher is installed; any other one has to
    // see the pull itself, so it is called through the pointer further down.
    if (pullDispatcher == &dispatchPull) {
        TAnswerView view;
        switch (runtime_detail::quickAnswer(point, view)) {
            case TQuick::lent:
                if (view.lent->kind == kindNoLink) return false;
                take(*view.lent);
                return true;
            case TQuick::value:
                // The argument type tells `take` what it may do: a lent record and this view
                // arrive const and are only read, while the reader's own record arrives as TData&
                // and may be moved from.
                take(std::as_const(view));
                return true;
            case TQuick::none:
                break;
        }
        // What dispatchPull does, without the indirect call.
        const TPointRec& end = point.chainEnd();
        // A chain of links can end at a point that is itself unassigned; that counts as no answer,
        // just like an unlinked point.
        if (!isAssigned(end)) return false;
        TData answer;
        end.call(answer);
        if (answer.kind == kindNoLink) return false;
        take(answer);
        return true;
    }
    TData answer;
    pullDispatcher(point, answer);
    if (answer.kind == kindNoLink) return false;
    take(answer);
    return true;
}

// The record a maker makes of the answer in a fresh record.
void assignRecord(TData& result, const TAnswerView& answer) {
    result.kind = answer.kind;
    // Fields that do not belong to the kind are reset, so a reused record keeps nothing of its
    // former value: a real 2.5 stored over an integer 7 leaves intValue 0 and realValue 2.5.
    result.intValue = answer.kind == kindInteger ? answer.intValue : 0;
    result.realValue = answer.kind == kindReal ? answer.realValue : 0.0;
    result.nextPoint = nullptr;
    result.nextValue = nullptr;
    if (answer.kind == kindText)
        result.textValue.assign(answer.textValue);
    else
        result.textValue.clear();
}

// Takes the text out of the reader's own record, converts any other.
void takeTextOf(TData& answer, TText& text) {
    if (answer.kind == kindText)
        text = std::move(answer.textValue);
    else
        text = toText(answer);
}

}  // namespace

TText runtime_detail::toText(const TAnswerView& answer) {
    if (answer.kind == kindInteger) return integerToText(answer.intValue);
    if (answer.kind == kindReal) return realToText(answer.realValue);
    // Every kind other than integer and real ends here and yields whatever textValue views.
    return TText(std::string_view(answer.textValue));
}

std::string_view runtime_detail::textInto(const TData& answer, TText& scratch) {
    scratch = ::toText(answer);
    return scratch;
}

std::string_view runtime_detail::textInto(const TAnswerView& answer, TText& scratch) {
    scratch = toText(answer);
    return scratch;
}

// The copied record brings its own nextValue along, so the following reads continue down the
// chain: an input 5 linked to 7 becomes 7, then whatever 7 links to. nextValue must not be null
// here; consumeInput checks that.
void runtime_detail::consumeChainedInput(TData& input) {
    const TData next = *input.nextValue;  // copy first: the chain may point into itself
    input = next;
}

std::int32_t runtime_detail::takeInteger(TData& input) {
    // Converted before consuming, since afterwards the input already holds the next value or is
    // empty.
    const std::int32_t result = ::toIntegerQuick(input);
    consumeInput(input);
    return result;
}

double runtime_detail::takeReal(TData& input) {
    const double result = ::toRealQuick(input);
    consumeInput(input);
    return result;
}

// The returned view points into `scratch`, which must therefore outlive it and stay unchanged
// while the view is used.
std::string_view runtime_detail::takeText(TData& input, TText& scratch) {
    // Consuming may overwrite the input's text with the next value's.
    scratch = ::toText(input);
    consumeInput(input);
    return scratch;
}

TText readText(TData& input, const TPointRec& point, std::string_view defaultText) {
    TText result;
    const auto take = [&result](auto&& answer) {
        using Answer = decltype(answer);
        if constexpr (std::is_same_v<Answer, TData&>) {
            takeTextOf(answer, result);  // the reader's own record, which ends here
        } else if constexpr (std::is_same_v<Answer, const TData&>) {
            if (answer.kind == kindText)
                result = answer.textValue;
            else
                result = toText(answer);
        } else {
            result = runtime_detail::toText(answer);
        }
    };
    if (pullLinked(point, take)) return result;
    // Whichever way this test succeeds, the input is not consumed and remains for the next read.
    if (!defaultText.empty() || input.kind == kindEmpty) return TText(defaultText);
    result = toText(input);
    consumeInput(input);
    return result;
}

std::string_view runtime_detail::readTextViewPulled(TData& input, const TPointRec& point,
                                                    std::string_view defaultText, TText& scratch) {
    std::string_view result;
    const auto take = [&result, &scratch](auto&& answer) {
        using Answer = decltype(answer);
        if constexpr (std::is_same_v<Answer, TData&>) {
            // The reader's own record dies when pullLinked returns, so its text has to move into
            // `scratch` before a view of it can be handed out.
            takeTextOf(answer, scratch);
            result = scratch;
        } else if (answer.kind == kindText) {
            result = answer.textValue;  // lent: no copy
        } else {
            result = textInto(answer, scratch);
        }
    };
    if (pullLinked(point, take)) return result;
    if (!defaultText.empty() || input.kind == kindEmpty) return defaultText;
    return takeText(input, scratch);
}

std::int32_t runtime_detail::readIntegerPulled(TData& input, const TPointRec& point,
                                               std::int32_t defaultValue) {
    std::int32_t result = 0;
    if (pullLinked(point, [&result](const auto& answer) { result = toIntegerQuick(answer); }))
        return result;
    // Zero means no default. With an input of 5, a default of 3 gives 3 and leaves the 5 for the
    // next read, while a default of 0 gives 5 and consumes it.
    if (defaultValue != 0 || input.kind == kindEmpty) return defaultValue;
    return takeInteger(input);
}

double runtime_detail::readRealPulled(TData& input, const TPointRec& point, double defaultValue) {
    double result = 0.0;
    if (pullLinked(point, [&result](const auto& answer) { result = toRealQuick(answer); }))
        return result;
    // -0.0 compares equal to 0.0 and so counts as no default, whereas NaN compares unequal and is
    // returned as one.
    if (defaultValue != 0.0 || input.kind == kindEmpty) return defaultValue;
    return takeReal(input);
}

void readData(TData& input, const TPointRec& point, const TData* defaultRecord, TData& result) {
    const auto take = [&result](auto&& answer) {
        using Answer = decltype(answer);
        if constexpr (std::is_same_v<Answer, TData&>) {
            result = std::move(answer);
            // The result stands for a single value, so the link to any following value is cut.
            result.nextValue = nullptr;
        } else if constexpr (std::is_same_v<Answer, const TData&>) {
            // A lent record may be the result itself (a cell that stores its own value).
            result = answer;
            result.nextValue = nullptr;
        } else {
            assignRecord(result, answer);
        }
    };
    if (pullLinked(point, take)) return;
    if (defaultRecord != nullptr && defaultRecord->kind != kindEmpty) {
        result = *defaultRecord;
        return;
    }
    if (input.kind == kindEmpty) {
        // Cleared before the copy, so that neither the input nor the result keeps a link behind an
        // empty value.
        input.nextValue = nullptr;
        result = input;
        return;
    }
    // Writing `result` early would destroy data still needed if it were the input or the next
    // record in the chain, so those two cases take the detour through a temporary below.
    if (&result != &input && &result != input.nextValue) {
        // One copy where nothing overlaps.
        result = input;
        // Only the copy loses its link; the input still needs its own for consumeInput to advance.
        result.nextValue = nullptr;
        consumeInput(input);
        return;
    }
    // With input 1 linked to 2 and `result` being the input, the 1 is saved, the input becomes 2,
    // and the 1 is then written over it. If `result` is the linked record instead, the input
    // becomes 2 first and that record then receives the 1.
    TData value = input;
    value.nextValue = nullptr;
    consumeInput(input);
    result = std::move(value);
}

std::int32_t runtime_detail::readIntegerLinked(TData& input, const TPointRec& point,
                                               std::int32_t defaultValue) {
    TAnswerView view;
    switch (quickAnswer(point, view)) {
        case TQuick::lent:
            if (view.lent->kind != kindNoLink) return ::toIntegerQuick(*view.lent);
            // A lent kindNoLink is already the point's final word, so the read goes on to the
            // default and the input without pulling again.
            break;
        case TQuick::value:
            // A real 2.5 gives 2 because ties round to even, and a text "12abc" gives 12.
            return toIntegerQuick(view);
        case TQuick::none:
            // Also reached for an unlinked point; the pulled read then finds no link and decides
            // by default and input itself.
            return readIntegerPulled(input, point, defaultValue);
    }
    if (defaultValue != 0 || input.kind == kindEmpty) return defaultValue;
    return takeInteger(input);
}

double runtime_detail::readRealLinked(TData& input, const TPointRec& point, double defaultValue) {
    TAnswerView view;
    switch (quickAnswer(point, view)) {
        case TQuick::lent:
            if (view.lent->kind != kindNoLink) return ::toRealQuick(*view.lent);
            break;
        case TQuick::value:
            // An integer answer widens to double exactly; a text is parsed by textToReal.
            return toRealQuick(view);
        case TQuick::none:
            return readRealPulled(input, point, defaultValue);
    }
    if (defaultValue != 0.0 || input.kind == kindEmpty) return defaultValue;
    return takeReal(input);
}

std::string_view runtime_detail::readTextViewLinked(TData& input, const TPointRec& point,
                                                    std::string_view defaultText, TText& scratch) {
    TAnswerView view;
    switch (quickAnswer(point, view)) {
        case TQuick::lent:
            // A text is returned as a view of the answering element's own storage and leaves
            // `scratch` untouched. Other kinds are written into `scratch`, so callers must keep
            // both alive while they use the view.
            if (view.lent->kind == kindText) return view.lent->textValue;
            if (view.lent->kind != kindNoLink) return textInto(*view.lent, scratch);
            break;
        case TQuick::value:
            if (view.kind == kindText) return view.textValue;
            return textInto(view, scratch);
        case TQuick::none:
            return readTextViewPulled(input, point, defaultText, scratch);
    }
    // A returned default is the caller's own view, not a copy, so it lives only as long as the
    // characters the caller passed in.
    if (!defaultText.empty() || input.kind == kindEmpty) return defaultText;
    return takeText(input, scratch);
}
