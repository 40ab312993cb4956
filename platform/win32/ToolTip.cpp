// Tooltips on the common controls' tooltip control, one per tool: rectangular or
// balloon (TTS_BALLOON, with its stem), the show delay and time (TTM_SETDELAYTIME),
// colours, maximum width and margin, a title with its icon, and tracking
// (TTF_TRACK | TTF_ABSOLUTE). The settings are given to the control whenever the
// element sets the text, the title or the tracking, which it does after the rest.
#include "platform/ToolTip.h"

// windows.h comes before the headers that build on it.
// clang-format off
#include <windows.h>
#include <commctrl.h>
// clang-format on

#include <algorithm>
#include <string>

#include "platform/Application.h"
#include "platform/win32/Dpi.h"
#include "platform/win32/Text.h"
#include "platform/win32/WindowDriver.h"

namespace platform {

class ToolTip::Native {
public:
    explicit Native(ToolTip& owner) : owner_(owner) {}
    ~Native() { destroy(); }
    Native(const Native&) = delete;
    Native& operator=(const Native&) = delete;

    // Makes or updates the control with every setting of the tooltip.
    void sync() {
        Control* tool = owner_.tool();
        if (tool == nullptr) {
            destroy();
            return;
        }
        if (tip_ != nullptr && (balloon_ != owner_.balloon() || tracking_ != owner_.tracking()))
            destroy();
        HWND toolWindow = win32::windowOf(*tool);
        if (tip_ == nullptr) {
            balloon_ = owner_.balloon();
            tracking_ = owner_.tracking();
            DWORD style = WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP;
            if (balloon_) style |= TTS_BALLOON;
            tip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, style, CW_USEDEFAULT,
                                   CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                                   GetAncestor(toolWindow, GA_ROOT), nullptr,
                                   GetModuleHandleW(nullptr), nullptr);
            if (tip_ == nullptr) return;
            text_ = win32::wideFromCp1251(owner_.text());
            TTTOOLINFOW info = toolInfo(toolWindow);
            SendMessageW(tip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info));
        } else {
            text_ = win32::wideFromCp1251(owner_.text());
            TTTOOLINFOW info = toolInfo(toolWindow);
            SendMessageW(tip_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&info));
        }
        SendMessageW(tip_, TTM_SETDELAYTIME, TTDT_INITIAL,
                     MAKELPARAM(std::clamp(owner_.showDelay(), 0, 32767), 0));
        SendMessageW(tip_, TTM_SETDELAYTIME, TTDT_AUTOPOP,
                     MAKELPARAM(std::clamp(owner_.showTime(), 0, 32767), 0));
        SendMessageW(tip_, TTM_SETTIPBKCOLOR, win32::colorRef(owner_.backColor()), 0);
        SendMessageW(tip_, TTM_SETTIPTEXTCOLOR, win32::colorRef(owner_.textColor()), 0);
        const int dpi = toolDpi();
        SendMessageW(
            tip_, TTM_SETMAXTIPWIDTH, 0,
            owner_.maxWidth() >= 0 ? std::max(win32::toDevice(owner_.maxWidth(), dpi), 1) : -1);
        const int margin = win32::toDevice(std::max(owner_.margin(), 0), dpi);
        RECT margins{margin, margin, margin, margin};
        SendMessageW(tip_, TTM_SETMARGIN, 0, reinterpret_cast<LPARAM>(&margins));
        const std::wstring title = win32::wideFromCp1251(owner_.title());
        SendMessageW(tip_, TTM_SETTITLEW, static_cast<WPARAM>(std::clamp(owner_.titleIcon(), 0, 3)),
                     reinterpret_cast<LPARAM>(title.c_str()));
        applyFont(dpi);
    }

    void activate(bool active) {
        Control* tool = owner_.tool();
        if (tip_ == nullptr || tool == nullptr) return;
        TTTOOLINFOW info = toolInfo(win32::windowOf(*tool));
        if (active) SendMessageW(tip_, TTM_TRACKPOSITION, 0, devicePosition());
        SendMessageW(tip_, TTM_TRACKACTIVATE, active ? TRUE : FALSE,
                     reinterpret_cast<LPARAM>(&info));
    }

    void moveTo(POINT position) {
        position_ = position;
        if (tip_ != nullptr) SendMessageW(tip_, TTM_TRACKPOSITION, 0, devicePosition());
    }

    void hide() {
        if (tip_ != nullptr) SendMessageW(tip_, TTM_POP, 0, 0);
    }

    bool showing() const { return tip_ != nullptr && IsWindowVisible(tip_); }

private:
    // The tool's sizes and the screen position are logical: the tip shows at the
    // tool's DPI.
    int toolDpi() const {
        Control* tool = owner_.tool();
        return tool != nullptr ? dynamic_cast<win32::WindowDriver&>(tool->driver()).dpi()
                               : win32::systemDpi();
    }

    LPARAM devicePosition() const {
        const int dpi = toolDpi();
        return MAKELPARAM(win32::toDevice(position_.x, dpi), win32::toDevice(position_.y, dpi));
    }

    TTTOOLINFOW toolInfo(HWND toolWindow) {
        TTTOOLINFOW info{};
        info.cbSize = sizeof info;
        info.uFlags = TTF_IDISHWND | (tracking_ ? TTF_TRACK | TTF_ABSOLUTE : TTF_SUBCLASS);
        info.hwnd = GetParent(toolWindow) != nullptr ? GetParent(toolWindow) : toolWindow;
        info.uId = reinterpret_cast<UINT_PTR>(toolWindow);
        info.lpszText = text_.data();
        return info;
    }

    void applyFont(int dpi) {
        const FontDesc& desc = owner_.font();
        if (font_ != nullptr) {
            SendMessageW(tip_, WM_SETFONT, 0, FALSE);
            DeleteObject(font_);
            font_ = nullptr;
        }
        if (desc.name.empty() && desc.height == 0 && desc.style == 0) return;
        LOGFONTW font{};
        NONCLIENTMETRICSW metrics{};
        metrics.cbSize = sizeof metrics;
        if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0))
            font = metrics.lfStatusFont;
        // The system's font is made for the system's DPI.
        font.lfHeight = win32::fontHeightFor(font.lfHeight, win32::systemDpi(), dpi);
        if (!desc.name.empty()) {
            const std::wstring face = win32::wideFromCp1251(desc.name);
            const std::size_t length = std::min<std::size_t>(face.size(), LF_FACESIZE - 1);
            std::copy_n(face.begin(), length, font.lfFaceName);
            font.lfFaceName[length] = 0;
        }
        if (desc.height != 0)
            font.lfHeight = win32::fontHeightFor(desc.height, win32::logicalDpi, dpi);
        font.lfWeight = (desc.style & fontBold) != 0 ? FW_BOLD : FW_NORMAL;
        font.lfItalic = (desc.style & fontItalic) != 0;
        font.lfUnderline = (desc.style & fontUnderline) != 0;
        font.lfStrikeOut = (desc.style & fontStrikeOut) != 0;
        font_ = CreateFontIndirectW(&font);
        SendMessageW(tip_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
    }

    void destroy() {
        if (tip_ != nullptr) DestroyWindow(tip_);
        tip_ = nullptr;
        if (font_ != nullptr) DeleteObject(font_);
        font_ = nullptr;
    }

    ToolTip& owner_;
    HWND tip_ = nullptr;
    HFONT font_ = nullptr;
    std::wstring text_;
    POINT position_{0, 0};
    bool balloon_ = false;
    bool tracking_ = false;
};

ToolTip::ToolTip(Control& tool) : tool_(tool.weak()), native_(std::make_unique<Native>(*this)) {
    Toolkit::ensure();
}

ToolTip::~ToolTip() = default;

void ToolTip::setText(std::string_view text) {
    text_ = text;
    native_->sync();
}

void ToolTip::setTitle(std::int32_t icon, std::string_view title) {
    titleIcon_ = icon;
    title_ = title;
    native_->sync();
}

void ToolTip::setFont(const FontDesc& font) { font_ = font; }
void ToolTip::setTextColor(std::uint32_t color) { textColor_ = color; }
void ToolTip::setBackColor(std::uint32_t color) { backColor_ = color; }

void ToolTip::setTracking(bool tracking) {
    tracking_ = tracking;
    native_->hide();
    native_->sync();
}

void ToolTip::trackActivate(bool active) {
    if (!tracking_) return;
    native_->activate(active);
}

void ToolTip::trackPosition(std::int32_t x, std::int32_t y) {
    if (tracking_) native_->moveTo(POINT{x, y});
}

bool ToolTip::showing() const { return native_->showing(); }

}  // namespace platform
