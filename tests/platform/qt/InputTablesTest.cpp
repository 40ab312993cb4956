// The Qt backend's input tables without widgets: Qt's keys, modifiers, buttons and
// cursor shapes against the Windows numbers the elements see.
#include <gtest/gtest.h>

#include "platform/Input.h"
#include "platform/qt/InputTables.h"

namespace {

using namespace platform;
using platform::qt::buttonBitsOf;
using platform::qt::buttonNumberOf;
using platform::qt::coordinate;
using platform::qt::cursorShapeOf;
using platform::qt::qtKeyOf;
using platform::qt::shiftStateOf;
using platform::qt::virtualKeyOf;

// One row feeds the three values of a Qt key event to virtualKeyOf and holds the code expected
// back. The name is only printed when the row fails.
struct KeyCase {
    const char* name;
    int qtKey;
    Qt::KeyboardModifiers modifiers;
    // The X key code of the physical key. Zero means none is known, and then the Qt key and the
    // modifiers have to settle the answer alone.
    quint32 scanCode;
    std::int32_t virtualKey;
};

// Some Qt keys appear more than once because the modifiers decide. Key_7 alone gives '7', with the
// keypad modifier 0x60 + 7 = 0x67; Key_Asterisk gives 0x6A from the keypad, but '8' with Shift,
// since a virtual key names the key pressed and not the character typed. In the Cyrillic rows the
// Qt key says nothing about the Latin key, so the result changes with the key code alone: 0x0451
// gives '2' for 11 and '0' for 19.
const KeyCase keyCases[] = {
    {"letter", Qt::Key_A, Qt::NoModifier, 0, 'A'},
    {"last letter", Qt::Key_Z, Qt::ShiftModifier, 0, 'Z'},
    {"digit", Qt::Key_7, Qt::NoModifier, 0, '7'},
    {"keypad digit", Qt::Key_7, Qt::KeypadModifier, 0, vk::numpad0 + 7},
    {"keypad 0", Qt::Key_0, Qt::KeypadModifier, 0, 0x60},
    {"keypad plus", Qt::Key_Plus, Qt::KeypadModifier, 0, 0x6B},
    {"keypad minus", Qt::Key_Minus, Qt::KeypadModifier, 0, 0x6D},
    {"keypad period", Qt::Key_Period, Qt::KeypadModifier, 0, 0x6E},
    {"keypad slash", Qt::Key_Slash, Qt::KeypadModifier, 0, 0x6F},
    {"keypad asterisk", Qt::Key_Asterisk, Qt::KeypadModifier, 0, 0x6A},
    {"asterisk on the 8 key", Qt::Key_Asterisk, Qt::ShiftModifier, 0, '8'},
    {"plus on the = key", Qt::Key_Plus, Qt::ShiftModifier, 0, 0xBB},
    {"F1", Qt::Key_F1, Qt::NoModifier, 0, vk::f1},
    {"F24", Qt::Key_F24, Qt::NoModifier, 0, 0x87},
    {"Return", Qt::Key_Return, Qt::NoModifier, 0, vk::enter},
    {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, 0, vk::enter},
    {"Tab", Qt::Key_Tab, Qt::NoModifier, 0, vk::tab},
    {"Shift+Tab arrives as Backtab", Qt::Key_Backtab, Qt::ShiftModifier, 0, vk::tab},
    {"Backspace", Qt::Key_Backspace, Qt::NoModifier, 0, vk::back},
    {"Delete", Qt::Key_Delete, Qt::NoModifier, 0, vk::del},
    {"Escape", Qt::Key_Escape, Qt::NoModifier, 0, vk::escape},
    {"left arrow", Qt::Key_Left, Qt::NoModifier, 0, vk::left},
    {"down arrow", Qt::Key_Down, Qt::NoModifier, 0, vk::down},
    {"Shift", Qt::Key_Shift, Qt::ShiftModifier, 0, vk::shift},
    {"Control", Qt::Key_Control, Qt::ControlModifier, 0, vk::control},
    {"Alt", Qt::Key_Alt, Qt::AltModifier, 0, vk::menu},
    {"shifted 1", Qt::Key_Exclam, Qt::ShiftModifier, 0, '1'},
    {"shifted 0", Qt::Key_ParenRight, Qt::ShiftModifier, 0, '0'},
    {"comma", Qt::Key_Comma, Qt::NoModifier, 0, 0xBC},
    {"minus", Qt::Key_Minus, Qt::NoModifier, 0, 0xBD},
    {"period", Qt::Key_Period, Qt::NoModifier, 0, 0xBE},
    {"double quote", Qt::Key_QuoteDbl, Qt::ShiftModifier, 0, 0xDE},
    // Letters of a non-Latin layout: the X key code tells the Latin key.
    {"Cyrillic on the Q key", 0x0439, Qt::NoModifier, 24, 'Q'},
    {"Cyrillic on the M key", 0x044C, Qt::NoModifier, 58, 'M'},
    {"a key between letter rows", 0x0445, Qt::NoModifier, 34, 0},
    {"digit row by key code", 0x0451, Qt::NoModifier, 11, '2'},
    {"0 by key code", 0x0451, Qt::NoModifier, 19, '0'},
    {"unknown key, no key code", 0x0439, Qt::NoModifier, 0, 0},
};

// The expectation does not stop the loop, so one run reports every row that fails.
TEST(InputTablesTest, QtKeysBecomeVirtualKeyCodes) {
    for (const KeyCase& c : keyCases)
        EXPECT_EQ(virtualKeyOf(c.qtKey, c.modifiers, c.scanCode), c.virtualKey) << c.name;
}

// The way back loses information, because several Qt keys share a virtual key. Keypad 3 returns as
// plain Key_3 without its modifier, enter as Key_Return and not Key_Enter, and 0xDE as the
// apostrophe although the double quote maps to it too. Codes without a Qt key, a negative one
// included, give 0.
TEST(InputTablesTest, AChangedVirtualKeyGoesBackToItsFirstQtKey) {
    const struct {
        std::int32_t virtualKey;
        int qtKey;
    } cases[] = {
        {'A', Qt::Key_A},
        {'9', Qt::Key_9},
        {vk::numpad0 + 3, Qt::Key_3},
        {vk::f1, Qt::Key_F1},
        {0x87, Qt::Key_F24},
        {vk::enter, Qt::Key_Return},
        {vk::tab, Qt::Key_Tab},
        {vk::back, Qt::Key_Backspace},
        {vk::del, Qt::Key_Delete},
        {0xBC, Qt::Key_Comma},
        {0xDE, Qt::Key_Apostrophe},
        {0x07, 0},
        {0xFF, 0},
        {-1, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(qtKeyOf(c.virtualKey), c.qtKey) << c.virtualKey;
}

// The bits are combined in one word, so several modifiers or buttons held together must each leave
// their own bit. Inputs without a counterpart add nothing and do not disturb the rest.
TEST(InputTablesTest, ModifiersAndButtonsBecomeKeyWordBits) {
    EXPECT_EQ(shiftStateOf(Qt::NoModifier), 0u);
    EXPECT_EQ(shiftStateOf(Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier),
              keyShift | keyControl | keyAlt);
    EXPECT_EQ(shiftStateOf(Qt::KeypadModifier | Qt::MetaModifier), 0u)
        << "keypad and meta have no bit";
    EXPECT_EQ(buttonBitsOf(Qt::LeftButton | Qt::RightButton | Qt::MiddleButton),
              keyLeftButton | keyRightButton | keyMiddleButton);
    EXPECT_EQ(buttonBitsOf(Qt::BackButton), 0u);
    EXPECT_EQ(buttonNumberOf(Qt::LeftButton), buttonLeft);
    EXPECT_EQ(buttonNumberOf(Qt::RightButton), buttonRight);
    EXPECT_EQ(buttonNumberOf(Qt::MiddleButton), buttonMiddle);
    // 0 is the answer for a button that has no number, so callers can tell it from the three that
    // have one.
    EXPECT_EQ(buttonNumberOf(Qt::ForwardButton), 0);
}

TEST(InputTablesTest, SystemCursorNumbersBecomeQtShapes) {
    EXPECT_EQ(cursorShapeOf(32513), Qt::IBeamCursor);
    EXPECT_EQ(cursorShapeOf(32649), Qt::PointingHandCursor);
    EXPECT_EQ(cursorShapeOf(32644), Qt::SizeHorCursor);
    // The arrow is also the fallback, so this line alone cannot tell a number found in the table
    // from an unknown one.
    EXPECT_EQ(cursorShapeOf(32512), Qt::ArrowCursor);
    EXPECT_EQ(cursorShapeOf(12345), Qt::ArrowCursor) << "an unknown number gives the arrow";
}

TEST(InputTablesTest, CoordinatesKeepTheirLow16Bits) {
    // The fraction is cut towards zero: -3.2 gives -3, where rounding down would give -4.
    EXPECT_EQ(coordinate(10.7), 10);
    EXPECT_EQ(coordinate(-3.2), -3);
    // 65541 is 0x10005, whose low 16 bits are 5. In the next check 32768 is 0x8000, which read as
    // a signed 16-bit number is -32768.
    EXPECT_EQ(coordinate(65536 + 5), 5);
    EXPECT_EQ(coordinate(32768), -32768);
    // 1e12 does not fit a 32-bit integer, and C++ leaves such a conversion from double undefined,
    // so the limit has to be applied while the value is still a double.
    EXPECT_EQ(coordinate(1e12), coordinate(1e9)) << "far values are clamped first";
}

}  // namespace
