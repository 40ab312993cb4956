// The layer's values at the Win32 edge: code page 1251 text as the UTF-16 of the
// wide (W) functions, through the project's one table, so the Russian texts show
// the same whatever the system's ANSI code page is; a window's text; and colours
// as COLORREF.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace platform::win32 {

std::wstring wideFromCp1251(std::string_view text);
// The rule of every edge (runtime/CodePage1251.h): a character the code page lacks
// becomes "?", invisible default-ignorable ones are dropped.
std::string cp1251FromWide(std::wstring_view text);
std::string cp1251FromWide(const wchar_t* text);

// A window's whole text (a caption, an edit's or a label's text) as it is now.
std::wstring windowText(HWND window);

// A colour of the system (0x00BBGGRR or a system colour 0xFF0000nn) resolved now.
std::uint32_t colorRef(std::uint32_t color);

}  // namespace platform::win32
