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
