// Qt's keys, buttons and modifiers in the Windows numbering the layer uses, and back.
#include "platform/qt/InputTables.h"

#include <algorithm>

#include "platform/Input.h"

namespace platform::qt {

namespace {

struct KeyPair {
    int qtKey;
    std::int32_t virtualKey;
};

// Keys whose Qt code is not already the virtual-key code; the first entry of a
// virtual-key code is the key a changed code is turned back into.
constexpr KeyPair keyTable[] = {
    {Qt::Key_Backspace, 0x08},
    {Qt::Key_Tab, 0x09},
    {Qt::Key_Backtab, 0x09},
    {Qt::Key_Clear, 0x0C},
    {Qt::Key_Return, 0x0D},
    {Qt::Key_Enter, 0x0D},
    {Qt::Key_Shift, 0x10},
    {Qt::Key_Control, 0x11},
    {Qt::Key_Alt, 0x12},
    {Qt::Key_Pause, 0x13},
    {Qt::Key_CapsLock, 0x14},
    {Qt::Key_Escape, 0x1B},
    {Qt::Key_Space, 0x20},
    {Qt::Key_PageUp, 0x21},
    {Qt::Key_PageDown, 0x22},
    {Qt::Key_End, 0x23},
    {Qt::Key_Home, 0x24},
    {Qt::Key_Left, 0x25},
    {Qt::Key_Up, 0x26},
    {Qt::Key_Right, 0x27},
    {Qt::Key_Down, 0x28},
    {Qt::Key_Print, 0x2C},
    {Qt::Key_Insert, 0x2D},
    {Qt::Key_Delete, 0x2E},
    {Qt::Key_Help, 0x2F},
    {Qt::Key_Meta, 0x5B},
    {Qt::Key_Menu, 0x5D},
    {Qt::Key_NumLock, 0x90},
    {Qt::Key_ScrollLock, 0x91},
    // Shifted digits and punctuation of the US layout: the key they are on.
    {Qt::Key_Exclam, '1'},
    {Qt::Key_At, '2'},
    {Qt::Key_NumberSign, '3'},
    {Qt::Key_Dollar, '4'},
    {Qt::Key_Percent, '5'},
    {Qt::Key_AsciiCircum, '6'},
    {Qt::Key_Ampersand, '7'},
    {Qt::Key_ParenLeft, '9'},
    {Qt::Key_ParenRight, '0'},
    {Qt::Key_Semicolon, 0xBA},
    {Qt::Key_Colon, 0xBA},
    {Qt::Key_Equal, 0xBB},
    {Qt::Key_Comma, 0xBC},
    {Qt::Key_Less, 0xBC},
    {Qt::Key_Minus, 0xBD},
    {Qt::Key_Underscore, 0xBD},
    {Qt::Key_Period, 0xBE},
    {Qt::Key_Greater, 0xBE},
    {Qt::Key_Slash, 0xBF},
    {Qt::Key_Question, 0xBF},
    {Qt::Key_QuoteLeft, 0xC0},
    {Qt::Key_AsciiTilde, 0xC0},
    {Qt::Key_BracketLeft, 0xDB},
    {Qt::Key_BraceLeft, 0xDB},
    {Qt::Key_Backslash, 0xDC},
    {Qt::Key_Bar, 0xDC},
    {Qt::Key_BracketRight, 0xDD},
    {Qt::Key_BraceRight, 0xDD},
    {Qt::Key_Apostrophe, 0xDE},
    {Qt::Key_QuoteDbl, 0xDE},
};

// On the numeric keypad these keys have codes of their own.
constexpr KeyPair keypadTable[] = {
    {Qt::Key_Asterisk, 0x6A}, {Qt::Key_Plus, 0x6B},  {Qt::Key_Minus, 0x6D},
    {Qt::Key_Period, 0x6E},   {Qt::Key_Comma, 0x6E}, {Qt::Key_Slash, 0x6F},
};

// Letters of a non-Latin layout arrive as their own character; the X key codes
// (evdev) tell which Latin letter key was pressed.
constexpr char xKeyLetters[] = "QWERTYUIOP____ASDFGHJKL_____ZXCVBNM";
constexpr unsigned firstXLetterKey = 24;

}  // namespace

std::uint32_t shiftStateOf(Qt::KeyboardModifiers modifiers) {
    std::uint32_t state = 0;
    if (modifiers & Qt::ShiftModifier) state |= keyShift;
    if (modifiers & Qt::ControlModifier) state |= keyControl;
    if (modifiers & Qt::AltModifier) state |= keyAlt;
    return state;
}

std::uint32_t buttonBitsOf(Qt::MouseButtons buttons) {
    std::uint32_t bits = 0;
    if (buttons & Qt::LeftButton) bits |= keyLeftButton;
    if (buttons & Qt::RightButton) bits |= keyRightButton;
    if (buttons & Qt::MiddleButton) bits |= keyMiddleButton;
    return bits;
}

std::uint8_t buttonNumberOf(Qt::MouseButton button) {
    switch (button) {
        case Qt::LeftButton:
            return buttonLeft;
        case Qt::RightButton:
            return buttonRight;
        case Qt::MiddleButton:
            return buttonMiddle;
        default:
            return 0;
    }
}

std::int32_t virtualKeyOf(int key, Qt::KeyboardModifiers modifiers, quint32 nativeScanCode) {
    const bool keypad = (modifiers & Qt::KeypadModifier) != 0;
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return keypad ? 0x60 + (key - Qt::Key_0) : key;
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return key;
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return 0x70 + (key - Qt::Key_F1);
    if (keypad) {
        for (const KeyPair& pair : keypadTable)
            if (pair.qtKey == key) return pair.virtualKey;
    }
    if (key == Qt::Key_Asterisk) return '8';
    if (key == Qt::Key_Plus) return 0xBB;
    for (const KeyPair& pair : keyTable)
        if (pair.qtKey == key) return pair.virtualKey;
    const quint32 code = nativeScanCode;
    if (code >= firstXLetterKey && code < firstXLetterKey + sizeof(xKeyLetters) - 1) {
        const char letter = xKeyLetters[code - firstXLetterKey];
        if (letter != '_') return letter;
    }
    if (code >= 10 && code <= 18) return static_cast<std::int32_t>('1' + (code - 10));
    if (code == 19) return '0';
    return 0;
}

// The Qt key for a virtual-key code a filter put in place of the pressed one; 0
// when the layer knows no such key.
int qtKeyOf(std::int32_t virtualKey) {
    if ((virtualKey >= '0' && virtualKey <= '9') || (virtualKey >= 'A' && virtualKey <= 'Z'))
        return virtualKey;
    if (virtualKey >= 0x60 && virtualKey <= 0x69) return Qt::Key_0 + (virtualKey - 0x60);
    if (virtualKey >= 0x70 && virtualKey <= 0x87) return Qt::Key_F1 + (virtualKey - 0x70);
    for (const KeyPair& pair : keyTable)
        if (pair.virtualKey == virtualKey) return pair.qtKey;
    return 0;
}

Qt::CursorShape cursorShapeOf(std::int32_t cursor) {
    switch (cursor) {
        case 32513:
            return Qt::IBeamCursor;
        case 32514:
            return Qt::WaitCursor;
        case 32515:
            return Qt::CrossCursor;
        case 32516:
            return Qt::UpArrowCursor;
        case 32640:
            return Qt::SizeAllCursor;
        case 32642:
            return Qt::SizeFDiagCursor;
        case 32643:
            return Qt::SizeBDiagCursor;
        case 32644:
            return Qt::SizeHorCursor;
        case 32645:
            return Qt::SizeVerCursor;
        case 32646:
            return Qt::SizeAllCursor;
        case 32648:
            return Qt::ForbiddenCursor;
        case 32649:
            return Qt::PointingHandCursor;
        case 32650:
            return Qt::BusyCursor;
        case 32651:
            return Qt::WhatsThisCursor;
        default:
            return Qt::ArrowCursor;
    }
}

std::int16_t coordinate(qreal value) {
    // Windows packs positions into 16 bits; keep the low 16 bits of the integer.
    const auto whole = static_cast<std::int64_t>(std::clamp<qreal>(value, -1e9, 1e9));
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(whole & 0xFFFF));
}

}  // namespace platform::qt
