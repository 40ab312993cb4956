// The position store on QSettings. The user key store is one ini-format settings
// file of the user, "Plinto/registry.ini" in the user's settings folder (the
// operating-system seam names it), in which the key path "Software\MyTool\Window"
// is the group Software/MyTool/Window. Ini files are read
// and written with QSettings' ini format, which reads the files Windows writes.
#include "platform/qt/Settings.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include "os/UserSettingsFolder.h"
#include "platform/qt/Convert.h"

namespace platform::qt {

namespace {

QString keyPath(std::string_view key) {
    QString path = fromCp1251(key);
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (path.endsWith(QLatin1Char('/'))) path.chop(1);
    return path;
}

QSettings userStore() {
    const std::string folder = os::userSettingsFolder();
    // Without a home the toolkit's own choice is as good as any.
    if (folder.empty())
        return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Plinto"),
                         QStringLiteral("registry"));
    return QSettings(QFile::decodeName(QByteArray::fromStdString(folder)) +
                         QStringLiteral("/Plinto/registry.ini"),
                     QSettings::IniFormat);
}

QString valuePath(std::string_view group, std::string_view name) {
    return keyPath(group) + QLatin1Char('/') + fromCp1251(name);
}

}  // namespace

bool QtSettingsDriver::userKeyExists(std::string_view key) {
    QSettings store = userStore();
    store.beginGroup(keyPath(key));
    return !store.allKeys().isEmpty();
}

std::optional<std::int32_t> QtSettingsDriver::readUserDword(std::string_view key,
                                                            std::string_view name) {
    const QSettings store = userStore();
    const QString path = valuePath(key, name);
    if (!store.contains(path)) return std::nullopt;
    bool ok = false;
    const qlonglong value = store.value(path).toLongLong(&ok);
    if (!ok) return std::nullopt;
    // A DWORD: keep the low 32 bits.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<qulonglong>(value)));
}

bool QtSettingsDriver::writeUserDword(std::string_view key, std::string_view name,
                                      std::int32_t value) {
    QSettings store = userStore();
    store.setValue(valuePath(key, name), value);
    store.sync();
    return store.status() == QSettings::NoError;
}

std::optional<std::string> QtSettingsDriver::readIniString(std::string_view file,
                                                           std::string_view section,
                                                           std::string_view name) {
    const QString path = fromCp1251(file);
    if (!QFileInfo::exists(path)) return std::nullopt;
    const QSettings ini(path, QSettings::IniFormat);
    const QString key = valuePath(section, name);
    if (!ini.contains(key)) return std::nullopt;
    return toCp1251(ini.value(key).toString());
}

bool QtSettingsDriver::writeIniString(std::string_view file, std::string_view section,
                                      std::string_view name, std::string_view value) {
    QSettings ini(fromCp1251(file), QSettings::IniFormat);
    ini.setValue(valuePath(section, name), fromCp1251(value));
    ini.sync();
    return ini.status() == QSettings::NoError;
}

}  // namespace platform::qt
