// Face names resolved to installed families: the family handed to Qt draws as the
// face itself would, and it is installed whenever Qt draws the face in an installed
// family.
#include "platform/qt/FontFamilies.h"

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <string>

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
        if (installed.contains(drawnFamily(QString::fromStdString(face)), Qt::CaseInsensitive))
            EXPECT_TRUE(installed.contains(family)) << family.toStdString();
        EXPECT_EQ(installedFamilyOf(face), family) << "the same answer the second time";
    }
}

TEST(FontFamiliesTest, AnInstalledFaceIsItself) {
    const QStringList installed = QFontDatabase::families();
    ASSERT_FALSE(installed.isEmpty());
    for (const QString& family : installed) {
        const QByteArray name = family.toLatin1();
        if (QString::fromLatin1(name) == family && !name.contains('?'))
            EXPECT_EQ(installedFamilyOf(name.toStdString()), family);
    }
}

}  // namespace
