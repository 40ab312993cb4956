// The value record that travels along every link: its kinds, makers and conversions.
#pragma once

#include <cstdint>
#include <string_view>

#include "Text.h"

class TPointRec;

inline constexpr std::uint8_t kindEmpty = 0;
inline constexpr std::uint8_t kindInteger = 1;
inline constexpr std::uint8_t kindText = 2;
inline constexpr std::uint8_t kindReal = 7;
inline constexpr std::uint8_t kindNoLink = 21;
inline constexpr std::uint8_t kindCableRequest = 23;
// Added to a kind by a handler that wants the dispatcher to go on at nextPoint.
inline constexpr std::uint8_t redirectFlag = 128;

// The payloads are independent fields, not a union: only `kind` says which counts.
// Text is single-byte (code page 1251) and has value semantics; short texts are
// kept inside the record (see TText). The text comes last, so that a number and the
// two pointers lie in the record's first 32 bytes.
struct TData {
    std::uint8_t kind = kindEmpty;
    std::int32_t intValue = 0;
    double realValue = 0.0;
    const TPointRec* nextPoint = nullptr;  // where a redirect goes on; not owned
    TData* nextValue = nullptr;            // next value of a multi-value chain; not owned
    TText textValue;
};

// Makers set `kind` and its payload and clear both pointers; the payloads of the
// other kinds stay as they were. Inline: every number an element hands on is made here.
inline void makeEmpty(TData& data) {
    data.kind = kindEmpty;
    data.nextPoint = nullptr;
    data.nextValue = nullptr;
}
inline void makeInteger(TData& data, std::int32_t value) {
    data.kind = kindInteger;
    data.intValue = value;
    data.nextPoint = nullptr;
    data.nextValue = nullptr;
}
inline void makeText(TData& data, std::string_view value) {
    data.kind = kindText;
    data.textValue.assign(value);
    data.nextPoint = nullptr;
    data.nextValue = nullptr;
}
inline void makeReal(TData& data, double value) {
    data.kind = kindReal;
    data.realValue = value;
    data.nextPoint = nullptr;
    data.nextValue = nullptr;
}

// `to = from` where both texts are inline (TText::isInline), every field, without a call.
inline void assignInlineRecord(TData& to, const TData& from) noexcept {
    to.kind = from.kind;
    to.intValue = from.intValue;
    to.realValue = from.realValue;
    to.nextPoint = from.nextPoint;
    to.nextValue = from.nextValue;
    to.textValue.assignInline(from.textValue);
}

inline std::uint8_t kindOf(const TData& data) { return data.kind; }
// False for an integer that carries redirectFlag.
inline bool isInteger(const TData& data) { return data.kind == kindInteger; }

// Conversions never fail and never change the record. Kinds other than integer,
// text and real (also any kind with redirectFlag) give 0, 0.0, "" and -1.
std::int32_t toInteger(const TData& data);
double toReal(const TData& data);
TText toText(const TData& data);

// The same, with the integer case inline: most values a scheme reads are integers.
inline std::int32_t toIntegerQuick(const TData& data) {
    return data.kind == kindInteger ? data.intValue : toInteger(data);
}
inline double toRealQuick(const TData& data) {
    return data.kind == kindInteger ? static_cast<double>(data.intValue) : toReal(data);
}
// -1 marks a value that is not a number: the empty text, or a text that converts
// to 0 without starting with "0".
std::int32_t toIntegerStrict(const TData& data);
