// Screen facts, system colours, the code page 1251 codec and the position stores.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPalette>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryDir>

#include "platform/Settings.h"
#include "platform/System.h"
#include "platform/qt/Convert.h"
#include "runtime/Share.h"

namespace {

TEST(System, ScreenFactsAreThePrimaryScreensFullSize) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    EXPECT_EQ(platform::screenWidth(), screen->geometry().width());
    EXPECT_EQ(platform::screenHeight(), screen->geometry().height());
    EXPECT_EQ(platform::screenDpi(), qRound(screen->logicalDotsPerInchY()));
    EXPECT_EQ(fontHeightFromPoints(8), (8 * platform::screenDpi() + 36) / -72)
        << "the runtime reads the resolution from the platform";
}

TEST(System, SystemColoursAreLookedUpInThePalette) {
    const auto colorRef = [](const QColor& c) {
        return static_cast<std::uint32_t>(c.red() | (c.green() << 8) | (c.blue() << 16));
    };
    const QPalette palette = QApplication::palette();
    EXPECT_EQ(platform::resolveColor(0xFF00000F), colorRef(palette.color(QPalette::Button)));
    EXPECT_EQ(platform::resolveColor(0xFF000005), colorRef(palette.color(QPalette::Base)));
    EXPECT_EQ(platform::resolveColor(0xFF000018), colorRef(palette.color(QPalette::ToolTipBase)));
    EXPECT_EQ(platform::resolveColor(0xFF000017), colorRef(palette.color(QPalette::ToolTipText)));
    EXPECT_EQ(platform::resolveColor(0x00123456), 0x00123456u) << "a plain colour stays";

    QPalette changed = palette;
    changed.setColor(QPalette::Button, QColor(1, 2, 3));
    QApplication::setPalette(changed);
    EXPECT_EQ(platform::resolveColor(0xFF00000F), 0x00030201u) << "resolved at use";
    QApplication::setPalette(palette);
}

TEST(System, CodePage1251RoundTrips) {
    const std::string utf8 = "Циклический таймер №1";
    const std::string cp = platform::utf8ToCp1251(utf8);
    EXPECT_EQ(cp.size(), 21u) << "one byte per character";
    EXPECT_EQ(static_cast<unsigned char>(cp[0]), 0xD6u);   // Ц
    EXPECT_EQ(static_cast<unsigned char>(cp[19]), 0xB9u);  // №
    EXPECT_EQ(platform::cp1251ToUtf8(cp), utf8);
    EXPECT_EQ(platform::utf8ToCp1251("\xE2\x82\xAC"), "\x88")
        << "the euro sign is in the code page";
    EXPECT_EQ(platform::utf8ToCp1251("\xE4\xB8\xAD"), "?") << "a character outside it";
}

// The layer converts with the project's one converter; the toolkit's converter
// (ICU) is the reference, for every byte and every character, except for the
// substitute of a character the page lacks: ICU writes 0x1A, the system "?", as
// Windows' own converter does.
TEST(System, CodePage1251IsTheToolkitsWindows1251) {
    QStringDecoder decoder("windows-1251");
    QStringEncoder encoder("windows-1251");
    ASSERT_TRUE(decoder.isValid() && encoder.isValid());
    std::vector<std::string> texts = {
        "",     "0",      "00015180  00  8000", std::string("a\0b", 3), "\x7F", "1\xC0", "\xC0!",
        "\x98", "abc\xFF"};
    for (int byte = 0; byte < 256; ++byte) texts.emplace_back(1, static_cast<char>(byte));
    for (const std::string& text : texts) {
        const QString expected =
            decoder.decode(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
        EXPECT_EQ(platform::fromCp1251(text), expected) << ::testing::PrintToString(text);
    }
    // Every character, 256 at a time; each becomes one byte or none.
    for (char32_t first = 0; first < 0x110000; first += 256) {
        if (first >= 0xD800 && first < 0xE000) continue;
        char32_t codes[256];
        for (char32_t i = 0; i < 256; ++i) codes[i] = first + i;
        const QString text = QString::fromUcs4(codes, 256);
        const QByteArray encoded = encoder.encode(text);
        std::string expected(encoded.constData(), static_cast<std::size_t>(encoded.size()));
        // Only the first block holds U+001A itself, at its own place.
        for (std::size_t i = 0; i < expected.size(); ++i)
            if (expected[i] == '\x1A' && !(first == 0 && i == 0x1A)) expected[i] = '?';
        EXPECT_EQ(platform::toCp1251(text), expected)
            << "characters from U+" << std::hex << static_cast<unsigned>(first);
    }
    const struct {
        const char16_t* units;
        const char* bytes;
    } surrogates[] = {
        {u"\xD800"
         u"a",
         "?"
         "a"},  // a high surrogate without its partner
        {u"\xDC00"
         u"b",
         "?"
         "b"},  // a low one
        {u"\xDC00\xD800"
         u"c",
         "??"
         "c"},  // the two in the wrong order
        {u"\xD83D\xDE00"
         u"d",
         "?"
         "d"},  // a pair: one character outside the code page
        {u"\xDB40\xDC01"
         u"e",
         "e"},  // a pair that stands for an ignorable character
    };
    for (const auto& row : surrogates) {
        const QString text = QString::fromUtf16(row.units);
        QByteArray expected = QStringEncoder("windows-1251").encode(text);
        expected.replace('\x1A', '?');
        EXPECT_EQ(platform::toCp1251(text), row.bytes) << text.toStdString();
        EXPECT_EQ(platform::toCp1251(text),
                  std::string(expected.constData(), static_cast<std::size_t>(expected.size())));
    }
    // The toolkit's converter keeps a high surrogate at the end for the next text it
    // converts; the layer's texts are independent, so it is an unknown character.
    EXPECT_EQ(platform::toCp1251(QString::fromUtf16(u"f\xD800")), "f?");
}

TEST(System, ProgramFolderEndsWithASlash) {
    const std::string folder = platform::programFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.back(), '/');
    EXPECT_EQ(platform::programPath().rfind(folder, 0), 0u);
    EXPECT_EQ(QDir(QString::fromStdString(folder)).canonicalPath(),
              QDir(QCoreApplication::applicationDirPath()).canonicalPath());
}

TEST(Settings, UserKeysHoldDwords) {
    QSettings(QSettings::IniFormat, QSettings::UserScope, "Plinto", "registry")
        .remove("Software/PlatformTest");
    const std::string key = "Software\\PlatformTest\\Window";
    EXPECT_FALSE(platform::readUserDword(key, "Left").has_value());
    EXPECT_TRUE(platform::writeUserDword(key, "Left", -20));
    EXPECT_TRUE(platform::writeUserDword(key, "Top", 30));
    EXPECT_TRUE(platform::userKeyExists(key));
    EXPECT_TRUE(platform::userKeyExists("Software\\PlatformTest"));
    EXPECT_FALSE(platform::userKeyExists("Software\\PlatformTest\\Other"));
    EXPECT_EQ(platform::readUserDword(key, "Left"), -20);
    EXPECT_EQ(platform::readUserDword(key, "Top"), 30);
    EXPECT_FALSE(platform::readUserDword(key, "Width").has_value());
}

TEST(Settings, IniFilesReadWithDefaults) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string file = dir.filePath("cfg.ini").toStdString();
    EXPECT_EQ(platform::iniReadInteger(file, "Main", "Left", 17), 17) << "no file";
    EXPECT_TRUE(platform::iniWriteString(file, "Main", "Left", "42"));
    EXPECT_EQ(platform::iniReadInteger(file, "Main", "Left", 17), 42);
    EXPECT_EQ(platform::iniReadInteger(file, "Main", "Top", 17), 17) << "no value";
    EXPECT_EQ(platform::iniReadInteger(file, "Other", "Left", 5), 5) << "no section";

    // A file as Windows writes it.
    QFile windows(dir.filePath("win.ini"));
    ASSERT_TRUE(windows.open(QIODevice::WriteOnly));
    windows.write("[Main]\r\nLeft=12abc\r\nTop=-7\r\n");
    windows.close();
    const std::string winFile = dir.filePath("win.ini").toStdString();
    EXPECT_EQ(platform::iniReadInteger(winFile, "Main", "Left", 0), 12);
    EXPECT_EQ(platform::iniReadInteger(winFile, "Main", "Top", 0), -7);
}

}  // namespace
