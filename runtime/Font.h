// The font description that window elements carry, and its pixel height.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

inline constexpr std::uint8_t fontBold = 1;
inline constexpr std::uint8_t fontItalic = 2;
inline constexpr std::uint8_t fontUnderline = 4;
inline constexpr std::uint8_t fontStrikeOut = 8;

struct TFontRec {
    std::string Name;
    std::uint8_t Size = 0;     // points
    std::uint8_t Style = 0;    // fontBold | fontItalic | fontUnderline | fontStrikeOut
    std::uint32_t Color = 0;   // 0x00BBGGRR or a system colour 0xFF0000nn
    std::uint8_t Charset = 0;  // Windows character set number (1 default, 204 Cyrillic)
};

TFontRec makeFontRec(std::string_view name, std::uint8_t size, std::uint8_t style,
                     std::uint32_t color, std::uint8_t charset);

// Negative pixel height of a font of `points` at the screen's vertical resolution:
// (points * dpi + 36) / -72, truncating. 8 points at 96 dpi give -11.
std::int32_t fontHeightFromPoints(std::int32_t points);
