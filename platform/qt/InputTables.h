// Qt's keys, mouse buttons, modifiers and cursor shapes in the Windows numbering the
// layer uses (virtual-key codes, key word bits, button numbers, system cursor
// numbers). Plain functions of Qt's values, so they are checked without widgets.
#pragma once

#include <Qt>
#include <QtGlobal>
#include <cstdint>

namespace platform::qt {

// The shift state bits (keyShift, keyControl, keyAlt) of Qt's modifiers.
std::uint32_t shiftStateOf(Qt::KeyboardModifiers modifiers);
// The key word's button bits (keyLeftButton, keyRightButton, keyMiddleButton).
std::uint32_t buttonBitsOf(Qt::MouseButtons buttons);
// Button number 1 left, 2 right, 3 middle; 0 for any other button.
std::uint8_t buttonNumberOf(Qt::MouseButton button);

// The virtual-key code of a Qt key: letters and digits are their ASCII code, the
// numeric keypad (Qt::KeypadModifier) 0x60 + digit and its operators 0x6A..0x6F,
// F1 0x70 onwards, shifted punctuation the code of the key it is on (US layout). A
// key Qt does not know (the letters of a non-Latin layout) is found by its X key
// code; 0 when nothing tells.
std::int32_t virtualKeyOf(int key, Qt::KeyboardModifiers modifiers, quint32 nativeScanCode);
// The Qt key for a virtual-key code a filter put in place of the pressed one; 0
// when there is no such key.
int qtKeyOf(std::int32_t virtualKey);

// The Qt cursor of a Windows system cursor number; unknown numbers give the arrow.
Qt::CursorShape cursorShapeOf(std::int32_t cursor);

// A pointer coordinate as Windows packs it: the low 16 bits of the integer part.
std::int16_t coordinate(qreal value);

}  // namespace platform::qt
