#pragma once

#include "core/data/address_table.h"

#include <QByteArrayView>
#include <QIODevice>
#include <QString>
#include <QStringList>

#include <functional>

// The data file: records of eleven length-prefixed Windows-1252 texts, entries in table
// order, then a terminator record whose first name is the terminator text and whose other
// fields repeat entry 1. No header, no count, nothing after the terminator.

inline constexpr char terminatorText[] = "*~EnDe~*";
inline constexpr int maxFieldBytes = 32767;

// Cuts each field of a record to what the data file keeps of it (one byte a character of
// the code page); whether any was cut. A record so cut is written and read back as it is.
bool cutToFieldLength(AddressRecord& record);
// The same cut, giving the names of the fields cut (AddressRecord::fieldNames).
QStringList cutFieldsToLength(AddressRecord& record);

// No address book comes near this size (32000 ordinary entries take a few megabytes);
// a larger file is not read at all, so a hostile one cannot take minutes and gigabytes.
inline constexpr qint64 maxDataFileBytes = qint64{64} * 1024 * 1024;

enum class DataFileStatus {
    Complete,       // entries up to the terminator record, nothing after it
    Incomplete,     // the file ended before the terminator; a cut record was dropped
    TooManyEntries, // more than capacity entries before the terminator; the rest was left
    DataAfterEnd,   // bytes follow the terminator record; the entries before it were read
    TooLarge,       // larger than maxDataFileBytes: nothing read, table untouched
    CannotOpen,     // nothing read, table untouched
};

struct DataFileReadResult {
    DataFileStatus status = DataFileStatus::Complete;
    QString errorText;            // why the file could not be opened
    int entriesRead = 0;          // entries taken from the file (not the example entry)
    qint64 fileBytes = 0;         // the size, for a file that was too large
    qint64 bytesAfterEnd = 0;     // DataAfterEnd: the bytes behind the terminator record
    int wholeRecordsAfterEnd = 0; // DataAfterEnd: whole records among them
};

// What a terminator record in the middle of the bytes means.
enum class EndMarks {
    EndTheFile, // the first one ends the entries, as the format says
    ReadPast,   // only the last record can end the file: earlier ones are entries whose
                // first name is the terminator text (an earlier version wrote those)
};

// Reads records into slots 1.. and sets count to the number of entries read. Reading
// stops at the terminator, at the end of the bytes or when the slots are full.
DataFileReadResult parseAddressData(QByteArrayView bytes, AddressTable& table,
                                    EndMarks marks = EndMarks::EndTheFile);
// Reads the device whole (at most maxDataFileBytes) and parses it.
DataFileReadResult readAddressData(QIODevice& in, AddressTable& table,
                                   EndMarks marks = EndMarks::EndTheFile);

// Walks a data file's records as parseAddressData reads them, keeping none: each entry's
// birthday text goes to found, which returns true to stop the walk. Only the birthday is
// decoded. Returns whether the bytes were read to their end as a whole data file
// (parseAddressData's Complete), which a stop leaves unknown (false).
bool walkBirthdays(QByteArrayView bytes, const std::function<bool(const QString& geb)>& found);

// Reads the data file at path, and the entries' identities kept beside it when they still
// fit the file (else the entries get new ones, and identitiesStored is false). A file
// without entries gives the default entry, so the table always holds at least one entry
// unless the file could not be opened or was too large. The file is read into memory,
// never mapped: another program shortening it meanwhile only shortens what is read.
DataFileReadResult readAddressFile(const QString& path, AddressTable& table,
                                   EndMarks marks = EndMarks::EndTheFile);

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
    // Another program wrote the data file since it was read or written here: nothing was
    // written over it (errorText says so).
    bool changedOnDisk = false;
    DataFileWriteReport report;

    bool failed() const { return !errorText.isEmpty(); }
};

// Writes the table to path, replacing the old file in one step, and the entries'
// identities beside it (entry_identities.h), whether those were written in
// identitiesWritten. The reason the data file could not be written, empty when it was.
// copyOf: the data file this is a copy of, whose permissions the copy takes.
QString writeAddressFile(const AddressTable& table, const QString& path,
                         DataFileWriteReport* report = nullptr, bool* identitiesWritten = nullptr,
                         const QString& copyOf = {});

// Writes the table to path when dataChanged is set, replacing the old file in one step,
// and clears dataChanged. A failed write leaves the old file and dataChanged as they were.
SaveOutcome speichern(AddressTable& table, const QString& path);
