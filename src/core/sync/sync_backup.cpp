/*
 * Writes the address table as a numbered copy beside the data file and deletes copies beyond the
 * newest three. The file names are the only index: count and time are read back from them, so the
 * code that builds a name and the code that parses it must change together. The public functions
 * share one sorted listing, which reads the folder anew on each call.
 */
#include "core/sync/sync_backup.h"

#include "core/data/atomic_file.h"
#include "core/data/data_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace {

constexpr int kKept = 3;
const QString kInfix = QStringLiteral(".before-sync-");
// "Velmora.before-sync-000012-20261217-183000Z.dat": the copies' count, then when it was
// made in UTC. They are ordered by the count, which the clock cannot turn back; copies an
// older version named by local time alone ("...-20261217-193000.dat") come before all.
const QString kStampFormat = QStringLiteral("yyyyMMdd-HHmmss");

QString prefixOf(const QString& dataPath) {
    return QFileInfo(dataPath).completeBaseName() + kInfix;
}

struct KeptCopy {
    QString path;
    qint64 number = 0; // 0: named by an older version
    QDateTime made;
};

KeptCopy copyNamed(const QDir& folder, const QString& name, const QString& prefix) {
    KeptCopy copy{folder.filePath(name), 0, {}};
    // Counts on the "*.dat" filter in keptCopies(): exactly four characters are cut from the end.
    const QString rest = name.mid(prefix.size()).chopped(4); // without ".dat"
    // A name with local time only, such as 20261217-193000, lacks the count and the Z and goes to
    // the other branch. Counts past 999999 still match.
    static const QRegularExpression numbered(QStringLiteral("^(\\d{6,})-(\\d{8}-\\d{6})Z$"));
    if (const QRegularExpressionMatch m = numbered.match(rest); m.hasMatch()) {
        copy.number = m.captured(1).toLongLong();
        copy.made = QDateTime::fromString(m.captured(2), kStampFormat);
        // Only relabels the parsed digits as UTC without moving them; the shift to local time is
        // the next step, and without this one it would change nothing.
        copy.made.setTimeSpec(Qt::UTC);
        copy.made = copy.made.toLocalTime(); // as the person reads the time
    } else {
        copy.made = QDateTime::fromString(rest, kStampFormat);
    }
    return copy;
}

// The copies beside the data file, the newest made first.
QList<KeptCopy> keptCopies(const QString& dataPath) {
    const QDir folder = QFileInfo(dataPath).dir();
    const QString prefix = prefixOf(dataPath);
    QList<KeptCopy> copies;
    for (const QString& name :
         folder.entryList({prefix + QStringLiteral("*.dat")}, QDir::Files, QDir::Name))
        copies << copyNamed(folder, name, prefix);
    // The higher count comes first; among copies with count 0 the later name, and so the later
    // time stamp, does.
    std::stable_sort(copies.begin(), copies.end(), [](const KeptCopy& a, const KeptCopy& b) {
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
    // After 000012 comes 13; where all copies have count 0, or there are none, the count starts at
    // 1.
    const qint64 number = copies.isEmpty() ? 1 : copies.first().number + 1;
    const QString path = QFileInfo(dataPath).dir().filePath(
        prefixOf(dataPath) + QStringLiteral("%1-").arg(number, 6, 10, QLatin1Char('0')) +
        now.toUTC().toString(kStampFormat) + QStringLiteral("Z.dat"));
    const QByteArray bytes = encodeAddressData(table);
    // A failed write returns before anything is deleted, so it never costs an older copy.
    if (QString error =
            replaceFileAtomically(path, [&](QIODevice& out) { return writeAll(out, bytes); });
        !error.isEmpty())
        return error;
    // Listed again so that the new copy counts among the three. A copy that cannot be deleted is
    // tried again next time.
    const QStringList kept = booksBeforeSync(dataPath);
    for (qsizetype i = kKept; i < kept.size(); ++i)
        QFile::remove(kept[i]);
    return {};
}
