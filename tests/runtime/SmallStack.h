// Runs a test body on a thread with a deliberately small stack, to show that a long
// chain is dispatched in a loop rather than one nested frame per element.
#pragma once

#include <pthread.h>

#include <cstddef>

#include <gtest/gtest.h>

namespace probes {

// Runs `body` on a thread whose whole stack is `stackBytes`; a dispatch that nested
// one frame per element would overflow it (and crash the test).
inline void runOnSmallStack(std::size_t stackBytes, void (*body)()) {
    struct Job {
        void (*body)();
    } job{body};
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, stackBytes);
    pthread_t thread;
    const int created = pthread_create(
        &thread, &attributes,
        [](void* argument) -> void* {
            static_cast<Job*>(argument)->body();
            return nullptr;
        },
        &job);
    pthread_attr_destroy(&attributes);
    ASSERT_EQ(created, 0);
    pthread_join(thread, nullptr);
}

}  // namespace probes
