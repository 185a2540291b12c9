#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

class AddressTable;

// Copies of the book as it was before a sync changed it, beside the data file
// ("Velmora.before-sync-000012-20261217-183000Z.dat" beside "Velmora.dat": a count and
// the time in UTC), the newest three kept,
// so that every sync can be undone.

// Keeps the table as a copy; the reason of a failure, empty on success.
QString keepBookBeforeSync(const AddressTable& table, const QString& dataPath,
                           const QDateTime& now);

// The copies there are, newest first.
QStringList booksBeforeSync(const QString& dataPath);

// When the newest copy was made, from its name; invalid when there is none.
QDateTime lastSyncKept(const QString& dataPath);

// The book an undo replaces, kept beside the data file with the count of the copy the undo
// put back ("Velmora.before-undo-000012-20261217-190000Z.dat"), so that the undo can be
// undone. The reason of a failure, empty on success.
QString keepBookBeforeUndo(const AddressTable& table, const QString& dataPath,
                           const QDateTime& now);

// The book kept when the newest copy from before a sync was put back, while it is still
// the newest (no sync kept a newer one since); empty when there is none. made, when given,
// learns when that undo was.
QString bookBeforeUndo(const QString& dataPath, QDateTime* made = nullptr);
