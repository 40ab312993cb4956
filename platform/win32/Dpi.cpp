#include "platform/win32/Dpi.h"

#include <algorithm>
#include <cstdint>

#include "platform/win32/SystemLibrary.h"

namespace platform::win32 {

namespace {

using WindowDpiFunction = UINT(WINAPI*)(HWND);

// Windows before 10 (1607) lacks GetDpiForWindow: looked up once at run time.
WindowDpiFunction windowDpiFunction() {
    static const WindowDpiFunction function =
        systemFunction<WindowDpiFunction>(L"user32.dll", "GetDpiForWindow");
    return function;
}

// Coordinates far beyond any screen are pulled in, and a DPI is held within what
// screens have (a quarter of 96 to sixteen times 96), so no scaled value overflows.
constexpr int coordinateLimit = 1 << 26;
constexpr int lowestDpi = logicalDpi / 4;
constexpr int highestDpi = logicalDpi * 16;

int scaled(int value, int numerator, int denominator) {
    if (numerator == denominator) return value;
    // MulDiv rounds half away from zero.
    return MulDiv(std::clamp(value, -coordinateLimit, coordinateLimit), numerator, denominator);
}

Rect scaledRect(const Rect& rect, int numerator, int denominator) {
    if (numerator == denominator) return rect;
    const auto end = [](int start, int length) {
        return static_cast<int>(std::clamp<std::int64_t>(std::int64_t{start} + length,
                                                         -coordinateLimit, coordinateLimit));
    };
    const int left = scaled(rect.x, numerator, denominator);
    const int top = scaled(rect.y, numerator, denominator);
    const int right = scaled(end(rect.x, rect.width), numerator, denominator);
    const int bottom = scaled(end(rect.y, rect.height), numerator, denominator);
    return Rect{left, top, right - left, bottom - top};
}

}  // namespace

int systemDpi() {
    // It changes only with a new session.
    static const int dpi = [] {
        HDC screen = GetDC(nullptr);
        if (screen == nullptr) return logicalDpi;
        const int answer = GetDeviceCaps(screen, LOGPIXELSY);
        ReleaseDC(nullptr, screen);
        return answer > 0 ? validDpi(answer) : logicalDpi;
    }();
    return dpi;
}

int windowDpi(HWND window) {
    if (window != nullptr) {
        if (WindowDpiFunction function = windowDpiFunction()) {
            const UINT dpi = function(window);
            if (dpi > 0 && dpi < 32768) return validDpi(static_cast<int>(dpi));
        }
    }
    return systemDpi();
}

int validDpi(int dpi) { return std::clamp(dpi, lowestDpi, highestDpi); }

int toDevice(int logical, int dpi) { return scaled(logical, validDpi(dpi), logicalDpi); }

int toLogical(int device, int dpi) { return scaled(device, logicalDpi, validDpi(dpi)); }

Rect toDevice(const Rect& logical, int dpi) {
    return scaledRect(logical, validDpi(dpi), logicalDpi);
}

Rect toLogical(const Rect& device, int dpi) {
    return scaledRect(device, logicalDpi, validDpi(dpi));
}

LONG fontHeightFor(LONG height, int fromDpi, int dpi) {
    return scaled(height, validDpi(dpi), validDpi(fromDpi));
}

}  // namespace platform::win32
