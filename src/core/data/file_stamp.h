#pragma once

#include <QDateTime>
#include <QString>

// What a file was when the program read or wrote it: whether it was there, its size, its
// time and a fingerprint of its bytes. Another program (a second computer on a shared
// folder, a terminal run, a sync client) that wrote it since makes another stamp.
struct FileStamp {
    bool exists = false;
    qint64 size = 0;
    QDateTime modified;
    quint64 fingerprint = 0;

    bool operator==(const FileStamp& other) const = default;
};

// The file as it is now; a file that cannot be read counts as changed from any stamp but
// its own.
FileStamp stampOf(const QString& path);
