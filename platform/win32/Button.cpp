// The push button on the system's BUTTON control: BN_CLICKED is its click, the
// default button is BS_DEFPUSHBUTTON (and Enter that the focused control let
// through clicks it, see WindowDriver), a multi-line caption is BS_MULTILINE and the
// flat look BS_FLAT. The bevel is the button's border: no single-line border.
#include "platform/Button.h"

#include <windows.h>

#include <algorithm>
#include <string>

#include "platform/win32/Text.h"
#include "platform/win32/WindowDriver.h"

namespace platform {

namespace {

class ButtonDriver : public win32::WindowDriver {
public:
    explicit ButtonDriver(Control& control) : WindowDriver(control) {
        focusable_ = true;
        create(L"BUTTON", BS_PUSHBUTTON, 0, true);
    }

    void command(WORD code) override {
        if (code == BN_CLICKED) {
            auto& button = static_cast<Button&>(owner);
            button.onClick(&button);
        }
    }

    DWORD styleMask() const override { return BS_FLAT; }

    void setTypeBits(DWORD bits, DWORD mask) {
        const auto style = static_cast<DWORD>(GetWindowLongW(hwnd(), GWL_STYLE));
        const DWORD wanted = (style & ~mask) | bits;
        if (wanted == style) return;
        if ((mask & BS_TYPEMASK) != 0)
            SendMessageW(hwnd(), BM_SETSTYLE, wanted & 0xFFFF, TRUE);
        else
            SetWindowLongW(hwnd(), GWL_STYLE, static_cast<LONG>(wanted));
        InvalidateRect(hwnd(), nullptr, TRUE);
    }
};

ButtonDriver& buttonDriver(const Button& button) {
    return dynamic_cast<ButtonDriver&>(button.driver());
}

ControlDriver* makeButtonDriver(Control& self) { return new ButtonDriver(self); }

}  // namespace

Button::Button(Control* parent, std::string_view caption) : Control(parent, &makeButtonDriver) {
    setCaption(caption);
}

std::string Button::caption() const {
    return win32::cp1251FromWide(win32::windowText(buttonDriver(*this).hwnd()));
}

void Button::setCaption(std::string_view caption) {
    SetWindowTextW(buttonDriver(*this).hwnd(), win32::wideFromCp1251(caption).c_str());
}

void Button::setDefault(bool isDefault) {
    default_ = isDefault;
    buttonDriver(*this).setTypeBits(isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, BS_TYPEMASK);
}

void Button::setMultiLine(bool multiLine) {
    multiLine_ = multiLine;
    buttonDriver(*this).setTypeBits(multiLine ? BS_MULTILINE : 0, BS_MULTILINE);
}

}  // namespace platform
