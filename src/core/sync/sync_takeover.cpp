/*
 * Carries a sync's result into a book that was edited meanwhile, by comparing three tables: the
 * copy before the sync, the copy after it, and the live book. Entries are paired by identity
 * through maps to their slots, which count from 1, so 0 can mean "not there". changesThatMeet
 * makes the same comparison without changing anything and lists the entries where both sides
 * touched the same part; takeOverSync accepts such a list as leftAlone.
 */
#include "core/sync/sync_takeover.h"

#include "core/data/address_table.h"
#include "core/sync/sync_merge.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace {

// Entries without an identity are left out, so looking up 0 finds nothing. A map holds only until
// entries are added or removed.
QHash<quint64, int> slotsOf(const AddressTable& table) {
    QHash<quint64, int> slots;
    slots.reserve(table.count);
    for (int i = 1; i <= table.count; ++i) {
        if (table[i].identity() != 0)
            slots.insert(table[i].identity(), i);
    }
    return slots;
}

} // namespace

void takeOverSync(AddressTable& book, const AddressTable& before, const AddressTable& after,
                  const QList<quint64>& leftAlone) {
    const QHash<quint64, int> was = slotsOf(before);
    const QHash<quint64, int> is = slotsOf(after);
    // Remembered by identity, since removals below can shift the slot numbers.
    const quint64 selected =
        book.current >= 1 && book.current <= book.count ? book[book.current].identity() : 0;
    QList<int> gone;
    QSet<quint64> present;
    for (int i = 1; i <= book.count; ++i) {
        const quint64 identity = book[i].identity();
        // Noted before any skip, so the adding loop sees every entry the book had, even one just
        // removed.
        present.insert(identity);
        const int b = was.value(identity, 0);
        if (identity == 0 || b == 0 || leftAlone.contains(identity))
            continue; // the person's own new entry, or one whose change waits
        const int a = is.value(identity, 0);
        if (a == 0) { // removed by the sync
            if (book[i] == before[b])
                gone << i;
            continue;
        }
        // The sync left this entry alone, so any edit in the book stands.
        if (before[b] == after[a])
            continue;
        if (book[i] == before[b]) {
            book[i].store(after[a].toRecord());
        } else {
            // The content before the sync is the base that tells which side changed a part.
            const AddressRecord base = before[b].toRecord();
            book[i].store(mergeEntry(&base, book[i].toRecord(), after[a].toRecord()).merged);
        }
        book.dataChanged = true;
    }
    // Highest slot first: with 2 and 5 to go, removing 5 leaves 2 naming the same entry.
    std::sort(gone.begin(), gone.end(), std::greater<>());
    for (int i : gone)
        book.removeEntry(i);
    book.dataChanged = book.dataChanged || !gone.isEmpty();
    for (int a = 1; a <= after.count; ++a) {
        const quint64 identity = after[a].identity();
        // An entry known before the sync but absent from the book was deleted meanwhile, and is
        // not brought back.
        if (identity == 0 || was.contains(identity) || present.contains(identity))
            continue;
        if (book.count == 1 && book[1] == AddressRecord{}) {
            book[1] = after[a]; // the one empty entry is the place for the first
        } else if (book.count < AddressTable::capacity) {
            book.count += 1;
            book[book.count] = after[a];
        } else {
            continue;
        }
        book.dataChanged = true;
    }
    // If the selected entry is gone or had no identity, the number is kept within the book: 7
    // becomes 5 when five entries remain.
    const int now = slotsOf(book).value(selected, 0);
    book.current = now > 0 ? now : std::clamp(book.current, 1, book.count);
}

QList<quint64> changesThatMeet(const AddressTable& book, const QList<EntryAsTyped>& typing,
                               const AddressTable& before, const AddressTable& after) {
    const QHash<quint64, int> was = slotsOf(before);
    const QHash<quint64, int> is = slotsOf(after);
    QHash<quint64, AddressRecord> typed;
    for (const EntryAsTyped& entry : typing)
        typed.insert(entry.identity, entry.typed);
    QList<quint64> meeting;
    for (int i = 1; i <= book.count; ++i) {
        const quint64 identity = book[i].identity();
        const int b = was.value(identity, 0);
        const int a = is.value(identity, 0);
        // Entries the sync added, removed or left unchanged are never reported.
        if (identity == 0 || b == 0 || a == 0 || before[b] == after[a])
            continue;
        // Text still in the editor counts before what the book holds.
        const AddressRecord mine =
            typed.contains(identity) ? typed.value(identity) : book[i].toRecord();
        const AddressRecord base = before[b].toRecord();
        if (mine != base && !mergeEntry(&base, mine, after[a].toRecord()).conflicts.isEmpty())
            meeting << identity;
    }
    return meeting;
}
