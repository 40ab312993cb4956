// Points and dispatch: the point record that stores a link, the two dispatch slots
// with the redirect loop, and firing events and pulling values through points.
#pragma once

#include <cstdint>
#include <string_view>
#include <type_traits>

#include "Value.h"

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
