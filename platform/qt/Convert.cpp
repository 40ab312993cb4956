// The layer's values at the Qt edge. Text: code page 1251 through the one table;
// a character the code page lacks becomes the substitute byte 0x1A, except the
// invisible default-ignorable code points, which are dropped.
#include "platform/qt/Convert.h"

#include <algorithm>

#include "platform/System.h"
#include "runtime/CodePage1251.h"

namespace platform {

namespace {

// Invisible characters outside the code page that the converter drops instead of
// writing the substitute byte (Unicode's default-ignorable code points).
struct CodeRange {
    char32_t first;
    char32_t last;
};
constexpr CodeRange droppedRanges[] = {
    {0x034F, 0x034F}, {0x061C, 0x061C},   {0x115F, 0x1160},   {0x17B4, 0x17B5},
    {0x180B, 0x180F}, {0x200B, 0x200F},   {0x202A, 0x202E},   {0x2060, 0x206F},
    {0x3164, 0x3164}, {0xFE00, 0xFE0F},   {0xFEFF, 0xFEFF},   {0xFFA0, 0xFFA0},
    {0xFFF0, 0xFFF8}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0000, 0xE0FFF},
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

QColor toQColor(std::uint32_t color) {
    const std::uint32_t rgb = resolveColor(color);
    return QColor(static_cast<int>(rgb & 0xFF), static_cast<int>((rgb >> 8) & 0xFF),
                  static_cast<int>((rgb >> 16) & 0xFF));
}

QFont toQFont(const FontDesc& desc, const QFont& base) {
    QFont font = base;
    if (!desc.name.empty()) font.setFamilies({fromCp1251(desc.name)});
    // Windows: negative is the character (em) height, positive the cell height;
    // Qt sizes fonts by the em height only, so both set the pixel size.
    if (desc.height != 0) font.setPixelSize(desc.height < 0 ? -desc.height : desc.height);
    font.setWeight((desc.style & fontBold) != 0 ? QFont::Bold : QFont::Normal);
    font.setItalic((desc.style & fontItalic) != 0);
    font.setUnderline((desc.style & fontUnderline) != 0);
    font.setStrikeOut((desc.style & fontStrikeOut) != 0);
    // The system's controls put their characters one after another, without kerning
    // or ligatures; unshaped text also spares the shaper on every caption and text
    // set (the code field is set on each recomputation).
    font.setStyleStrategy(QFont::StyleStrategy(font.styleStrategy() | QFont::PreferNoShaping));
    return font;
}

}  // namespace platform
