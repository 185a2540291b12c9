#pragma once

#include "core/data/settings.h"

#include <QByteArray>
#include <QByteArrayView>

// The settings file: a file of 128-byte records of which only the first is used. It holds
// the fields in declaration order: comPort in one byte, the 16-bit numbers little-endian,
// each text as a 16-bit little-endian length and that many Windows-1252 bytes.

inline constexpr int settingsRecordSize = 128;
inline constexpr int settingsFixedBytes = 21;
inline constexpr int maxSettingsTextBytes = settingsRecordSize - settingsFixedBytes; // 107

// Bytes the three texts take in the file.
int settingsTextBytes(const Settings& settings);
bool settingsFitRecord(const Settings& settings);

// The stamps a settings record is written with: today's, and the length of the longest
// one of the year (a short date's text may grow with the day and the month).
struct RecordStamps {
    QString today;
    int longestBytes = 0;
};

// The record written for these settings today: today's stamp, the data path in its
// recorded form (left empty for the default place in windowsDir when even that form would
// not fit, which reads back as the default place).
Settings settingsRecord(const Settings& settings, const QString& windowsDir,
                        const QString& todayStamp);
// Whether the record of these settings fits today and on any later day of the year,
// whatever its date text.
bool settingsFitEveryDay(const Settings& settings, const QString& windowsDir,
                         const RecordStamps& stamps);
// How many bytes the dial prefix may take so that every save of these settings fits.
int dialPrefixRoom(const Settings& settings, const QString& windowsDir, const RecordStamps& stamps);

// The 128-byte record, zero after the last field; reserved is written as 0.
// The texts must fit (settingsFitRecord).
QByteArray encodeSettings(const Settings& settings);

enum class SettingsReadStatus {
    Complete,   // every field read
    Partial,    // the record ended inside a field: the fields before it were read
    CannotOpen, // nothing read
};

struct SettingsReadResult {
    SettingsReadStatus status = SettingsReadStatus::Complete;
    QString errorText;
};

// Reads the fields from the first record; fields that do not lie whole inside it keep
// the values settings already holds.
SettingsReadResult parseSettings(QByteArrayView bytes, Settings& settings);
SettingsReadResult readSettingsFile(const QString& path, Settings& settings);

// Writes the record, replacing the file in one step. Refuses texts that do not fit the
// record. Returns the reason of a failure, empty on success.
QString writeSettingsFile(const QString& path, const Settings& settings);
