// Points and dispatch: the point record that stores a link, the two dispatch slots
// with the redirect loop, and firing events and pulling values through points.
#pragma once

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

namespace runtime_detail {
// Follows the hops from `point` that only cross into or out of a sub-scheme (defined
// with the containers, which know those handlers) and caches the end in the point.
const TPointRec& findChainEnd(const TPointRec& point);
}  // namespace runtime_detail

// A link: the handler and target it calls and the index it passes. All zero means
// unlinked. The fields change only through construction, assignment and
// destruction, and each of those counts in linkGeneration.
class TPointRec {
public:
    TPointRec() noexcept = default;
    TPointRec(THandler method, void* object, std::uint16_t pointIndex) noexcept
        : handler_(method), target_(object), index_(pointIndex) {}
    // A copy links the same way but finds its own chain end.
    TPointRec(const TPointRec& other) noexcept
        : handler_(other.handler_), target_(other.target_), index_(other.index_) {
        ++linkGeneration;
    }
    TPointRec& operator=(const TPointRec& other) noexcept {
        handler_ = other.handler_;
        target_ = other.target_;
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

    // The point that a call or pull through this linked point reaches once the
    // hops that only cross a sub-scheme boundary are skipped: this point itself
    // when it does not cross one, else the first point beyond the last crossing
    // (which may be unlinked). Containers on the way are built. Found once and kept
    // until any link changes.
    const TPointRec& chainEnd() const {
        if (endGeneration_ == linkGeneration) return *end_;
        return runtime_detail::findChainEnd(*this);
    }

private:
    friend const TPointRec& runtime_detail::findChainEnd(const TPointRec& point);

    THandler handler_ = nullptr;
    void* target_ = nullptr;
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
    return makePoint(index, &runtime_detail::memberHandler<Method>, static_cast<C*>(target));
}

using TDispatcher = void (*)(const TPointRec& point, TData& data);

extern TDispatcher eventDispatcher;  // every event passes through it
extern TDispatcher pullDispatcher;   // every pull passes through it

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
