#pragma once

#include "core/dav/carddav_client.h"

#include <QString>

#include <optional>

// Where the address book is synced to. Kept in "sync.ini" in the program's folder of the
// user's configuration ($XDG_CONFIG_HOME/velmora), beside the data and outside the
// settings record, whose format stays as it is. The password is never written there.
struct SyncSettings {
    QString server; // "https://dav.example.org"
    QString user;
    QString bookPath; // empty: found through discovery
    // The SHA-256 fingerprint of the server certificate the person trusts where the system
    // does not; empty: none.
    QString certificate;
    // "Sync automatically" as the person set it; unset until they do (syncsAutomatically).
    std::optional<bool> automatic;

    bool isSet() const { return !server.isEmpty() && !user.isEmpty(); }
    // The name the password has in the secret store.
    QString secretKey() const { return QStringLiteral("carddav:%1@%2").arg(user, server); }
};

QString syncSettingsPath(const QString& configDirectory);
// The account a sync with these settings signs in with.
DavAccount davAccount(const SyncSettings& settings, const QString& password);
// Whether the book syncs by itself: as the person set it, else once a first sync went
// through (the sync state beside the data file exists), off before.
bool syncsAutomatically(const SyncSettings& settings, const QString& dataPath);
SyncSettings readSyncSettings(const QString& path);
// The reason of a failure, empty on success. An unset `automatic` leaves what is there.
QString writeSyncSettings(const QString& path, const SyncSettings& settings);
