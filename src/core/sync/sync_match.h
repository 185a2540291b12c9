#pragma once

#include <QList>

class AddressTable;
struct SyncState;

// How the entries of the book stand to the cards of the last sync. An entry is its card's
// when its content is the content the card had then; failing that, an entry that shares
// its name, a phone, an e-mail address or its birthday with a card left over is that card
// edited (the one sharing most fields). What is left is new here, or was removed here.
struct EntryMatch {
    QList<int> cardOfEntry; // for entry n at [n - 1]: index into state.cards, or -1
    QList<int> entryOfCard; // for each card of the state: its entry (from 1), or 0
};

EntryMatch matchEntries(const AddressTable& table, const SyncState& state);
