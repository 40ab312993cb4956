// The tooltip's popup on the common controls' tooltip control, one per tool:
// rectangular or balloon (TTS_BALLOON, with its stem), colours, maximum width and
// margin, a title with its icon. The control is a tracking tip (TTF_TRACK |
// TTF_ABSOLUTE): it shows, moves and hides only when told, as the common code
// decides when. It is made, or brought up to date, whenever it is given the look,
// and it also carries the tip's delays, which a tracking tip does not use itself.
#include "platform/win32/ToolTip.h"

#include <algorithm>

#include "platform/win32/Dpi.h"
#include "platform/win32/Font.h"
#include "platform/win32/Text.h"
#include "platform/win32/WindowDriver.h"

namespace platform::win32 {

void Win32ToolTipDriver::setLook(const ToolTipLook& look) {
    look_ = look;
    sync();
}

void Win32ToolTipDriver::sync() {
    Control* tool = tool_.get();
    if (tool == nullptr) {
        destroy();
        return;
    }
    if (tip_ != nullptr && balloon_ != look_.balloon) destroy();
    HWND toolWindow = windowOf(*tool);
    text_ = wideFromCp1251(look_.text);
    if (tip_ == nullptr) {
        balloon_ = look_.balloon;
        DWORD style = WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP;
        if (balloon_) style |= TTS_BALLOON;
        tip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, style, CW_USEDEFAULT,
                               CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                               GetAncestor(toolWindow, GA_ROOT), nullptr, GetModuleHandleW(nullptr),
                               nullptr);
        if (tip_ == nullptr) return;
        TTTOOLINFOW info = toolInfo(toolWindow);
        SendMessageW(tip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info));
    } else {
        TTTOOLINFOW info = toolInfo(toolWindow);
        SendMessageW(tip_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&info));
    }
    SendMessageW(tip_, TTM_SETDELAYTIME, TTDT_INITIAL,
                 MAKELPARAM(std::clamp(look_.showDelay, 0, 32767), 0));
    SendMessageW(tip_, TTM_SETDELAYTIME, TTDT_AUTOPOP,
                 MAKELPARAM(std::clamp(look_.showTime, 0, 32767), 0));
    SendMessageW(tip_, TTM_SETTIPBKCOLOR, colorRef(look_.backColor), 0);
    SendMessageW(tip_, TTM_SETTIPTEXTCOLOR, colorRef(look_.textColor), 0);
    const int dpi = toolDpi();
    SendMessageW(tip_, TTM_SETMAXTIPWIDTH, 0,
                 look_.maxWidth >= 0 ? std::max(toDevice(look_.maxWidth, dpi), 1) : -1);
    const int margin = toDevice(std::max(look_.margin, 0), dpi);
    RECT margins{margin, margin, margin, margin};
    SendMessageW(tip_, TTM_SETMARGIN, 0, reinterpret_cast<LPARAM>(&margins));
    const std::wstring title = wideFromCp1251(look_.title);
    SendMessageW(tip_, TTM_SETTITLEW, static_cast<WPARAM>(std::clamp(look_.titleIcon, 0, 3)),
                 reinterpret_cast<LPARAM>(title.c_str()));
    applyFont(dpi);
}

void Win32ToolTipDriver::show(Point point, bool underPointer) {
    Control* tool = tool_.get();
    if (tip_ == nullptr) sync();
    if (tip_ == nullptr || tool == nullptr) return;
    // Below the pointer the tip stands clear of the pointer's shape, as the
    // system's own tips do.
    const int below =
        underPointer ? MulDiv(GetSystemMetrics(SM_CYCURSOR), toolDpi(), systemDpi()) : 0;
    place(point, below);
    TTTOOLINFOW info = toolInfo(windowOf(*tool));
    SendMessageW(tip_, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&info));
}

void Win32ToolTipDriver::moveTo(Point point) {
    if (tip_ != nullptr) place(point, 0);
}

// The point is logical: the tip shows at the tool's DPI.
void Win32ToolTipDriver::place(Point point, int deviceBelow) {
    const int dpi = toolDpi();
    SendMessageW(tip_, TTM_TRACKPOSITION, 0,
                 MAKELPARAM(toDevice(point.x, dpi), toDevice(point.y, dpi) + deviceBelow));
}

void Win32ToolTipDriver::hide() {
    Control* tool = tool_.get();
    if (tip_ == nullptr || tool == nullptr) return;
    TTTOOLINFOW info = toolInfo(windowOf(*tool));
    SendMessageW(tip_, TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&info));
}

bool Win32ToolTipDriver::showing() const { return tip_ != nullptr && IsWindowVisible(tip_); }

// The tool's sizes and the screen position are logical: the tip shows at the
// tool's DPI.
int Win32ToolTipDriver::toolDpi() const {
    Control* tool = tool_.get();
    return tool != nullptr ? dynamic_cast<WindowDriver&>(tool->driver()).dpi() : systemDpi();
}

TTTOOLINFOW Win32ToolTipDriver::toolInfo(HWND toolWindow) {
    TTTOOLINFOW info{};
    info.cbSize = sizeof info;
    info.uFlags = TTF_IDISHWND | TTF_TRACK | TTF_ABSOLUTE;
    info.hwnd = GetParent(toolWindow) != nullptr ? GetParent(toolWindow) : toolWindow;
    info.uId = reinterpret_cast<UINT_PTR>(toolWindow);
    info.lpszText = text_.data();
    return info;
}

void Win32ToolTipDriver::applyFont(int dpi) {
    const FontDesc& desc = look_.font;
    if (font_ != nullptr) {
        SendMessageW(tip_, WM_SETFONT, 0, FALSE);
        DeleteObject(font_);
        font_ = nullptr;
    }
    if (!hasOwnFont(desc)) return;
    LOGFONTW font{};
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0))
        font = metrics.lfStatusFont;
    applyOwnFont(font, desc, dpi);
    font_ = CreateFontIndirectW(&font);
    SendMessageW(tip_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
}

void Win32ToolTipDriver::destroy() {
    if (tip_ != nullptr) DestroyWindow(tip_);
    tip_ = nullptr;
    if (font_ != nullptr) DeleteObject(font_);
    font_ = nullptr;
}

}  // namespace platform::win32
