#pragma once

#include "address_table.h"

#include <QByteArrayView>
#include <QIODevice>
#include <QString>

// The data file: records of eleven length-prefixed Windows-1252 texts, entries in table
// order, then a terminator record whose first name is the terminator text and whose other
// fields repeat entry 1. No header, no count, nothing after the terminator.

inline constexpr char terminatorText[] = "*~EnDe~*";
inline constexpr int maxFieldBytes = 32767;

enum class DataFileStatus {
    Complete,       // entries up to the terminator record
    Incomplete,     // the file ended before the terminator; a cut record was dropped
    TooManyEntries, // more than capacity entries before the terminator; the rest was left
    CannotOpen,     // nothing read, table untouched
};

struct DataFileReadResult {
    DataFileStatus status = DataFileStatus::Complete;
    QString errorText;   // why the file could not be opened
    int entriesRead = 0; // entries taken from the file (not the example entry)
};

// Reads records into slots 1.. and sets count to the number of entries read. Reading
// stops at the terminator, at the end of the bytes or when the slots are full.
DataFileReadResult parseAddressData(QByteArrayView bytes, AddressTable& table);
DataFileReadResult readAddressData(QIODevice& in, AddressTable& table);

// Reads the data file at path. A file without entries gives the default entry, so the
// table always holds at least one entry unless the file could not be opened.
DataFileReadResult readAddressFile(const QString& path, AddressTable& table);

// What writing had to change so that the file reads back whole.
struct DataFileWriteReport {
    int shortenedFields = 0; // fields longer than maxFieldBytes, cut to that length
    int renamedEntries = 0;  // first names equal to the terminator text, written with a
                             // trailing blank so they do not end the file early
    int replacedFields = 0;  // fields with characters Windows-1252 cannot hold, written as "?"
};

QByteArray encodeAddressData(const AddressTable& table, DataFileWriteReport* report = nullptr);
bool writeAddressData(QIODevice& out, const AddressTable& table,
                      DataFileWriteReport* report = nullptr);

struct SaveOutcome {
    bool written = false; // false also when nothing had changed
    QString errorText;    // empty unless the write failed
    DataFileWriteReport report;

    bool failed() const { return !errorText.isEmpty(); }
};

// Writes the table to path when dataChanged is set, replacing the old file in one step,
// and clears dataChanged. A failed write leaves the old file and dataChanged as they were.
SaveOutcome speichern(AddressTable& table, const QString& path);
