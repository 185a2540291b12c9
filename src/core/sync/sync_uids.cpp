/*
 * Gives each entry the UID its card goes by: UIDs made from content are the base, and an entry
 * matched to a synced card takes that card's instead.
 */
#include "core/sync/sync_uids.h"

#include "core/data/address_table.h"
#include "core/sync/sync_match.h"
#include "core/sync/sync_state.h"
#include "core/vcard/vcard_uid.h"

QStringList exportUids(const AddressTable& table, const QString& dataPath) {
    QStringList uids = contentUids(table);
    SyncState state;
    if (!readSyncState(syncStatePath(dataPath), state).isEmpty() || state.cards.isEmpty())
        return uids; // never synced, or a damaged state: the content's UIDs
    const EntryMatch match = matchEntries(table, state);
    for (int entry = 1; entry <= table.count; ++entry) {
        // Negative when no synced card matches; the content's UID then stays.
        const int card = match.cardOfEntry[entry - 1];
        if (card >= 0 && !state.cards[card].uid.isEmpty())
            uids[entry - 1] = state.cards[card].uid;
    }
    return uids;
}
