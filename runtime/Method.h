// Methods with an object: optional callbacks that stay a plain null test.
#pragma once

#include <cstdint>

template <class A, class B>
struct TMethod {
    std::int32_t (*code)(void* object, A a, B b) = nullptr;
    void* object = nullptr;
};

template <class A, class B>
std::int32_t callMethodIfAssigned(A a, B b, const TMethod<A, B>& method) {
    return method.code != nullptr ? method.code(method.object, a, b) : 0;
}
