// The layer's values at the Qt edge. Text: code page 1251 through the project's one
// converter (runtime/CodePage1251.h).
#include "platform/qt/Convert.h"

#include "platform/System.h"
#include "platform/qt/FontFamilies.h"
#include "runtime/CodePage1251.h"

namespace platform {

// Written straight into the string: the code field is set on every recomputation.
QString fromCp1251(std::string_view text) {
    QString result(static_cast<qsizetype>(text.size()), Qt::Uninitialized);
    QChar* out = result.data();
    for (const char c : text) *out++ = QChar(characterOfCp1251(static_cast<unsigned char>(c)));
    return result;
}

// The fields hold numbers and hex codes: ASCII, which the code page keeps as it is,
// is copied without the character-by-character conversion.
std::string toCp1251(const QString& text) {
    const std::u16string_view utf16(reinterpret_cast<const char16_t*>(text.utf16()),
                                    static_cast<std::size_t>(text.size()));
    std::string ascii(utf16.size(), '\0');
    for (std::size_t i = 0; i < utf16.size(); ++i) {
        if (utf16[i] >= 0x80) return cp1251FromUtf16(utf16);
        ascii[i] = static_cast<char>(utf16[i]);
    }
    return ascii;
}

QColor toQColor(std::uint32_t color) {
    const std::uint32_t rgb = resolveColor(color);
    return QColor(static_cast<int>(rgb & 0xFF), static_cast<int>((rgb >> 8) & 0xFF),
                  static_cast<int>((rgb >> 16) & 0xFF));
}

QFont toQFont(const FontDesc& desc, const QFont& base) {
    QFont font = base;
    if (!desc.name.empty()) font.setFamilies({qt::installedFamilyOf(desc.name)});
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
