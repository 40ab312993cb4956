// Points and dispatch: the point record that stores a link, the two dispatch slots
// with the redirect loop, and firing events and pulling values through points.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>

#include "Value.h"

using THandler = void (*)(void* target, TData& data, std::uint16_t index);

// Counts every change of any point: a link made, replaced or removed, a point copied,
// moved or destroyed. A point's cached chain end is valid while this number is the
// one it was found at.
extern std::uint64_t linkGeneration;

class TPointRec;

// A var point's answer given without a record of the reader's: either a record of the
// answering element lent for a look (`lent`), or, when `lent` is null, a value of one
// kind (kindInteger, kindReal or kindText) that stands for the record a maker would
// make of it in a fresh record. A lent record and a text stay valid and unchanged
// until the answering element next changes: no var handler and no answer changes
// anything, so they outlive further reads, but not a store or an event.
struct TAnswerView {
    // A text's characters as a view; like the other fields it is set only where it
    // counts, so that a read that needs no text does not spend a store on it.
    struct TTextPart {
        const char* characters;
        std::size_t size;
        TTextPart& operator=(std::string_view text) noexcept {
            characters = text.data();
            size = text.size();
            return *this;
        }
        operator std::string_view() const noexcept { return {characters, size}; }
    };
    const TData* lent;
    std::uint8_t kind;
    std::int32_t intValue;
    double realValue;
    TTextPart textValue;
};

// Gives the answer the element's var handler would give, without its record; false
// where it cannot this time, and the handler is called as before.
using TQuickAnswer = bool (*)(void* target, std::uint16_t index, TAnswerView& answer);
// The record of the element's own that its var handler answers a copy of, wherever
// it is pulled: it stays at one place as long as the element exists.
using TLentRecord = const TData* (*)(void* target, std::uint16_t index);

// A number of the element's own that its var handler answers wherever it is pulled:
// as a real when the byte `asReal` points to is 1, else rounded to an integer (as
// toInteger rounds a real). Both stay at one place as long as the element exists, and
// the byte is read at each read, so it may change at any time.
struct TLentNumber {
    const double* value = nullptr;
    const std::uint8_t* asReal = nullptr;
};
using TLentNumberOf = TLentNumber (*)(void* target, std::uint16_t index);

inline void lendRecord(TAnswerView& answer, const TData& record) { answer.lent = &record; }
inline void answerInteger(TAnswerView& answer, std::int32_t value) {
    answer.lent = nullptr;
    answer.kind = kindInteger;
    answer.intValue = value;
}
inline void answerReal(TAnswerView& answer, double value) {
    answer.lent = nullptr;
    answer.kind = kindReal;
    answer.realValue = value;
}
inline void answerText(TAnswerView& answer, std::string_view value) {
    answer.lent = nullptr;
    answer.kind = kindText;
    answer.textValue = value;
}

// An element whose var handler Method has no side effects can offer its answer
// without a record by specialising one of these beside its class: a record of its own
// that the handler copies, or a number or a text of its own that the handler makes a
// record of (found once, when a point is linked to it), or an answer given at each
// read. Every point that makePoint<Method> links carries it; readers use it while the
// standard pull dispatcher is installed, and call the handler otherwise.
namespace runtime_detail {
inline const TData* noLentRecord(void*, std::uint16_t) { return nullptr; }
inline TLentNumber noLentNumber(void*, std::uint16_t) { return {}; }
}  // namespace runtime_detail
template <auto Method>
inline constexpr TLentRecord lentRecordOf = &runtime_detail::noLentRecord;
template <auto Method>
inline constexpr TLentNumberOf lentNumberOf = &runtime_detail::noLentNumber;
// A text of the element's own that its var handler makes a text record of.
using TLentTextOf = const TText* (*)(void* target, std::uint16_t index);
namespace runtime_detail {
inline const TText* noLentText(void*, std::uint16_t) { return nullptr; }
}  // namespace runtime_detail
template <auto Method>
inline constexpr TLentTextOf lentTextOf = &runtime_detail::noLentText;
template <auto Method>
inline constexpr TQuickAnswer quickAnswerOf = nullptr;

namespace runtime_detail {
// Follows the hops from `point` that only cross into or out of a sub-scheme (defined
// with the containers, which know those handlers) and caches the end in the point.
const TPointRec& findChainEnd(const TPointRec& point);
// Marks a chain end found while another pull dispatcher than the standard one was
// installed: kept with it, its generation never matches, so it is found again at each
// use and never taken for quick reads.
inline constexpr std::uint64_t foundUnderAnotherPull = std::uint64_t{1} << 63;
}  // namespace runtime_detail

// A link: the handler and target it calls and the index it passes. All zero means
// unlinked. The fields change only through construction, assignment and
// destruction, and each of those counts in linkGeneration.
class TPointRec {
public:
    TPointRec() noexcept = default;
    TPointRec(THandler method, void* object, std::uint16_t pointIndex, const TData* lent = nullptr,
              TQuickAnswer quick = nullptr, TLentNumber number = {},
              const TText* text = nullptr) noexcept
        : handler_(method),
          target_(object),
          lent_(lent),
          quick_(quick),
          number_(number),
          text_(text),
          index_(pointIndex) {}
    // A copy links the same way but finds its own chain end.
    TPointRec(const TPointRec& other) noexcept
        : handler_(other.handler_),
          target_(other.target_),
          lent_(other.lent_),
          quick_(other.quick_),
          number_(other.number_),
          text_(other.text_),
          index_(other.index_) {
        ++linkGeneration;
    }
    TPointRec& operator=(const TPointRec& other) noexcept {
        handler_ = other.handler_;
        target_ = other.target_;
        lent_ = other.lent_;
        quick_ = other.quick_;
        number_ = other.number_;
        text_ = other.text_;
        index_ = other.index_;
        ++linkGeneration;
        return *this;
    }
    ~TPointRec() { ++linkGeneration; }

    THandler handler() const noexcept { return handler_; }
    void* target() const noexcept { return target_; }
    std::uint16_t index() const noexcept { return index_; }
    // Calls the handler; the point must be linked.
    void call(TData& data) const { handler_(target_, data, index_); }
    // The record the handler answers a copy of, where its element lends one; else null.
    const TData* lent() const noexcept { return lent_; }
    // The number the handler answers a record of, where its element lends one; else
    // its value is null.
    const TLentNumber& lentNumber() const noexcept { return number_; }
    // The text the handler answers a text record of, where its element lends one; else null.
    const TText* lentText() const noexcept { return text_; }
    // The handler's answer without a record (see TAnswerView); false when the handler
    // offers none or declines this time. The point must be linked.
    bool answer(TAnswerView& view) const {
        return quick_ != nullptr && quick_(target_, index_, view);
    }

    // The point that a call or pull through this linked point reaches once the
    // hops that only cross a sub-scheme boundary are skipped: this point itself
    // when it does not cross one, else the first point beyond the last crossing
    // (which may be unlinked). Containers on the way are built. Found once and kept
    // until any link changes.
    const TPointRec& chainEnd() const {
        if (endGeneration_ == linkGeneration) return *end_;
        return runtime_detail::findChainEnd(*this);
    }
    // The chain end as kept, when it was found while the standard pull dispatcher was
    // installed and nothing has changed since; else null.
    const TPointRec* chainEndForQuickReads() const noexcept {
        return endGeneration_ == linkGeneration ? end_ : nullptr;
    }

private:
    friend const TPointRec& runtime_detail::findChainEnd(const TPointRec& point);

    THandler handler_ = nullptr;
    void* target_ = nullptr;
    const TData* lent_ = nullptr;
    TQuickAnswer quick_ = nullptr;
    TLentNumber number_;
    const TText* text_ = nullptr;
    std::uint16_t index_ = 0;
    mutable const TPointRec* end_ = nullptr;
    mutable std::uint64_t endGeneration_ = ~std::uint64_t{0};  // never a valid generation
};

inline bool isAssigned(const TPointRec& point) { return point.handler() != nullptr; }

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
    C* const element = static_cast<C*>(target);
    return TPointRec(&runtime_detail::memberHandler<Method>, element, index,
                     lentRecordOf<Method>(element, index), quickAnswerOf<Method>,
                     lentNumberOf<Method>(element, index), lentTextOf<Method>(element, index));
}

using TDispatcher = void (*)(const TPointRec& point, TData& data);

// A dispatch slot: called, assigned and compared like the procedure it holds. Putting
// a procedure into it counts as a change of links (linkGeneration), so that a chain
// end found while one pull dispatcher was installed is found again under another.
class TDispatchSlot {
public:
    explicit constexpr TDispatchSlot(TDispatcher dispatcher) noexcept : dispatcher_(dispatcher) {}
    TDispatchSlot(const TDispatchSlot&) = delete;
    TDispatchSlot& operator=(const TDispatchSlot&) = delete;
    TDispatchSlot& operator=(TDispatcher dispatcher) noexcept {
        dispatcher_ = dispatcher;
        ++linkGeneration;
        return *this;
    }
    void operator()(const TPointRec& point, TData& data) const { dispatcher_(point, data); }
    operator TDispatcher() const noexcept { return dispatcher_; }

private:
    TDispatcher dispatcher_;
};

extern TDispatchSlot eventDispatcher;  // every event passes through it
extern TDispatchSlot pullDispatcher;   // every pull passes through it

void dispatchNothing(const TPointRec& point, TData& data);
// Calls the handler, then follows redirects in a loop: a chain of redirecting
// handlers runs with a flat stack. A redirect to an unlinked point ends quietly,
// with the flag already removed. While it is the installed event dispatcher, hops
// that only cross a boundary are skipped (see TPointRec::chainEnd), so events into
// and out of sub-schemes run with a flat stack too.
void dispatchEvent(const TPointRec& point, TData& data);
// Calls at most one handler (skipping the hops that only cross a boundary while it is
// the installed pull dispatcher); ignores redirectFlag.
void dispatchPull(const TPointRec& point, TData& data);
void installDispatchers();

// Firing an event: fireEvent hands the caller's own record on; the others make a
// new one (fireCopy a copy of the caller's).
inline void fireEvent(const TPointRec& point, TData& data) {
    if (isAssigned(point)) eventDispatcher(point, data);
}
void fireCopy(const TPointRec& point, const TData& data);
// Inline: the arithmetic hands on every result this way.
inline void fireInteger(const TPointRec& point, std::int32_t value) {
    if (!isAssigned(point)) return;
    TData data;
    makeInteger(data, value);
    eventDispatcher(point, data);
}
inline void fireReal(const TPointRec& point, double value) {
    if (!isAssigned(point)) return;
    TData data;
    makeReal(data, value);
    eventDispatcher(point, data);
}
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
