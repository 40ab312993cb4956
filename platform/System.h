// Facts of the screen and the running program, system colours, and the code page
// 1251 text conversions of the toolkit edge. The screen and the colours are the
// backend's (platform/common/SystemDriver.h); the program's path, arguments and
// command line are the operating system's (os/), the same under every backend.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/CodePage1251.h"

namespace platform {

// The primary screen's full size in pixels (not the work area) and its vertical
// logical resolution in dots per inch.
std::int32_t screenWidth();
std::int32_t screenHeight();
std::int32_t screenDpi();

// A colour as 0x00BBGGRR: a plain colour is returned as it is, a system colour
// 0xFF0000nn is looked up in the current palette (unknown indexes give the window
// background).
std::uint32_t resolveColor(std::uint32_t color);

// The running program's full path and its folder with the trailing separator ("/";
// on Windows a backslash or "/").
std::string programPath();
std::string programFolder();
// The command-line arguments, the program path first, as the system started the
// program (a toolkit's own options included).
std::vector<std::string> arguments();
// The command line as one text, where the system hands the program one (Windows:
// the line as started, program path first); empty where it hands over an argument
// vector instead (Linux).
std::string commandLine();

// Code page 1251 <-> UTF-8 through the project's one converter (runtime/CodePage1251.h).
inline std::string utf8ToCp1251(std::string_view utf8) { return cp1251FromUtf8(utf8); }
inline std::string cp1251ToUtf8(std::string_view cp1251) { return utf8FromCp1251(cp1251); }

}  // namespace platform
