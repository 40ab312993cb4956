/*
 * Caches the installed source's screen resolution and forwards owner window queries, each with a
 * fallback while no source is set.
 */
#include "PlatformHooks.h"

namespace {
TScreenDpiSource screenDpiSource = nullptr;
std::int32_t knownScreenDpi = 0;  // 0: not read yet
TOwnerWindowSource ownerWindowSource = nullptr;
}  // namespace

void setScreenDpiSource(TScreenDpiSource source) {
    screenDpiSource = source;
    // Makes the next query ask the new source.
    knownScreenDpi = 0;
}

void setOwnerWindowSource(TOwnerWindowSource source) { ownerWindowSource = source; }

std::int32_t screenDpiOrDefault() {
    if (knownScreenDpi == 0 && screenDpiSource != nullptr) {
        const std::int32_t answer = screenDpiSource();
        // A non-positive answer is not cached, so the next call asks again.
        if (answer > 0) knownScreenDpi = answer;
    }
    return knownScreenDpi != 0 ? knownScreenDpi : 96;
}

TWindowHandle ownerWindowHandle() { return ownerWindowSource != nullptr ? ownerWindowSource() : 0; }
