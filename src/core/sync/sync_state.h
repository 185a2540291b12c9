#pragma once

#include "core/data/address_record.h"

#include <QByteArray>
#include <QList>
#include <QString>

// What the last sync with a server left, kept beside the data file: for each card it
// synced, where the card is on the server, the server's version of it, and the entry's
// content as it was then, when both sides agreed. The data file itself stays as it is;
// this is how an entry is known again after it was moved, sorted or edited.
struct SyncedCard {
    QString uid;
    QString href;          // the card's path on the server
    QString etag;          // the server's version of the card at the last sync
    AddressRecord content; // the entry at the last sync
    quint64 entry = 0;     // the entry's identity (PackedRecord::identity); 0: not known

    bool operator==(const SyncedCard&) const = default;
};

struct SyncState {
    QString collection; // the address book the cards are in; a state for another is not used
    QString syncToken;  // where the server's change list stood; empty: list all cards
    QList<SyncedCard> cards;

    bool operator==(const SyncState&) const = default;
};

// The state's file for a data file: "Velmora.sync" beside "Velmora.dat".
QString syncStatePath(const QString& dataPath);

QByteArray encodeSyncState(const SyncState& state);
// The reason the bytes are no state, empty when they are one.
QString decodeSyncState(QByteArrayView bytes, SyncState& state);

// A missing file is an empty state, no error. The reason of a failure, empty on success.
QString readSyncState(const QString& path, SyncState& state);
// Written atomically: the old state stays whole until the new one is. With dataPath, the
// state takes the data file's permissions: it holds every entry's content too.
QString writeSyncState(const QString& path, const SyncState& state, const QString& dataPath = {});
