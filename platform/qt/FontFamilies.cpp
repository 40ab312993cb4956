// Face names resolved to installed families, once per name.
#include "platform/qt/FontFamilies.h"

#include <fontconfig/fontconfig.h>

#include <QByteArray>
#include <QFontDatabase>
#include <QStringList>
#include <array>
#include <map>
#include <string>
#include <utility>

#include "platform/qt/Convert.h"

namespace platform::qt {

namespace {

// Windows faces and the families made with the same metrics for them: a text takes
// the same room in either. fontconfig's own configuration names the same ones.
constexpr std::array<std::pair<std::string_view, std::string_view>, 4> metricCompatible{{
    {"Arial", "Liberation Sans"},
    {"Arial Narrow", "Liberation Sans Narrow"},
    {"Times New Roman", "Liberation Serif"},
    {"Courier New", "Liberation Mono"},
}};

// The installed family of that name as the toolkit spells it; empty if none is.
QString installed(const QStringList& families, const QString& name) {
    for (const QString& family : families)
        if (family.compare(name, Qt::CaseInsensitive) == 0) return family;
    return {};
}

// The first installed family among those fontconfig's configuration puts in place
// of the face (its aliases, then the generic family's preferred ones): the family
// fontconfig draws the face in, and the one Qt's search for fallbacks ends in. Its
// best match over all fonts (FcFontMatch) gives the same family at half as much cost
// again.
QString fontconfigChoice(const QStringList& families, const QString& face) {
    FcPattern* pattern = FcPatternCreate();
    if (pattern == nullptr) return {};
    const QByteArray utf8 = face.toUtf8();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(utf8.constData()));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    QString family;
    FcChar8* name = nullptr;
    for (int i = 0;
         family.isEmpty() && FcPatternGetString(pattern, FC_FAMILY, i, &name) == FcResultMatch; ++i)
        family = installed(families, QString::fromUtf8(reinterpret_cast<const char*>(name)));
    FcPatternDestroy(pattern);
    return family;
}

QString resolve(std::string_view faceName) {
    const QString face = fromCp1251(faceName);
    const QStringList families = QFontDatabase::families();
    if (QString family = installed(families, face); !family.isEmpty()) return family;
    for (const auto& [windowsFace, substitute] : metricCompatible) {
        if (face.compare(
                QLatin1String(windowsFace.data(), static_cast<qsizetype>(windowsFace.size())),
                Qt::CaseInsensitive) != 0)
            continue;
        const QString family = installed(
            families, QLatin1String(substitute.data(), static_cast<qsizetype>(substitute.size())));
        if (!family.isEmpty()) return family;
    }
    if (QString family = fontconfigChoice(families, face); !family.isEmpty()) return family;
    return face;
}

}  // namespace

QString installedFamilyOf(std::string_view faceName) {
    static std::map<std::string, QString, std::less<>> resolved;
    const auto found = resolved.find(faceName);
    if (found != resolved.end()) return found->second;
    return resolved.emplace(std::string(faceName), resolve(faceName)).first->second;
}

}  // namespace platform::qt
