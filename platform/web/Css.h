// The layer's values as CSS: colours, fonts and the edges the window styles ask for.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Control.h"

namespace platform::web {

// 0x00BBGGRR or a system colour as 0xRRGGBB for dom.js, and as "#rrggbb".
std::uint32_t pageRgb(std::uint32_t color);
std::string cssColor(std::uint32_t color);
// The font as the CSS `font` shorthand. Windows' negative (character) and positive
// (cell) heights both become the pixel size, as on the other backends; 0 is the
// system's control font.
std::string cssFont(const FontDesc& font);
// The width of the three-dimensional edge or border the styles give a child control.
std::int32_t edgeWidth(const Control& control);
// The CSS border for that edge ("none" for none).
std::string cssBorder(const Control& control);

// The same for the controls that draw the three-dimensional edges but no
// single-line border (labels and paint boxes, as on the other backends).
std::int32_t edgeOnlyWidth(const Control& control);
std::string edgeOnlyBorder(const Control& control);

// UTF-8 for the page from code page 1251, and back.
std::string pageText(std::string_view cp1251);
std::string programText(std::string_view utf8);

}  // namespace platform::web
