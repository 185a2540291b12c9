#pragma once

#include <QString>

// Where the address book is synced to. Kept in "sync.ini" in the program's folder of the
// user's configuration ($XDG_CONFIG_HOME/velmora), beside the data and outside the
// settings record, whose format stays as it is. The password is never written there.
struct SyncSettings {
    QString server; // "https://dav.example.org"
    QString user;
    QString bookPath; // empty: found through discovery

    bool isSet() const { return !server.isEmpty() && !user.isEmpty(); }
    // The name the password has in the secret store.
    QString secretKey() const { return QStringLiteral("carddav:%1@%2").arg(user, server); }
};

QString syncSettingsPath(const QString& configDirectory);
SyncSettings readSyncSettings(const QString& path);
// The reason of a failure, empty on success.
QString writeSyncSettings(const QString& path, const SyncSettings& settings);
