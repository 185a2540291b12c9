/*
 * Pairs table entries with the cards of the last sync, at most one card to an entry and one entry
 * to a card. A first pass joins equal contents through a hash; a second joins what is left through
 * identifying texts and picks the card with the most equal fields. Both result lists are always
 * set together, and they also tell the passes what is already taken.
 */
#include "core/sync/sync_match.h"

#include "core/data/address_table.h"
#include "core/data/record_hash.h"
#include "core/sync/sync_state.h"

#include <QHash>
#include <QMultiHash>
#include <QSet>

namespace {

// The texts that tell one person from another; a city or a country do not.
QStringList identityKeys(const AddressRecord& r) {
    QStringList keys;
    // The separator keeps "Ann" + "Alee" apart from "AnnA" + "lee", and the prefixes keep texts of
    // different kinds from matching each other.
    if (!r.vn.isEmpty() || !r.nn.isEmpty())
        keys << QStringLiteral("name:") + r.vn + u'\x1f' + r.nn;
    for (const QString& tel : r.tel.split(u';', Qt::SkipEmptyParts))
        keys << QStringLiteral("tel:") + tel.trimmed();
    for (const QString& email : r.email.split(u';', Qt::SkipEmptyParts))
        keys << QStringLiteral("email:") + email.trimmed().toLower();
    if (!r.geb.isEmpty())
        keys << QStringLiteral("geb:") + r.geb;
    return keys;
}

int sharedFields(const AddressRecord& a, const AddressRecord& b) {
    int shared = 0;
    for (auto field : AddressRecord::fields) {
        // Empty fields do not count, or two sparse records would look alike through what both
        // lack.
        if (!(a.*field).isEmpty() && a.*field == b.*field)
            ++shared;
    }
    return shared;
}

} // namespace

EntryMatch matchEntries(const AddressTable& table, const SyncState& state) {
    EntryMatch match;
    match.cardOfEntry = QList<int>(table.count, -1);
    match.entryOfCard = QList<int>(state.cards.size(), 0);

    // Unchanged: the same content. Equal entries take equal cards in their order.
    QMultiHash<size_t, int> byContent;
    // Inserted from the last card to the first, because QMultiHash returns the latest inserted
    // value first: equal cards are then met in rising order.
    for (int card = int(state.cards.size()) - 1; card >= 0; --card)
        byContent.insert(recordHash(state.cards[card].content), card);
    for (int entry = 1; entry <= table.count; ++entry) {
        const size_t hash = recordHash(table[entry]);
        for (auto it = byContent.find(hash); it != byContent.end() && it.key() == hash; ++it) {
            const int card = it.value();
            // The hash only narrows the search; different records can share one, so the contents
            // are compared before pairing.
            if (match.entryOfCard[card] == 0 && state.cards[card].content == table[entry]) {
                match.entryOfCard[card] = entry;
                match.cardOfEntry[entry - 1] = card;
                break;
            }
        }
    }

    // Edited: what is left, paired through the texts that identify a person.
    QMultiHash<QString, int> byKey;
    for (int card = 0; card < state.cards.size(); ++card) {
        if (match.entryOfCard[card] != 0)
            continue;
        for (const QString& key : identityKeys(state.cards[card].content))
            byKey.insert(key, card);
    }
    if (byKey.isEmpty())
        return match;
    for (int entry = 1; entry <= table.count; ++entry) {
        if (match.cardOfEntry[entry - 1] >= 0)
            continue;
        const AddressRecord record = table[entry].toRecord();
        int best = -1;
        int bestShared = -1;
        for (const QString& key : identityKeys(record)) {
            for (auto it = byKey.find(key); it != byKey.end() && it.key() == key; ++it) {
                const int card = it.value();
                // The card may have been taken by an earlier entry in this pass; byKey is not
                // updated when that happens.
                if (match.entryOfCard[card] != 0)
                    continue;
                const int shared = sharedFields(record, state.cards[card].content);
                // On a tie the lower card wins, whatever order the keys are met in: if cards 4 and
                // 1 both share two fields, card 1 is taken. Starting at -1 lets even a card with
                // no equal field win, as when only one of several phones matches.
                if (shared > bestShared || (shared == bestShared && card < best)) {
                    best = card;
                    bestShared = shared;
                }
            }
        }
        if (best >= 0) {
            match.entryOfCard[best] = entry;
            match.cardOfEntry[entry - 1] = best;
        }
    }
    return match;
}
