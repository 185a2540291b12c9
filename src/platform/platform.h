#pragma once

#include <QDate>
#include <QString>

// The operating-system services the program uses. The windows and the state module
// reach the system only through this interface, so tests can answer for it.
class Platform {
public:
    virtual ~Platform() = default;

    // The program's private data folder (settings, default data file, scratch files),
    // created if missing; no trailing separator. Empty if it cannot be had.
    virtual QString dataDirectory() = 0;

    // Whether a plain file exists at path; folders count as missing.
    virtual bool fileExists(const QString& path) = 0;

    // Deletes the file at path; false if it could not be deleted.
    virtual bool deleteFile(const QString& path) = 0;

    // Today's date on this computer.
    virtual QDate today() = 0;

    // A date in the system's short date format.
    virtual QString shortDateText(const QDate& date) = 0;
};
