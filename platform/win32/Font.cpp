// A control's font is the system's message font with what the control sets of its
// own: face, height (the Windows meaning: negative the character height, positive
// the cell; in logical pixels) and style.
#include "platform/win32/Font.h"

#include <algorithm>
#include <string>

#include "platform/win32/Dpi.h"
#include "platform/win32/Text.h"

namespace platform::win32 {

HFONT defaultFont() {
    static HFONT font = [] {
        NONCLIENTMETRICSW metrics{};
        metrics.cbSize = sizeof metrics;
        if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0))
            return CreateFontIndirectW(&metrics.lfMessageFont);
        return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    }();
    return font;
}

bool hasOwnFont(const FontDesc& desc) {
    return !desc.name.empty() || desc.height != 0 || desc.style != 0;
}

void applyOwnFont(LOGFONTW& font, const FontDesc& desc, int dpi) {
    // The system's font is made for the system's DPI.
    font.lfHeight = fontHeightFor(font.lfHeight, systemDpi(), dpi);
    if (!desc.name.empty()) {
        const std::wstring face = wideFromCp1251(desc.name);
        const std::size_t length = std::min<std::size_t>(face.size(), LF_FACESIZE - 1);
        std::copy_n(face.begin(), length, font.lfFaceName);
        font.lfFaceName[length] = 0;
    }
    if (desc.height != 0) font.lfHeight = fontHeightFor(desc.height, logicalDpi, dpi);
    if (hasOwnFont(desc)) {
        font.lfWeight = (desc.style & fontBold) != 0 ? FW_BOLD : FW_NORMAL;
        font.lfItalic = (desc.style & fontItalic) != 0;
        font.lfUnderline = (desc.style & fontUnderline) != 0;
        font.lfStrikeOut = (desc.style & fontStrikeOut) != 0;
    }
}

HFONT createFont(const FontDesc& desc, int dpi) {
    const bool ownFont = hasOwnFont(desc);
    if (!ownFont && dpi == systemDpi()) return nullptr;
    LOGFONTW font{};
    GetObjectW(defaultFont(), sizeof font, &font);
    applyOwnFont(font, desc, dpi);
    if (ownFont) font.lfCharSet = DEFAULT_CHARSET;
    return CreateFontIndirectW(&font);
}

}  // namespace platform::win32
