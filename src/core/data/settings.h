#pragma once

#include <QString>
#include <QtGlobal>

// The program's options. Booleans are 16-bit: -1 for true, 0 for false; code that
// acts on one tests for exactly -1 or for non-zero as its rule says.
struct Settings {
    quint8 comPort = 0;     // modem port 1..4; 0: no dialling through a port
    qint16 toneDial = -1;   // tone (-1) or pulse (0) dialling
    QString dialPrefix;     // put with a blank before a number edited before dialling
    qint16 daysBack = 4;    // birthday window before today
    qint16 daysForward = 7; // birthday window after today
    QString lastRunDate = QStringLiteral("1.1.1999"); // short date of the last save
    qint16 sortableDates = 0;                         // birthday checker shows sortable dates
    qint16 internetAccess = 0;                        // e-mail and homepage actions available
    qint16 reserved = 0;                              // kept when read, always written as 0
    qint16 useTapi = 0;                               // dial through the desktop's call handler
    QString dataPath;                                 // full path of the data file

    bool operator==(const Settings&) const = default;
};

// A 16-bit boolean as the settings keep it.
constexpr qint16 storedFlag(bool on) {
    return on ? qint16(-1) : qint16(0);
}
// Whether a 16-bit boolean is exactly true (-1), as the rules that test for -1 read it.
constexpr bool flagIsTrue(qint16 value) {
    return value == -1;
}

// The defaults, with the data file in the program's data folder.
Settings defaultSettings(const QString& windowsDir);

QString defaultDataPath(const QString& windowsDir);
QString settingsFilePath(const QString& windowsDir);

// The data file's path as the settings record holds it: the path itself where
// Windows-1252 holds it, otherwise its percent-encoded file address
// ("file:///home/%C5%81ukasz/Velmora.dat"), which leads back to the same file.
QString recordedDataPath(const QString& path);
// The path a recorded data path leads to; paths written by earlier versions, which are
// plain Windows-1252, come back as they are.
QString dataPathFromRecord(const QString& recorded);

// The last-run stamp for a date in the system's short format, as the settings record
// holds it: the text itself where Windows-1252 holds it; otherwise digits of any script
// become 0-9 and what the code page cannot hold is left out ("۲۰۲۶/۱۲/۱۷" becomes
// "2026/12/17"), so the stamp still names the day.
QString lastRunStamp(const QString& shortDate);
