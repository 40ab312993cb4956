// The dataflow runtime: the value record that travels along every link, its
// conversions and text/number rules, the point record that stores a link, the two
// dispatch slots with the redirect loop, the read operations every element uses to
// obtain its inputs, and the start handler list that switches the runtime on.
//
// Everything here runs on the GUI thread; nothing locks, nothing throws, and
// nothing allocates except text payloads. The runtime knows no GUI: the screen
// resolution and the owner window are answered by the platform layer through the
// two hooks at the end of this header.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "Text.h"

// Base of every element and scheme object; owners delete through it.
class TObject {
public:
    TObject() = default;
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;
    virtual ~TObject() = default;
};

struct TPointRec;

// ---------------------------------------------------------------------------
// Value record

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
// kept inside the record (see TText).
struct TData {
    std::uint8_t kind = kindEmpty;
    std::int32_t intValue = 0;
    TText textValue;
    double realValue = 0.0;
    const TPointRec* nextPoint = nullptr;  // where a redirect goes on; not owned
    TData* nextValue = nullptr;            // next value of a multi-value chain; not owned
};

// Makers set `kind` and its payload and clear both pointers; the payloads of the
// other kinds stay as they were.
void makeEmpty(TData& data);
void makeInteger(TData& data, std::int32_t value);
void makeText(TData& data, std::string_view value);
void makeReal(TData& data, double value);

inline std::uint8_t kindOf(const TData& data) { return data.kind; }
// False for an integer that carries redirectFlag.
inline bool isInteger(const TData& data) { return data.kind == kindInteger; }

// Conversions never fail and never change the record. Kinds other than integer,
// text and real (also any kind with redirectFlag) give 0, 0.0, "" and -1.
std::int32_t toInteger(const TData& data);
double toReal(const TData& data);
TText toText(const TData& data);
// -1 marks a value that is not a number: the empty text, or a text that converts
// to 0 without starting with "0".
std::int32_t toIntegerStrict(const TData& data);

// ---------------------------------------------------------------------------
// Text and number rules

// Decimal digits, "-" for negatives, no "+".
std::string integerToText(std::int32_t value);

// One optional sign, then decimal digits up to the first other character, summed in
// wrapping 32-bit arithmetic. Blanks are not skipped: " 7" gives 0, "12abc" 12.
std::int32_t textToInteger(std::string_view text);

// Digits before and after one ".", every other character skipped ("1,5" gives 15);
// a second "." ends the scan; "E"/"e" takes the rest as a textToInteger exponent.
// A leading "-" negates. Beyond the double range the result is infinity or 0, never
// NaN: "1e999" is infinity, "1e-999" is 0, "0e999" is 0, and a mantissa of more than
// 308 digits is infinity whatever its exponent.
double textToReal(std::string_view text);

// 15 significant digits rounded ties-to-even, never an exponent, trailing zeros
// (and a bare ".") removed. A value whose rounding carries into a sixteenth digit
// simply gains it (999999999999999.7 gives "1000000000000000"). Infinities give
// "INF" and "-INF", NaN gives "NAN".
std::string realToText(double value);

// Rounds to the nearest integer, ties to even, and keeps the low 32 bits of the
// result, as two's complement: 1e10 gives 1410065408. This holds for every finite
// double, also beyond the 64-bit range (the low 32 bits of the exact integer);
// infinities and NaN give 0.
std::int32_t realToInteger(double value);

// ---------------------------------------------------------------------------
// Font description

inline constexpr std::uint8_t fontBold = 1;
inline constexpr std::uint8_t fontItalic = 2;
inline constexpr std::uint8_t fontUnderline = 4;
inline constexpr std::uint8_t fontStrikeOut = 8;

struct TFontRec {
    std::string Name;
    std::uint8_t Size = 0;     // points
    std::uint8_t Style = 0;    // fontBold | fontItalic | fontUnderline | fontStrikeOut
    std::uint32_t Color = 0;   // 0x00BBGGRR or a system colour 0xFF0000nn
    std::uint8_t Charset = 0;  // Windows character set number (1 default, 204 Cyrillic)
};

TFontRec makeFontRec(std::string_view name, std::uint8_t size, std::uint8_t style,
                     std::uint32_t color, std::uint8_t charset);

// Negative pixel height of a font of `points` at the screen's vertical resolution:
// (points * dpi + 36) / -72, truncating. 8 points at 96 dpi give -11.
std::int32_t fontHeightFromPoints(std::int32_t points);

// ---------------------------------------------------------------------------
// Points and dispatch

using THandler = void (*)(void* target, TData& data, std::uint16_t index);

// All zero means unlinked.
struct TPointRec {
    THandler handler = nullptr;
    void* target = nullptr;
    std::uint16_t index = 0;
};

inline bool isAssigned(const TPointRec& point) { return point.handler != nullptr; }

TPointRec makePoint(std::uint16_t index, THandler handler, void* target);

namespace runtime_detail {
template <class C>
C handlerClass(void (C::*)(TData&, std::uint16_t));

template <auto Method>
void memberHandler(void* target, TData& data, std::uint16_t index) {
    using C = decltype(handlerClass(Method));
    (static_cast<C*>(target)->*Method)(data, index);
}
}  // namespace runtime_detail

// Binds a member handler `void C::h(TData&, std::uint16_t)`; a wrong signature does
// not compile. The target may be any class derived from C.
template <auto Method, class T>
TPointRec makePoint(std::uint16_t index, T* target) {
    using C = decltype(runtime_detail::handlerClass(Method));
    static_assert(std::is_base_of_v<C, T>, "the handler does not belong to the target");
    return makePoint(index, &runtime_detail::memberHandler<Method>, static_cast<C*>(target));
}

using TDispatcher = void (*)(const TPointRec& point, TData& data);

extern TDispatcher eventDispatcher;  // every event passes through it
extern TDispatcher pullDispatcher;   // every pull passes through it

void dispatchNothing(const TPointRec& point, TData& data);
// Calls the handler, then follows redirects in a loop: a chain of redirecting
// handlers runs with a flat stack. A redirect to an unlinked point ends quietly,
// with the flag already removed.
void dispatchEvent(const TPointRec& point, TData& data);
// Calls at most one handler; ignores redirectFlag.
void dispatchPull(const TPointRec& point, TData& data);
void installDispatchers();

// Firing an event: fireEvent hands the caller's own record on; the others make a
// new one (fireCopy a copy of the caller's).
inline void fireEvent(const TPointRec& point, TData& data) {
    if (isAssigned(point)) eventDispatcher(point, data);
}
void fireCopy(const TPointRec& point, const TData& data);
void fireInteger(const TPointRec& point, std::int32_t value);
void fireReal(const TPointRec& point, double value);
void fireText(const TPointRec& point, std::string_view value);
void fireEmpty(const TPointRec& point);

// An unlinked point only sets data.kind to kindNoLink.
inline void pullOrNoLink(TData& data, const TPointRec& point) {
    if (isAssigned(point))
        pullDispatcher(point, data);
    else
        data.kind = kindNoLink;
}
// 0 for an unlinked point.
std::int32_t pullInteger(const TPointRec& point);

// Read operations: a linked data point's answer wins (also an empty one) unless it
// is kindNoLink; then a non-zero / non-empty default; then the incoming value,
// which is consumed so that a chained input feeds the next read.
TText readText(TData& input, const TPointRec& point, std::string_view defaultText);
std::int32_t readInteger(TData& input, const TPointRec& point, std::int32_t defaultValue);
double readReal(TData& input, const TPointRec& point, double defaultValue);
// A default wins when it is given and its kind is not kindEmpty.
void readData(TData& input, const TPointRec& point, const TData* defaultRecord, TData& result);
// The input becomes the record its nextValue points to, or empty when there is none.
void consumeInput(TData& input);

// Redirect makers: the handler's result goes into the caller's record and the
// dispatcher goes on at `point`.
void redirectEmpty(TData& data, const TPointRec& point);
void redirectData(TData& data, const TPointRec& point, const TData& source);
void redirectInteger(TData& data, const TPointRec& point, std::int32_t value);
void redirectText(TData& data, const TPointRec& point, std::string_view value);

// ---------------------------------------------------------------------------
// Start handlers

using TStartCallback = void (*)(void* data);

extern bool schemeStarted;

void registerStartHandler(TStartCallback callback, void* data);
// Runs every pair in order, also those appended while the list runs, then empties
// the list and sets schemeStarted.
void runStartHandlers();

// ---------------------------------------------------------------------------
// Methods with an object: optional callbacks that stay a plain null test.

template <class A, class B>
struct TMethod {
    std::int32_t (*code)(void* object, A a, B b) = nullptr;
    void* object = nullptr;
};

template <class A, class B>
std::int32_t callMethodIfAssigned(A a, B b, const TMethod<A, B>& method) {
    return method.code != nullptr ? method.code(method.object, a, b) : 0;
}

// ---------------------------------------------------------------------------
// What the platform answers

// A native window handle; 0 is none.
using TWindowHandle = std::uintptr_t;

using TScreenDpiSource = std::int32_t (*)();
using TOwnerWindowSource = TWindowHandle (*)();

// Installed by the platform layer. Until a source answers with a positive value,
// the resolution is taken as 96 dpi; the first answer is kept for the process.
void setScreenDpiSource(TScreenDpiSource source);
void setOwnerWindowSource(TOwnerWindowSource source);

// The application's form that last had the focus, else its first form; 0 when no
// application object exists.
TWindowHandle ownerWindowHandle();
