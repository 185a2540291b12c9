#pragma once

#include <QString>
#include <QStringList>

class AddressTable;
struct AddressRecord;

// The UID a card of an entry carries, where no sync has given the entry one: made from the
// entry's content (and, for entries equal to each other, from which of them it is), so
// that every export of an unchanged entry gives its card the same UID, and a first sync
// puts it on the server under that UID too. A synced entry keeps its card's UID instead
// (exportUids in core/sync/sync_uids.h); the rule is written down in docs/vcard.md.
QString contentUid(const AddressRecord& record, int occurrence);

// contentUid of every entry, entry n at [n - 1].
QStringList contentUids(const AddressTable& table);
