// Screen facts, system colours, the program's path and the code page 1251 codec.
// System colours are looked up in the application palette each time they are
// used, so they follow a change of style or palette.
#include "platform/System.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPalette>
#include <QScreen>
#include <algorithm>
#include <cmath>

#include "os/ProgramPath.h"
#include "platform/qt/Convert.h"

namespace platform {

namespace {

QScreen* primaryScreen() {
    return QGuiApplication::instance() != nullptr ? QGuiApplication::primaryScreen() : nullptr;
}

std::uint32_t toColorRef(const QColor& color) {
    return static_cast<std::uint32_t>(color.red()) |
           (static_cast<std::uint32_t>(color.green()) << 8) |
           (static_cast<std::uint32_t>(color.blue()) << 16);
}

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
        default:
            return QPalette::Window;
    }
}

}  // namespace

std::int32_t screenWidth() {
    const QScreen* screen = primaryScreen();
    return screen != nullptr ? screen->geometry().width() : 0;
}

std::int32_t screenHeight() {
    const QScreen* screen = primaryScreen();
    return screen != nullptr ? screen->geometry().height() : 0;
}

std::int32_t screenDpi() {
    const QScreen* screen = primaryScreen();
    // 0 tells the runtime that the resolution is not known yet.
    return screen != nullptr ? static_cast<std::int32_t>(std::lround(screen->logicalDotsPerInchY()))
                             : 0;
}

std::uint32_t resolveColor(std::uint32_t color) {
    if ((color & 0xFF000000u) == 0) return color;
    QPalette::ColorGroup group = QPalette::Active;
    const QPalette::ColorRole role = roleOf(color & 0xFFu, group);
    const QPalette palette =
        QApplication::instance() != nullptr ? QApplication::palette() : QPalette();
    return toColorRef(palette.color(group, role));
}

std::string programPath() {
    std::string path = os::programPath();
    if (!path.empty()) return path;
    return toCp1251(QCoreApplication::applicationFilePath());
}

std::string programFolder() {
    const std::string path = programPath();
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::vector<std::string> arguments() {
    std::vector<std::string> result;
    if (QCoreApplication::instance() == nullptr) return result;
    for (const QString& argument : QCoreApplication::arguments())
        result.push_back(toCp1251(argument));
    return result;
}

std::string commandLine() { return std::string(); }

}  // namespace platform
