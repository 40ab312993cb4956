// The read operations every element uses to obtain its inputs.
#pragma once

#include <cstdint>
#include <string_view>

#include "Dispatch.h"
#include "NumberText.h"
#include "Value.h"

// Read operations: a linked data point's answer wins (also an empty one) unless it
// is kindNoLink; then a non-zero / non-empty default; then the incoming value,
// which is consumed so that a chained input feeds the next read.
TText readText(TData& input, const TPointRec& point, std::string_view defaultText);
// A default wins when it is given and its kind is not kindEmpty.
void readData(TData& input, const TPointRec& point, const TData* defaultRecord, TData& result);
// readInteger, readReal and readTextView follow, inline where the answer needs no
// record.

namespace runtime_detail {
void consumeChainedInput(TData& input);
}
// The input becomes the record its nextValue points to, or empty when there is none.
inline void consumeInput(TData& input) {
    if (input.nextValue != nullptr)
        runtime_detail::consumeChainedInput(input);
    else
        input.kind = kindEmpty;
}

namespace runtime_detail {

enum class TQuick : std::uint8_t { none, lent, value };

// Step 1 of a read where the far end of a linked point answers without a record of
// the reader's: `lent` or `value` with `view` filled (see TAnswerView). `none` where
// it offers neither or is unlinked, or while another pull dispatcher is installed:
// then a pull with a record decides.
[[gnu::always_inline]] inline TQuick quickAnswer(const TPointRec& point, TAnswerView& view) {
    // A chain end kept for quick reads implies the standard pull dispatcher.
    const TPointRec* kept = point.chainEndForQuickReads();
    if (kept == nullptr) {
        if (pullDispatcher != &dispatchPull) return TQuick::none;
        kept = &findChainEnd(point);
    }
    const TPointRec& end = *kept;
    if (end.lent() != nullptr) {
        view.lent = end.lent();
        return TQuick::lent;
    }
    if (const double* number = end.lentNumber().value) {
        view.lent = nullptr;
        if (*end.lentNumber().asReal == 1) {
            view.kind = kindReal;
            view.realValue = *number;
        } else {
            view.kind = kindInteger;
            view.intValue = realToInteger(*number);
        }
        return TQuick::value;
    }
    if (const TText* text = end.lentText()) {
        view.lent = nullptr;
        view.kind = kindText;
        view.textValue = text->view();
        return TQuick::value;
    }
    if (!end.answer(view)) return TQuick::none;
    return view.lent != nullptr ? TQuick::lent : TQuick::value;
}

}  // namespace runtime_detail

// The answer a pull of `point` would get, given without a record where its far end
// offers one (see TAnswerView); false where it offers none, or while another pull
// dispatcher is installed. For elements that forward a pull, so that they can forward
// the answer as well.
inline bool answerWithoutRecord(const TPointRec& point, TAnswerView& view) {
    return runtime_detail::quickAnswer(point, view) != runtime_detail::TQuick::none;
}

namespace runtime_detail {

// The conversions of Value.h for an answer given as a value: what they give for
// the record a maker makes of it.
inline std::int32_t toIntegerQuick(const TAnswerView& answer) {
    if (answer.kind == kindInteger) return answer.intValue;
    if (answer.kind == kindReal) return realToInteger(answer.realValue);
    return textToInteger(answer.textValue);
}
inline double toRealQuick(const TAnswerView& answer) {
    if (answer.kind == kindInteger) return static_cast<double>(answer.intValue);
    if (answer.kind == kindReal) return answer.realValue;
    return textToReal(answer.textValue);
}
TText toText(const TAnswerView& answer);
// `scratch` becomes the text of an answer that is not a text; its view is returned.
std::string_view textInto(const TData& answer, TText& scratch);
std::string_view textInto(const TAnswerView& answer, TText& scratch);

// The whole reads, pulling with a record where no quick answer comes.
std::int32_t readIntegerPulled(TData& input, const TPointRec& point, std::int32_t defaultValue);
double readRealPulled(TData& input, const TPointRec& point, double defaultValue);
std::string_view readTextViewPulled(TData& input, const TPointRec& point,
                                    std::string_view defaultText, TText& scratch);
// Step 2.3 of a read: the input converted, then consumed.
std::int32_t takeInteger(TData& input);
double takeReal(TData& input);
std::string_view takeText(TData& input, TText& scratch);

}  // namespace runtime_detail

namespace runtime_detail {
// The whole reads of a linked point, out of line: where its chain end is not kept or
// answers only through a call or with a record of the reader's.
std::int32_t readIntegerLinked(TData& input, const TPointRec& point, std::int32_t defaultValue);
double readRealLinked(TData& input, const TPointRec& point, double defaultValue);
std::string_view readTextViewLinked(TData& input, const TPointRec& point,
                                    std::string_view defaultText, TText& scratch);
}  // namespace runtime_detail

namespace runtime_detail {
// Reads that decline instead of calling: true with the answer where it is at hand
// without a call (a kept chain end's lent record, number or text where it converts
// inline, or the default or nothing where the point is unlinked and the input is not
// to be taken); false, with nothing taken, where the whole read would call. A handler
// whose common path runs only these saves no registers for the rare calls; on a
// decline the whole reads follow, which see everything as it was.
[[gnu::always_inline]] inline bool integerAtHand(const TData& input, const TPointRec& point,
                                                 std::int32_t defaultValue, std::int32_t& value) {
    if (isAssigned(point)) {
        const TPointRec* end = point.chainEndForQuickReads();
        if (end == nullptr) return false;
        if (const TData* lent = end->lent()) {
            if (lent->kind == kindInteger) {
                value = lent->intValue;
                return true;
            }
            return lent->kind == kindReal && realToIntegerInline(lent->realValue, value);
        }
        // A lent number converts as a real answer would: rounded either way.
        const double* number = end->lentNumber().value;
        return number != nullptr && realToIntegerInline(*number, value);
    }
    if (defaultValue != 0 || input.kind == kindEmpty) {
        value = defaultValue;
        return true;
    }
    return false;
}
[[gnu::always_inline]] inline bool textViewAtHand(const TData& input, const TPointRec& point,
                                                  std::string_view defaultText,
                                                  std::string_view& text) {
    if (isAssigned(point)) {
        const TPointRec* end = point.chainEndForQuickReads();
        if (end == nullptr) return false;
        if (const TData* lent = end->lent()) {
            if (lent->kind != kindText) return false;
            text = lent->textValue.view();
            return true;
        }
        if (end->lentNumber().value != nullptr || end->lentText() == nullptr) return false;
        text = end->lentText()->view();
        return true;
    }
    if (!defaultText.empty() || input.kind == kindEmpty) {
        text = defaultText;
        return true;
    }
    return false;
}
}  // namespace runtime_detail

// Inline where the kept chain end lends a record, a number or a text: the answer is
// taken from it directly, not through a TAnswerView, which the answer call would make
// the compiler keep in memory. Everything else is the out-of-line read.
[[gnu::always_inline]] inline std::int32_t readInteger(TData& input, const TPointRec& point,
                                                       std::int32_t defaultValue) {
    if (isAssigned(point)) {
        // A chain end kept for quick reads implies the standard pull dispatcher.
        const TPointRec* end = point.chainEndForQuickReads();
        if (end == nullptr) return runtime_detail::readIntegerLinked(input, point, defaultValue);
        if (const TData* lent = end->lent()) {
            if (lent->kind != kindNoLink) return toIntegerQuick(*lent);
        } else if (const double* number = end->lentNumber().value) {
            // As a real answer would convert: rounded either way.
            return realToInteger(*number);
        } else if (const TText* text = end->lentText()) {
            return textToInteger(text->view());
        } else {
            return runtime_detail::readIntegerLinked(input, point, defaultValue);
        }
    }
    if (defaultValue != 0 || input.kind == kindEmpty) return defaultValue;
    return runtime_detail::takeInteger(input);
}

[[gnu::always_inline]] inline double readReal(TData& input, const TPointRec& point,
                                              double defaultValue) {
    if (isAssigned(point)) {
        const TPointRec* end = point.chainEndForQuickReads();
        if (end == nullptr) return runtime_detail::readRealLinked(input, point, defaultValue);
        if (const TData* lent = end->lent()) {
            if (lent->kind != kindNoLink) return toRealQuick(*lent);
        } else if (const double* number = end->lentNumber().value) {
            if (*end->lentNumber().asReal == 1) return *number;
            return static_cast<double>(realToInteger(*number));
        } else if (const TText* text = end->lentText()) {
            return textToReal(text->view());
        } else {
            return runtime_detail::readRealLinked(input, point, defaultValue);
        }
    }
    if (defaultValue != 0.0 || input.kind == kindEmpty) return defaultValue;
    return runtime_detail::takeReal(input);
}

// readText for a reader that only looks at the text: no copy where the answering
// element lends its own. The view stays valid until the next store or event (see
// TAnswerView); `scratch` holds the text where one has to be made.
[[gnu::always_inline]] inline std::string_view readTextView(TData& input, const TPointRec& point,
                                                            std::string_view defaultText,
                                                            TText& scratch) {
    if (isAssigned(point)) {
        const TPointRec* end = point.chainEndForQuickReads();
        if (end == nullptr)
            return runtime_detail::readTextViewLinked(input, point, defaultText, scratch);
        if (const TData* lent = end->lent()) {
            if (lent->kind == kindText) return lent->textValue;
            if (lent->kind != kindNoLink) return runtime_detail::textInto(*lent, scratch);
        } else if (end->lentNumber().value == nullptr && end->lentText() != nullptr) {
            return end->lentText()->view();
        } else {
            return runtime_detail::readTextViewLinked(input, point, defaultText, scratch);
        }
    }
    if (!defaultText.empty() || input.kind == kindEmpty) return defaultText;
    return runtime_detail::takeText(input, scratch);
}
