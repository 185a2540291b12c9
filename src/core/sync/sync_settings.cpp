/*
 * Keeps the sync settings in an ini file and turns them into the account a sync signs in with. The
 * password comes in only as an argument and is not among the values written. An automatic setting
 * nobody has chosen stays distinct from "off" through reading and writing.
 */
#include "core/sync/sync_settings.h"

#include "core/sync/sync_state.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

QString syncSettingsPath(const QString& configDirectory) {
    return configDirectory + QStringLiteral("/velmora/sync.ini");
}

DavAccount davAccount(const SyncSettings& settings, const QString& password) {
    DavAccount account{QUrl(settings.server), settings.user, password, settings.bookPath};
    account.trustedCertificate = settings.certificate;
    return account;
}

bool syncsAutomatically(const SyncSettings& settings, const QString& dataPath) {
    // A choice wins over the file check: false stays off even when a sync state exists.
    return settings.automatic.value_or(QFile::exists(syncStatePath(dataPath)));
}

SyncSettings readSyncSettings(const QString& path) {
    // A missing file or key reads as an empty string, which leaves isSet() false without a server
    // or user.
    const QSettings ini(path, QSettings::IniFormat);
    SyncSettings settings{ini.value(QStringLiteral("server/address")).toString(),
                          ini.value(QStringLiteral("server/user")).toString(),
                          ini.value(QStringLiteral("server/addressBook")).toString(),
                          ini.value(QStringLiteral("server/certificate")).toString(),
                          {}};
    // A missing key gives an invalid value, whose toBool() would be false; the check keeps "never
    // chosen" from turning into "off".
    if (const QVariant automatic = ini.value(QStringLiteral("sync/automatic")); automatic.isValid())
        settings.automatic = automatic.toBool();
    return settings;
}

QString writeSyncSettings(const QString& path, const SyncSettings& settings) {
    QDir().mkpath(QFileInfo(path).path());
    QSettings ini(path, QSettings::IniFormat);
    ini.setValue(QStringLiteral("server/address"), settings.server);
    ini.setValue(QStringLiteral("server/user"), settings.user);
    ini.setValue(QStringLiteral("server/addressBook"), settings.bookPath);
    // No certificate means no key, which reads back as the same empty string.
    if (settings.certificate.isEmpty())
        ini.remove(QStringLiteral("server/certificate"));
    else
        ini.setValue(QStringLiteral("server/certificate"), settings.certificate);
    if (settings.automatic)
        ini.setValue(QStringLiteral("sync/automatic"), *settings.automatic);
    // setValue() may only hold the values in memory; writing them out now lets status() tell
    // whether that worked.
    ini.sync();
    return ini.status() == QSettings::NoError
               ? QString()
               : QCoreApplication::translate("SyncSettings", "%1 could not be written").arg(path);
}
