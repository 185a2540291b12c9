#pragma once

#include "core/data/address_record.h"

#include <QList>

class AddressTable;
struct SyncState;

// How the entries of the book stand to the cards of the last sync. An entry is its card's
// by its identity, which the state keeps for each card. Cards whose entry is not known
// that way (a state or identities lost, a state of an older version) are paired with the
// entries left over: first one with the very content the card had at the last sync, then
// the same person as a person would tell (samePerson), the one sharing most fields. What
// is left is new here, or was removed here.
struct EntryMatch {
    QList<int> cardOfEntry; // for entry n at [n - 1]: index into state.cards, or -1
    QList<int> entryOfCard; // for each card of the state: its entry (from 1), or 0
    QList<int> byPerson;    // cards paired by samePerson alone, for the report
};

EntryMatch matchEntries(const AddressTable& table, const SyncState& state);

// Pairs records of two lists that are the same person (samePerson), each at most once, the
// one sharing most fields first: for each of left its partner's index in right, or -1.
QList<int> pairPeople(const QList<AddressRecord>& left, const QList<AddressRecord>& right);
