#include "core/sync/sync_settings.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

QString syncSettingsPath(const QString& configDirectory) {
    return configDirectory + QStringLiteral("/velmora/sync.ini");
}

SyncSettings readSyncSettings(const QString& path) {
    const QSettings ini(path, QSettings::IniFormat);
    return {ini.value(QStringLiteral("server/address")).toString(),
            ini.value(QStringLiteral("server/user")).toString(),
            ini.value(QStringLiteral("server/addressBook")).toString()};
}

QString writeSyncSettings(const QString& path, const SyncSettings& settings) {
    QDir().mkpath(QFileInfo(path).path());
    QSettings ini(path, QSettings::IniFormat);
    ini.setValue(QStringLiteral("server/address"), settings.server);
    ini.setValue(QStringLiteral("server/user"), settings.user);
    ini.setValue(QStringLiteral("server/addressBook"), settings.bookPath);
    ini.sync();
    return ini.status() == QSettings::NoError ? QString()
                                              : QStringLiteral("%1 could not be written").arg(path);
}
