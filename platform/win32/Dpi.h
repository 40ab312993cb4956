// Screen scaling at the edge of the Win32 backend. The program above the backend
// works in 96-dpi units (logical pixels) whatever the screen; a window of this
// backend, its fonts and its drawings are in the device pixels of the window's DPI.
// Every value is rounded to the nearest pixel both ways, so at 96 dpi nothing
// changes and a logical value survives the way to the device and back whenever the
// DPI is 96 or more.
#pragma once

#include <windows.h>

#include "platform/Geometry.h"

namespace platform::win32 {

inline constexpr int logicalDpi = 96;

// The screen's DPI as the system reports it to this process (LOGPIXELSY), 96 when
// unknown.
int systemDpi();
// The DPI a window is shown at: GetDpiForWindow where the system has it (Windows 10
// 1607 and later), else the system's.
int windowDpi(HWND window);

// A DPI the system reported, held within what any screen has.
int validDpi(int dpi);

int toDevice(int logical, int dpi);
int toLogical(int device, int dpi);
// Rectangles go by their edges, so neighbours stay neighbours.
Rect toDevice(const Rect& logical, int dpi);
Rect toLogical(const Rect& device, int dpi);
// A font height (LOGFONT's lfHeight) made for `fromDpi`, for a window at `dpi`.
LONG fontHeightFor(LONG height, int fromDpi, int dpi);

}  // namespace platform::win32
