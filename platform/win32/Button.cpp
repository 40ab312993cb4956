// The push button on the system's BUTTON control: BN_CLICKED is its click, the
// default button is BS_DEFPUSHBUTTON (Enter's click is the rule of
// ControlEvents::keyLetThrough), a multi-line caption is BS_MULTILINE and the flat
// look BS_FLAT. The bevel is the button's border: no single-line border.
#include "platform/win32/Button.h"

#include "platform/Button.h"
#include "platform/win32/Text.h"

namespace platform::win32 {

Win32ButtonDriver::Win32ButtonDriver(Control& control) : WindowDriver(control) {
    focusable_ = true;
    create(L"BUTTON", BS_PUSHBUTTON, 0, true);
}

void Win32ButtonDriver::command(WORD code) {
    if (code == BN_CLICKED) {
        auto& button = static_cast<Button&>(owner);
        button.onClick(&button);
    }
}

std::string Win32ButtonDriver::caption() const { return cp1251FromWide(shownText()); }

void Win32ButtonDriver::setCaption(std::string_view caption) {
    setShownText(wideFromCp1251(caption));
}

void Win32ButtonDriver::showDefault(bool isDefault) {
    setTypeBits(isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, BS_TYPEMASK);
}

void Win32ButtonDriver::setMultiLine(bool multiLine) {
    setTypeBits(multiLine ? BS_MULTILINE : 0, BS_MULTILINE);
}

void Win32ButtonDriver::setTypeBits(DWORD bits, DWORD mask) {
    const DWORD style = windowStyle();
    const DWORD wanted = (style & ~mask) | bits;
    if (wanted == style) return;
    if (!made()) {
        setWindowStyles(wanted, windowExStyle());
        return;
    }
    if ((mask & BS_TYPEMASK) != 0)
        SendMessageW(hwnd(), BM_SETSTYLE, wanted & 0xFFFF, TRUE);
    else
        SetWindowLongW(hwnd(), GWL_STYLE, static_cast<LONG>(wanted));
    repaint();
}

}  // namespace platform::win32
