#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

class AddressTable;

// Which entry of a data file is which, kept beside it ("Velmora.ids" beside "Velmora.dat"):
// each entry's identity (PackedRecord::identity) in the file's order, with the size and a
// fingerprint of the very data file they belong to. The data file itself holds no more than its
// texts; a data file written by anything else (an older version, a copy put back by hand)
// no longer fits its identities, and its entries get new ones.

QString identitiesPath(const QString& dataPath);

// A 64-bit fingerprint of bytes, the same on every machine: it tells a file this program
// wrote from one written since by anything else (no guard against someone who wants to
// fool it, which the file's owner could do anyway).
quint64 fingerprintOf(QByteArrayView bytes);

// The identities of the table's entries, for the data file bytes dataBytes written from it.
QByteArray encodeIdentities(const AddressTable& table, QByteArrayView dataBytes);

// Gives the table's entries the identities of idBytes when these were written for
// dataBytes and its entries; whether they were.
bool applyIdentities(QByteArrayView idBytes, QByteArrayView dataBytes, AddressTable& table);

// An identity no entry has had: 64 random bits, never 0.
quint64 newIdentity();

// Gives every entry that has none a new identity; how many were given.
int giveIdentities(AddressTable& table);
