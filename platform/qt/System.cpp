// The screen through the primary QScreen, the system colours through the palette's
// roles.
#include "platform/qt/System.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPalette>
#include <QScreen>
#include <algorithm>
#include <cmath>

namespace platform::qt {

namespace {

// Null before the application object exists and also while Qt has no screen, so each caller checks
// the result and reports 0 instead.
QScreen* primaryScreen() {
    return QGuiApplication::instance() != nullptr ? QGuiApplication::primaryScreen() : nullptr;
}

// Packs the colour as 0x00BBGGRR, red in the lowest byte, and drops alpha: red 255, green 128,
// blue 0 gives 0x000080FF.
std::uint32_t toColorRef(const QColor& color) {
    return static_cast<std::uint32_t>(color.red()) |
           (static_cast<std::uint32_t>(color.green()) << 8) |
           (static_cast<std::uint32_t>(color.blue()) << 16);
}

// Answers in two parts: the role is returned and the colour group is written to the reference. The
// group starts as Active, so a case sets it only when it needs another one.
QPalette::ColorRole roleOf(std::uint32_t index, QPalette::ColorGroup& group) {
    group = QPalette::Active;
    switch (index) {
        case 0x01:
            return QPalette::Window;  // desktop
        case 0x04:
            return QPalette::Window;  // menu
        case 0x05:
            return QPalette::Base;  // window background
        case 0x06:
            return QPalette::Shadow;  // window frame
        case 0x07:
            return QPalette::WindowText;  // menu text
        case 0x08:
            return QPalette::Text;  // window text
        case 0x0D:
            return QPalette::Highlight;
        case 0x0E:
            return QPalette::HighlightedText;
        case 0x0F:
            return QPalette::Button;  // button face
        case 0x10:
            return QPalette::Dark;  // button shadow
        case 0x11:
            // Grey text has no role of its own in QPalette; it is the Text role seen in the
            // Disabled group.
            group = QPalette::Disabled;
            return QPalette::Text;  // grey text
        case 0x12:
            return QPalette::ButtonText;
        case 0x14:
            return QPalette::Light;  // button highlight
        case 0x15:
            return QPalette::Shadow;  // dark shadow
        case 0x16:
            return QPalette::Midlight;  // light 3D
        case 0x17:
            return QPalette::ToolTipText;
        case 0x18:
            return QPalette::ToolTipBase;
        case 0x1A:
            return QPalette::Link;  // hot light
        // An index without a case, such as 0x13, gets the window colour rather than an error.
        default:
            return QPalette::Window;
    }
}

}  // namespace

// Full screen width in Qt's device-independent pixels: 3840 physical pixels at a scale factor of 2
// give 1920.
std::int32_t QtSystemDriver::screenWidth() const {
    const QScreen* screen = primaryScreen();
    return screen != nullptr ? screen->geometry().width() : 0;
}

std::int32_t QtSystemDriver::screenHeight() const {
    const QScreen* screen = primaryScreen();
    return screen != nullptr ? screen->geometry().height() : 0;
}

std::int32_t QtSystemDriver::screenDpi() const {
    const QScreen* screen = primaryScreen();
    // 0 tells the runtime that the resolution is not known yet.
    return screen != nullptr ? static_cast<std::int32_t>(std::lround(screen->logicalDotsPerInchY()))
                             : 0;
}

// Expects the bare index: with a flag bit added, as in 0x8000000F, no case matches and the window
// colour comes back.
std::uint32_t QtSystemDriver::systemColor(std::uint32_t index) const {
    QPalette::ColorGroup group = QPalette::Active;
    // Must run before the palette lookup, because it also fills in the group used there.
    const QPalette::ColorRole role = roleOf(index, group);
    const QPalette palette =
        QApplication::instance() != nullptr ? QApplication::palette() : QPalette();
    return toColorRef(palette.color(group, role));
}

}  // namespace platform::qt
