// The fonts of the layer's windows: the system's message font, and a control's own
// font made for the DPI its window is shown at.
#pragma once

#include <windows.h>

#include "platform/Control.h"

namespace platform::win32 {

// The system's font for dialogs and messages (the default GUI font when none is
// known), at the system's DPI.
HFONT defaultFont();

// Whether `desc` sets a face, height or style of its own.
bool hasOwnFont(const FontDesc& desc);

// Makes `font`, one of the system's fonts at the system's DPI, the font that `desc`
// asks for at `dpi`.
void applyOwnFont(LOGFONTW& font, const FontDesc& desc, int dpi);

// The font a control with `desc` shows at `dpi`: the caller owns it. Null when the
// default font is that font already (no own face, height or style, at the system's
// DPI).
HFONT createFont(const FontDesc& desc, int dpi);

}  // namespace platform::win32
