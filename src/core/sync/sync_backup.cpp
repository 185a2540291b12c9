#include "core/sync/sync_backup.h"

#include "core/data/atomic_file.h"
#include "core/data/data_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <memory>

namespace {

constexpr int kKept = 3;
const QString kInfix = QStringLiteral(".before-sync-");
const QString kStampFormat = QStringLiteral("yyyyMMdd-HHmmss");

QString prefixOf(const QString& dataPath) {
    return QFileInfo(dataPath).completeBaseName() + kInfix;
}

} // namespace

QStringList booksBeforeSync(const QString& dataPath) {
    const QFileInfo data(dataPath);
    const QDir folder = data.dir();
    QStringList names = folder.entryList({prefixOf(dataPath) + QStringLiteral("*.dat")},
                                         QDir::Files, QDir::Name | QDir::Reversed);
    for (QString& name : names)
        name = folder.filePath(name);
    return names; // the stamp sorts as the time does
}

QDateTime lastSyncKept(const QString& dataPath) {
    const QStringList kept = booksBeforeSync(dataPath);
    if (kept.isEmpty())
        return {};
    const QString stamp = QFileInfo(kept.first()).completeBaseName().mid(prefixOf(dataPath).size());
    return QDateTime::fromString(stamp, kStampFormat);
}

QString keepBookBeforeSync(const AddressTable& table, const QString& dataPath,
                           const QDateTime& now) {
    const QFileInfo data(dataPath);
    const QString path = data.dir().filePath(prefixOf(dataPath) + now.toString(kStampFormat) +
                                             QStringLiteral(".dat"));
    const QByteArray bytes = encodeAddressData(table);
    if (QString error =
            replaceFileAtomically(path, [&](QIODevice& out) { return writeAll(out, bytes); });
        !error.isEmpty())
        return error;
    const QStringList kept = booksBeforeSync(dataPath);
    for (qsizetype i = kKept; i < kept.size(); ++i)
        QFile::remove(kept[i]);
    return {};
}
