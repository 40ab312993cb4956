/*
 * Builds CSS strings from a control's colours, font and style bits, and converts texts between
 * code page 1251 and UTF-8. The functions keep no state and build on one another: cssColor formats
 * what pageRgb answers, and cssBorder takes its width from edgeWidth. The edgeOnly pair tests the
 * extended style bits before calling either, so width and border agree for the same control.
 */
#include "platform/web/Css.h"

#include <cstdio>

#include "platform/System.h"
#include "runtime/Font.h"
#include "runtime/CodePage1251.h"

namespace platform::web {

std::uint32_t pageRgb(std::uint32_t color) {
    const std::uint32_t bgr = resolveColor(color);
    // Swaps the outer bytes and drops the top one: 0x00112233 becomes 0x332211.
    return ((bgr & 0xFF) << 16) | (bgr & 0xFF00) | ((bgr >> 16) & 0xFF);
}

std::string cssColor(std::uint32_t color) {
    // Exactly '#', six digits and the terminator; pageRgb never exceeds 0xFFFFFF, so nothing is
    // cut.
    char text[8];
    std::snprintf(text, sizeof text, "#%06x", static_cast<unsigned>(pageRgb(color)));
    return text;
}

std::string cssFont(const FontDesc& font) {
    std::string css;
    if ((font.style & fontItalic) != 0) css += "italic ";
    if ((font.style & fontBold) != 0) css += "bold ";
    const std::int32_t height = font.height < 0 ? -font.height : font.height;
    css += std::to_string(height != 0 ? height : 12) + "px ";
    if (!font.name.empty()) {
        std::string name = pageText(font.name);
        std::string quoted;
        // A quote or backslash would end or escape the quoted CSS name, so both are left out.
        for (const char c : name)
            if (c != '"' && c != '\\') quoted += c;
        css += "\"" + quoted + "\", ";
    }
    // Arial's metrics where the face is missing (Liberation Sans has them).
    css += "Arial, \"Liberation Sans\", Helvetica, sans-serif";
    return css;
}

std::int32_t edgeWidth(const Control& control) {
    const std::uint32_t ex = control.exStyle();
    std::int32_t width = 0;
    // The modal frame adds to the other edges: with clientEdge the width is 2 + 2 = 4. The
    // single-line border counts only when no edge does.
    if ((ex & wsEx::dlgModalFrame) != 0) width += 2;
    if ((ex & wsEx::clientEdge) != 0)
        width += 2;
    else if ((ex & wsEx::staticEdge) != 0)
        width += 1;
    if (width == 0 && (control.style() & ws::border) != 0) width = 1;
    return width;
}

std::string cssBorder(const Control& control) {
    const std::uint32_t ex = control.exStyle();
    const std::int32_t width = edgeWidth(control);
    if (width == 0) return "none";
    const std::string size = std::to_string(width) + "px ";
    if ((ex & wsEx::dlgModalFrame) != 0) return size + "outset #d4d0c8";
    if ((ex & (wsEx::clientEdge | wsEx::staticEdge)) != 0) return size + "inset #a0a0a0";
    return size + "solid #000000";
}

namespace {
constexpr std::uint32_t edgeBits = wsEx::dlgModalFrame | wsEx::clientEdge | wsEx::staticEdge;
}  // namespace

std::int32_t edgeOnlyWidth(const Control& control) {
    // With ws::border alone edgeWidth would answer 1; here the answer is 0.
    return (control.exStyle() & edgeBits) != 0 ? edgeWidth(control) : 0;
}

std::string edgeOnlyBorder(const Control& control) {
    return (control.exStyle() & edgeBits) != 0 ? cssBorder(control) : "none";
}

std::string pageText(std::string_view cp1251) { return utf8FromCp1251(cp1251); }

std::string programText(std::string_view utf8) { return cp1251FromUtf8(utf8); }

}  // namespace platform::web
