/*
 * Keeps numbered copies of the address book beside its data file, and finds them again from their
 * file names alone; no other record of them is held. Copies made before a sync count upwards,
 * while a copy made before an undo takes the number of the newest sync copy, and that shared
 * number is the only link between the two. Listing, pruning and looking up all go through
 * keptCopies, which sorts the newest first.
 */
#include "core/sync/sync_backup.h"

#include "core/data/atomic_file.h"
#include "core/data/data_file.h"
#include "core/data/entry_identities.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace {

constexpr int kKept = 3;
const QString kInfix = QStringLiteral(".before-sync-");
const QString kUndoInfix = QStringLiteral(".before-undo-");
// "Velmora.before-sync-000012-20261217-183000Z.dat": the copies' count, then when it was
// made in UTC. They are ordered by the count, which the clock cannot turn back; copies an
// older version named by local time alone ("...-20261217-193000.dat") come before all.
const QString kStampFormat = QStringLiteral("yyyyMMdd-HHmmss");

// Only the last suffix is dropped: "Velmora.dat" gives "Velmora.before-sync-", and "a.b.dat" gives
// "a.b.before-sync-".
QString prefixOf(const QString& dataPath, const QString& infix = kInfix) {
    return QFileInfo(dataPath).completeBaseName() + infix;
}

// "Velmora.before-sync-000012-20261217-183000Z.dat" for the count and the time.
QString copyPath(const QString& dataPath, const QString& infix, qint64 number,
                 const QDateTime& now) {
    // Six digits are the least, not the limit: 12 becomes 000012, and 1000000 keeps its seven,
    // which the pattern in copyNamed accepts.
    return QFileInfo(dataPath).dir().filePath(
        prefixOf(dataPath, infix) + QStringLiteral("%1-").arg(number, 6, 10, QLatin1Char('0')) +
        now.toUTC().toString(kStampFormat) + QStringLiteral("Z.dat"));
}

// A copy goes with the identities of its entries.
void removeCopy(const QString& path) {
    QFile::remove(path);
    QFile::remove(identitiesPath(path));
}

struct KeptCopy {
    QString path;
    qint64 number = 0; // 0: named by an older version
    QDateTime made;
};

// The name must begin with prefix and end in ".dat", as the filter in keptCopies sees to, since
// both are cut off by length.
KeptCopy copyNamed(const QDir& folder, const QString& name, const QString& prefix) {
    KeptCopy copy{folder.filePath(name), 0, {}};
    const QString rest = name.mid(prefix.size()).chopped(4); // without ".dat"
    static const QRegularExpression numbered(QStringLiteral("^(\\d{6,})-(\\d{8}-\\d{6})Z$"));
    if (const QRegularExpressionMatch m = numbered.match(rest); m.hasMatch()) {
        copy.number = m.captured(1).toLongLong();
        copy.made = QDateTime::fromString(m.captured(2), kStampFormat);
        // fromString reads the digits as local time. setTimeSpec relabels them as UTC without
        // moving the clock, and only then may toLocalTime convert; without the relabelling the
        // time would be off by the zone's offset.
        copy.made.setTimeSpec(Qt::UTC);
        copy.made = copy.made.toLocalTime(); // as the person reads the time
    } else {
        // "20261217-193000" fails the pattern and is read as local time with number 0. A name that
        // fits neither form gives an invalid time.
        copy.made = QDateTime::fromString(rest, kStampFormat);
    }
    return copy;
}

// The copies beside the data file, the newest made first.
QList<KeptCopy> keptCopies(const QString& dataPath, const QString& infix = kInfix) {
    const QDir folder = QFileInfo(dataPath).dir();
    const QString prefix = prefixOf(dataPath, infix);
    QList<KeptCopy> copies;
    for (const QString& name :
         folder.entryList({prefix + QStringLiteral("*.dat")}, QDir::Files, QDir::Name))
        copies << copyNamed(folder, name, prefix);
    std::stable_sort(copies.begin(), copies.end(), [](const KeptCopy& a, const KeptCopy& b) {
        // Numbers are compared as numbers, because as text 1000000 would sort below 999999. Where
        // they are equal, the path decides, and its time stamp puts the later copy first.
        return a.number != b.number ? a.number > b.number : a.path > b.path;
    });
    return copies;
}

} // namespace

QStringList booksBeforeSync(const QString& dataPath) {
    QStringList paths;
    for (const KeptCopy& copy : keptCopies(dataPath))
        paths << copy.path;
    return paths;
}

QDateTime lastSyncKept(const QString& dataPath) {
    const QList<KeptCopy> copies = keptCopies(dataPath);
    return copies.isEmpty() ? QDateTime() : copies.first().made;
}

QString keepBookBeforeSync(const AddressTable& table, const QString& dataPath,
                           const QDateTime& now) {
    const QList<KeptCopy> copies = keptCopies(dataPath);
    // Copies without a count have number 0, so the first numbered one after them gets 1.
    const qint64 number = copies.isEmpty() ? 1 : copies.first().number + 1;
    // The new copy is written before old ones are removed, so a failed write leaves the earlier
    // copies as they were.
    if (QString error = writeAddressFile(table, copyPath(dataPath, kInfix, number, now), nullptr,
                                         nullptr, dataPath);
        !error.isEmpty())
        return error;
    // Listed again so that the new copy counts among the kept: after 13 is written, 13, 12 and 11
    // stay and 10 goes, together with undo copies numbered 10.
    const QList<KeptCopy> kept = keptCopies(dataPath);
    QSet<qint64> numbers;
    for (qsizetype i = 0; i < kept.size(); ++i) {
        if (i < kKept)
            numbers.insert(kept[i].number);
        else
            removeCopy(kept[i].path);
    }
    // A book kept before an undo goes with the copy that undo put back.
    for (const KeptCopy& undo : keptCopies(dataPath, kUndoInfix)) {
        if (!numbers.contains(undo.number))
            removeCopy(undo.path);
    }
    return {};
}

QString keepBookBeforeUndo(const AddressTable& table, const QString& dataPath,
                           const QDateTime& now) {
    const QList<KeptCopy> copies = keptCopies(dataPath);
    if (copies.isEmpty())
        return QCoreApplication::translate("SyncBackup",
                                           "there is no copy of the book from before a sync");
    // The number is taken over, not raised, so this must run before another sync copy is made, or
    // the undo would be tied to the wrong one.
    return writeAddressFile(table, copyPath(dataPath, kUndoInfix, copies.first().number, now),
                            nullptr, nullptr, dataPath);
}

QString bookBeforeUndo(const QString& dataPath, QDateTime* made) {
    const QList<KeptCopy> copies = keptCopies(dataPath);
    if (copies.isEmpty())
        return {};
    for (const KeptCopy& undo : keptCopies(dataPath, kUndoInfix)) {
        // Once a sync has kept copy 13, an undo copy numbered 12 no longer matches, even while its
        // file is still there. Of several with the same number the latest is found first.
        if (undo.number == copies.first().number) {
            if (made)
                *made = undo.made;
            return undo.path;
        }
    }
    return {};
}
