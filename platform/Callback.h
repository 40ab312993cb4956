// Callbacks with an object: a plain {function, object} pair, so that "installed"
// stays a null test and binding a member function costs no allocation. The
// notifications of controls, timers and the application object are callbacks of
// this kind; message hooks and other optional methods use the runtime's TMethod.
#pragma once

#include <cstdint>

#include "runtime/Share.h"

namespace platform {

template <class Signature>
struct Callback;

template <class R, class... Args>
struct Callback<R(Args...)> {
    R (*code)(void* object, Args... args) = nullptr;
    void* object = nullptr;

    explicit operator bool() const { return code != nullptr; }
    // Calling an empty callback does nothing and answers R's zero value.
    R operator()(Args... args) const {
        if (code == nullptr) return R();
        return code(object, args...);
    }
};

namespace detail {
template <auto Method>
struct MemberTraits;

template <class C, class R, class... Args, R (C::*Method)(Args...)>
struct MemberTraits<Method> {
    using Class = C;
    static R call(void* object, Args... args) {
        return (static_cast<C*>(object)->*Method)(args...);
    }
    using Type = Callback<R(Args...)>;
};

template <class C, class R, class A, class B, R (C::*Method)(A, B)>
std::int32_t methodThunk(void* object, A a, B b) {
    return static_cast<std::int32_t>((static_cast<C*>(object)->*Method)(a, b));
}
}  // namespace detail

// Binds a member function to an object: bind<&TZOWin::filterKeyDown>(this). The
// object may be of any class derived from the member's class.
template <auto Method, class T>
typename detail::MemberTraits<Method>::Type bind(T* object) {
    using Traits = detail::MemberTraits<Method>;
    typename Traits::Type callback;
    callback.code = &Traits::call;
    callback.object = static_cast<typename Traits::Class*>(object);
    return callback;
}

// Binds a two-argument member function as a runtime TMethod (its answer becomes the
// method's int32 result; bool gives 0 or 1).
template <class C, class R, class A, class B, R (C::*Method)(A, B), class T>
TMethod<A, B> bindMethodImpl(T* object) {
    TMethod<A, B> method;
    method.code = &detail::methodThunk<C, R, A, B, Method>;
    method.object = static_cast<C*>(object);
    return method;
}

template <auto Method, class T>
auto bindMethod(T* object) {
    return []<class C, class R, class A, class B>(T* target, R (C::*)(A, B)) {
        return bindMethodImpl<C, R, A, B, Method>(target);
    }(object, Method);
}

}  // namespace platform
