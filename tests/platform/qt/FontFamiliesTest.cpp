// Face names resolved to installed families: the family handed to Qt draws as the
// face itself would, and it is installed whenever Qt draws the face in an installed
// family.
#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QStringList>
#include <algorithm>
#include <string>

#include "platform/qt/FontFamilies.h"
#include "tests/platform/qt/DrawnFamily.h"

namespace {

using platform::qt::installedFamilyOf;

TEST(FontFamiliesTest, AFaceIsHandedOnAsTheFamilyQtDrawsItIn) {
    const QStringList installed = QFontDatabase::families();
    for (const std::string face :
         {"Arial", "Times New Roman", "Courier New", "MS Sans Serif", "Tahoma", "DejaVu Sans",
          "dejavu sans", "Liberation Mono", "A face name that is much longer", "monospace"}) {
        SCOPED_TRACE(face);
        const QString family = installedFamilyOf(face);
        EXPECT_EQ(drawnFamily(family), drawnFamily(QString::fromStdString(face)));
        if (installed.contains(drawnFamily(QString::fromStdString(face)), Qt::CaseInsensitive)) {
            EXPECT_TRUE(installed.contains(family)) << family.toStdString();
        }
        EXPECT_EQ(installedFamilyOf(face), family) << "the same answer the second time";
    }
}

TEST(FontFamiliesTest, AnInstalledFaceIsItself) {
    const QStringList installed = QFontDatabase::families();
    ASSERT_FALSE(installed.isEmpty());
    for (const QString& family : installed) {
        // Face names are code page 1251, which spells ASCII as it is.
        const bool ascii =
            std::all_of(family.begin(), family.end(), [](QChar c) { return c.unicode() < 0x80; });
        if (ascii) {
            EXPECT_EQ(installedFamilyOf(family.toStdString()), family);
        }
    }
}

}  // namespace
