// What the platform answers: the runtime knows no GUI, so the screen resolution and
// the owner window come from sources the platform layer installs.
#pragma once

#include <cstdint>

// A native window handle; 0 is none.
using TWindowHandle = std::uintptr_t;

using TScreenDpiSource = std::int32_t (*)();
using TOwnerWindowSource = TWindowHandle (*)();

// Installed by the platform layer. Until a source answers with a positive value,
// the resolution is taken as 96 dpi; the first answer is kept for the process.
void setScreenDpiSource(TScreenDpiSource source);
void setOwnerWindowSource(TOwnerWindowSource source);

// The screen's vertical resolution in dots per inch, 96 until a source has answered.
std::int32_t screenDpiOrDefault();

// The application's form that last had the focus, else its first form; 0 when no
// application object exists.
TWindowHandle ownerWindowHandle();
