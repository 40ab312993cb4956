// Redirect makers: the handler's result goes into the caller's record and the
// dispatcher goes on at `point`. Inline: most storage and text handlers end here.
#pragma once

#include <cstdint>
#include <string_view>
#include <type_traits>

#include "Dispatch.h"
#include "Value.h"

inline void redirectEmpty(TData& data, const TPointRec& point) {
    data.kind = kindEmpty | redirectFlag;
    data.nextPoint = &point;
}

inline void redirectData(TData& data, const TPointRec& point, const TData& source) {
    if (&data != &source) data = source;
    data.kind = static_cast<std::uint8_t>(data.kind | redirectFlag);
    data.nextPoint = &point;
}

inline void redirectInteger(TData& data, const TPointRec& point, std::int32_t value) {
    data.kind = kindInteger | redirectFlag;
    data.intValue = value;
    data.nextValue = nullptr;
    data.nextPoint = &point;
}

// A text of the element's own is copied whole where both texts are inline (see TText).
// A template, so that only a TText itself takes it, not what converts to one.
template <class Text, std::enable_if_t<std::is_same_v<Text, TText>, int> = 0>
inline void redirectText(TData& data, const TPointRec& point, const Text& value) {
    data.kind = kindText | redirectFlag;
    data.textValue = value;
    data.nextValue = nullptr;
    data.nextPoint = &point;
}

// redirectText where both the text and the record's are inline (TText::isInline): one
// fixed copy and no call.
inline void redirectInlineText(TData& data, const TPointRec& point, const TText& value) noexcept {
    data.kind = kindText | redirectFlag;
    data.textValue.assignInline(value);
    data.nextValue = nullptr;
    data.nextPoint = &point;
}

inline void redirectText(TData& data, const TPointRec& point, std::string_view value) {
    // The text last: its rare call then ends the handler, which keeps no registers for it.
    data.kind = kindText | redirectFlag;
    data.nextValue = nullptr;
    data.nextPoint = &point;
    data.textValue.assign(value);
}
