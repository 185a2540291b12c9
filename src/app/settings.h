#pragma once

#include <QString>
#include <QtGlobal>

// The program's options. Booleans are 16-bit: -1 for true, 0 for false; code that
// acts on one tests for exactly -1 or for non-zero as its rule says.
struct Settings {
    quint8 comPort = 0;            // modem port 1..4; 0: no dialling through a port
    qint16 toneDial = -1;          // tone (-1) or pulse (0) dialling
    QString dialPrefix;            // put with a blank before a number edited before dialling
    qint16 daysBack = 4;           // birthday window before today
    qint16 daysForward = 7;        // birthday window after today
    QString lastRunDate = QStringLiteral("1.1.1999"); // short date of the last save
    qint16 sortableDates = 0;      // birthday checker shows sortable dates
    qint16 internetAccess = 0;     // e-mail and homepage actions available
    qint16 reserved = 0;           // kept when read, always written as 0
    qint16 useTapi = 0;            // dial through the desktop's call handler
    QString dataPath;              // full path of the data file

    bool operator==(const Settings&) const = default;
};

// The defaults, with the data file in the program's data folder.
Settings defaultSettings(const QString& windowsDir);

QString defaultDataPath(const QString& windowsDir);
QString settingsFilePath(const QString& windowsDir);
