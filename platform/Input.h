// Keyboard and mouse input in the Windows numbering the elements use: virtual-key
// codes for keys, single-byte code page 1251 characters, and one key word that
// holds the held mouse buttons and modifier keys.
#pragma once

#include <cstdint>

namespace platform {

// Bits of the key word (mouse notifications) and of the shift state (keys).
inline constexpr std::uint32_t keyLeftButton = 1;
inline constexpr std::uint32_t keyRightButton = 2;
inline constexpr std::uint32_t keyShift = 4;
inline constexpr std::uint32_t keyControl = 8;
inline constexpr std::uint32_t keyMiddleButton = 16;
inline constexpr std::uint32_t keyAlt = 32;

inline constexpr std::uint8_t buttonLeft = 1;
inline constexpr std::uint8_t buttonRight = 2;
inline constexpr std::uint8_t buttonMiddle = 3;

// What a mouse notification hands over. For the wheel the high 16 bits of `keys`
// hold the wheel delta: 120 per notch, positive away from the user. Positions are
// client coordinates of the control.
struct MouseEvent {
    std::uint8_t button = 0;
    std::uint8_t stopHandling = 0;  // a handler that sets it keeps the event from the control
    std::uint32_t keys = 0;
    std::int16_t x = 0;
    std::int16_t y = 0;
};

// A few virtual-key codes. Letters are their upper-case ASCII code, digits their
// ASCII code, the numeric keypad 0x60 + digit, F1 0x70 onwards.
namespace vk {
inline constexpr std::int32_t back = 0x08;
inline constexpr std::int32_t tab = 0x09;
inline constexpr std::int32_t enter = 0x0D;
inline constexpr std::int32_t shift = 0x10;
inline constexpr std::int32_t control = 0x11;
inline constexpr std::int32_t menu = 0x12;
inline constexpr std::int32_t escape = 0x1B;
inline constexpr std::int32_t space = 0x20;
inline constexpr std::int32_t left = 0x25;
inline constexpr std::int32_t up = 0x26;
inline constexpr std::int32_t right = 0x27;
inline constexpr std::int32_t down = 0x28;
inline constexpr std::int32_t del = 0x2E;
inline constexpr std::int32_t numpad0 = 0x60;
inline constexpr std::int32_t f1 = 0x70;
}  // namespace vk

}  // namespace platform
