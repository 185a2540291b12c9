/*
 * Reduces a file to its existence, size, UTC time and content fingerprint; one that exists but
 * cannot be opened keeps fingerprint 0.
 */
#include "core/data/file_stamp.h"

#include "core/data/entry_identities.h"

#include <QFile>
#include <QFileInfo>

FileStamp stampOf(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists())
        return {};
    FileStamp stamp{true, info.size(), info.lastModified().toUTC(), 0};
    QFile file(path);
    if (file.open(QIODevice::ReadOnly))
        stamp.fingerprint = fingerprintOf(file.readAll());
    return stamp;
}
