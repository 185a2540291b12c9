#pragma once

#include "core/data/address_table.h"
#include "core/data/file_stamp.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QString>

#include <optional>

// The recovery copy: the book as the window holds it, with what the editor shows but has
// not stored yet, written beside the data file a moment after each change ("Velmora.recover"
// beside "Velmora.dat"), so that a crash, a kill or a power cut costs a second or two of
// typing, not the work since the last save. Only its owner can read it. Unlike the data
// file it keeps every text as typed and the entries' identities, and it tells which data
// file it was made from.

QString recoveryPath(const QString& dataPath);

struct RecoveryCopy {
    AddressTable table;
    QDateTime written; // UTC
    // The data file as it was read or last written when the copy was made: another
    // program that wrote it since makes another stamp (size and fingerprint are compared).
    FileStamp base;
};

QByteArray encodeRecovery(const AddressTable& table, const FileStamp& base,
                          const QDateTime& written);

// The copy the bytes hold; nothing, and the reason in damage, when they are none or not
// whole.
std::optional<RecoveryCopy> parseRecovery(QByteArrayView bytes, QString* damage = nullptr);

// Reads the copy at path; nothing (the reason in damage) when it is damaged, and nothing
// with an empty reason when there is none.
std::optional<RecoveryCopy> readRecovery(const QString& path, QString* damage = nullptr);

// Whether the base stamp is the data file as stamped now (its size and bytes; the time
// alone does not count, a copy put back keeps its bytes).
bool sameFile(const FileStamp& base, const FileStamp& now);
