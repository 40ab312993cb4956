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
#include <filesystem>
#include <system_error>

#include "platform/qt/Native.h"
#include "runtime/CodePage1251.h"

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

// Invisible characters outside the code page that the converter drops instead of
// writing the substitute byte (Unicode's default-ignorable code points).
struct CodeRange {
    char32_t first;
    char32_t last;
};
constexpr CodeRange droppedRanges[] = {
    {0x034F, 0x034F},   {0x061C, 0x061C},   {0x115F, 0x1160}, {0x17B4, 0x17B5},
    {0x180B, 0x180F},   {0x200B, 0x200F},   {0x202A, 0x202E}, {0x2060, 0x206F},
    {0x3164, 0x3164},   {0xFE00, 0xFE0F},   {0xFEFF, 0xFEFF}, {0xFFA0, 0xFFA0},
    {0xFFF0, 0xFFF8},   {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0000, 0xE0FFF},
};

constexpr char substituteByte = 0x1A;

// The byte of one character; false when the character is dropped.
bool byteOf(char32_t code, char& byte) {
    if (code < 0x80) {
        byte = static_cast<char>(code);
        return true;
    }
    const auto found = std::find(cp1251UpperHalf.begin(), cp1251UpperHalf.end(), code);
    if (found != cp1251UpperHalf.end()) {
        byte = static_cast<char>(0x80 + (found - cp1251UpperHalf.begin()));
        return true;
    }
    for (const CodeRange& range : droppedRanges)
        if (code >= range.first && code <= range.last) return false;
    byte = substituteByte;
    return true;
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
    std::error_code error;
    const std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) return path.string();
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

QString fromCp1251(std::string_view text) {
    QString result(static_cast<qsizetype>(text.size()), Qt::Uninitialized);
    QChar* out = result.data();
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        *out++ = QChar(byte < 0x80 ? char16_t{byte} : cp1251UpperHalf[byte - 0x80]);
    }
    return result;
}

// A surrogate pair is one character (outside the code page); a surrogate without its
// partner, also one at the very end, is one unknown character.
std::string toCp1251(const QString& text) {
    std::string result;
    result.reserve(static_cast<std::size_t>(text.size()));
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        char32_t code = text[i].unicode();
        if (QChar::isHighSurrogate(code) && i + 1 < size && text[i + 1].isLowSurrogate())
            code = QChar::surrogateToUcs4(static_cast<char16_t>(code), text[++i].unicode());
        char byte;
        if (byteOf(code, byte)) result += byte;
    }
    return result;
}

std::string utf8ToCp1251(std::string_view utf8) {
    return toCp1251(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
}

std::string cp1251ToUtf8(std::string_view cp1251) {
    const QByteArray bytes = fromCp1251(cp1251).toUtf8();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

}  // namespace platform
