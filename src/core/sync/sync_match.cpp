/*
 * Finds which entry of the book belongs to which card of the last sync, in three passes from the
 * surest sign to the weakest: identity, equal content, same person. Each pass looks only at what
 * the earlier ones left unpaired, and all record their pairs in the same two lists. The last pass
 * hands the remainder to pairPeople, which also works on its own for any two lists of records.
 */
#include "core/sync/sync_match.h"

#include "core/data/address_table.h"
#include "core/data/record_hash.h"
#include "core/sync/sync_merge.h"
#include "core/sync/sync_state.h"

#include <QHash>
#include <QMultiHash>

namespace {

// Fields empty on both sides are equal but say nothing about the person, so they do not count.
int sharedFields(const AddressRecord& a, const AddressRecord& b) {
    int shared = 0;
    for (auto field : AddressRecord::fields) {
        if (!(a.*field).isEmpty() && a.*field == b.*field)
            ++shared;
    }
    return shared;
}

// Spacing, case and the split between the two fields drop out: "Anna  Maria" with "MEIER" and
// "anna" with "Maria Meier" give the same key. It only narrows the search; samePerson decides.
QString nameKey(const AddressRecord& r) {
    return (r.vn + u' ' + r.nn).simplified().toCaseFolded();
}

} // namespace

// Works through left in order, so an earlier record takes its best partner even if a later one
// would share more fields with it. Records without a name stay unpaired.
QList<int> pairPeople(const QList<AddressRecord>& left, const QList<AddressRecord>& right) {
    QList<int> partner(left.size(), -1);
    QMultiHash<QString, int> byName;
    for (int r = int(right.size()) - 1; r >= 0; --r)
        byName.insert(nameKey(right[r]), r);
    QList<bool> taken(right.size(), false);
    for (qsizetype l = 0; l < left.size(); ++l) {
        const QString key = nameKey(left[l]);
        if (key.isEmpty())
            continue;
        int best = -1;
        // Starts below 0 so that a candidate sharing no field exactly, such as "ANNA" against
        // "Anna", can still be chosen.
        int bestShared = -1;
        for (auto it = byName.find(key); it != byName.end() && it.key() == key; ++it) {
            const int r = it.value();
            if (taken[r] || !samePerson(left[l], right[r]))
                continue;
            const int shared = sharedFields(left[l], right[r]);
            if (shared > bestShared || (shared == bestShared && r < best)) {
                best = r;
                bestShared = shared;
            }
        }
        if (best >= 0) {
            partner[l] = best;
            taken[best] = true;
        }
    }
    return partner;
}

EntryMatch matchEntries(const AddressTable& table, const SyncState& state) {
    EntryMatch match;
    match.cardOfEntry = QList<int>(table.count, -1);
    match.entryOfCard = QList<int>(state.cards.size(), 0);
    // Keeps both lists in step. Entries count from 1 and cards from 0, which is why unpaired is 0
    // in one list and -1 in the other.
    const auto pair = [&](int card, int entry) {
        match.entryOfCard[card] = entry;
        match.cardOfEntry[entry - 1] = card;
    };

    // By identity.
    QHash<quint64, int> entryOf;
    entryOf.reserve(table.count);
    for (int entry = 1; entry <= table.count; ++entry) {
        // Identity 0 means none and must not match anything.
        if (const quint64 identity = table[entry].identity(); identity != 0)
            entryOf.insert(identity, entry);
    }
    bool left = false;
    for (int card = 0; card < state.cards.size(); ++card) {
        const int entry = entryOf.value(state.cards[card].entry, 0);
        // If two cards name the same identity, the first gets the entry and the second goes on to
        // the later passes.
        if (state.cards[card].entry != 0 && entry > 0 && match.cardOfEntry[entry - 1] < 0)
            pair(card, entry);
        else
            left = true;
    }
    if (!left)
        return match;

    // The same content as at the last sync: equal entries take equal cards in their order.
    QMultiHash<size_t, int> byContent;
    // Filled from the back because a QMultiHash yields the last inserted first: if cards 2 and 5
    // are equal, the first matching entry takes 2 and the next 5.
    for (int card = int(state.cards.size()) - 1; card >= 0; --card) {
        if (match.entryOfCard[card] == 0)
            byContent.insert(recordHash(state.cards[card].content), card);
    }
    for (int entry = 1; entry <= table.count; ++entry) {
        if (match.cardOfEntry[entry - 1] >= 0)
            continue;
        const size_t hash = recordHash(table[entry]);
        for (auto it = byContent.find(hash); it != byContent.end() && it.key() == hash; ++it) {
            const int card = it.value();
            // Paired cards stay in the hash, and different contents can share a hash value, so
            // both are checked.
            if (match.entryOfCard[card] == 0 && state.cards[card].content == table[entry]) {
                pair(card, entry);
                break;
            }
        }
    }

    // The same person, edited since.
    QList<int> entries, cards;
    // Each record list runs parallel to its index list, which leads back from a position to the
    // entry or card.
    QList<AddressRecord> entryRecords, cardRecords;
    for (int entry = 1; entry <= table.count; ++entry) {
        if (match.cardOfEntry[entry - 1] < 0) {
            entries << entry;
            entryRecords << table[entry].toRecord();
        }
    }
    for (int card = 0; card < state.cards.size(); ++card) {
        if (match.entryOfCard[card] == 0) {
            cards << card;
            cardRecords << state.cards[card].content;
        }
    }
    if (entries.isEmpty() || cards.isEmpty())
        return match;
    const QList<int> partner = pairPeople(entryRecords, cardRecords);
    for (qsizetype i = 0; i < entries.size(); ++i) {
        if (partner[i] >= 0) {
            // With entries {2, 5}, cards {3, 7} and partner {1, -1}, card 7 goes to entry 2, and
            // entry 5 stays without a card.
            pair(cards[partner[i]], entries[i]);
            match.byPerson << cards[partner[i]];
        }
    }
    return match;
}
