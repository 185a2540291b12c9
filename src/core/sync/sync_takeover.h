#pragma once

#include "core/data/address_record.h"

#include <QList>

class AddressTable;

// A sync that ran on a copy of the book (the book as saved), taken over into a book that
// went on meanwhile (the person's edits, a save): entries are known by their identities.

// An entry the person holds in the editor, as storing it now would make it.
struct EntryAsTyped {
    quint64 identity = 0;
    AddressRecord typed;
};

// What the sync changed between before and after (the copy as it was made, and as the
// sync left it), carried into book: an entry the person left alone takes the sync's
// version; one the person changed too is merged part by part, the person's side kept
// where both changed a part; an entry the sync added is added (while there is room), one
// it removed is removed unless the person changed it. Entries in leftAlone (identities)
// keep their own version. The selected entry stays selected.
void takeOverSync(AddressTable& book, const AddressTable& before, const AddressTable& after,
                  const QList<quint64>& leftAlone = {});

// The entries (by identity) whose change by the sync meets a change of the person's to the
// same part (in book, or in typing): the sync's change is not taken over for them, and
// their cards must not count as synced, so that the next sync, once the person saved,
// asks which side holds.
QList<quint64> changesThatMeet(const AddressTable& book, const QList<EntryAsTyped>& typing,
                               const AddressTable& before, const AddressTable& after);
