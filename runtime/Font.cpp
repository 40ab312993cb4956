/*
 * Builds font records and turns point sizes into pixel heights.
 */
#include "Font.h"

#include "PlatformHooks.h"

TFontRec makeFontRec(std::string_view name, std::uint8_t size, std::uint8_t style,
                     std::uint32_t color, std::uint8_t charset) {
    return TFontRec{std::string(name), size, style, color, charset};
}

std::int32_t fontHeightFromPoints(std::int32_t points) {
    // Adding 36, half of 72, rounds non-negative sizes to nearest: 9 points at 96 dpi give 900 /
    // -72, so -12.
    return (points * screenDpiOrDefault() + 36) / -72;
}
