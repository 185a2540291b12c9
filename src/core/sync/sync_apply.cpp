/*
 * Carries out a finished SyncPlan in two stages that share the state, the outcome and two waiting
 * lists. The server stage uploads and removes cards; a failed reply ends it, and the book stage is
 * then left out. The book stage records agreements, stores downloads and removes entries. Neither
 * stage takes cards out of the state or appends new ones: they note them in m_forget and m_added,
 * which run works off at the end whether or not the sync stopped.
 */
#include "core/sync/sync_apply.h"

#include <QCoreApplication>
#include <QSet>

#include "core/data/address_table.h"
#include "core/data/entry_identities.h"
#include "core/dav/sync_progress.h"
#include "core/sync/sync_cards.h"
#include "core/sync/sync_plan.h"
#include "core/sync/sync_state.h"

#include <algorithm>

namespace {

using Status = AddressBookServer::Reply::Status;

// One object serves one run: the lists and counts it gathers are never emptied.
class Applier {
public:
    Applier(AddressTable& table, SyncState& state, const SyncPlan& plan, AddressBookServer& store,
            const PictureReader& readPicture, SyncProgress* progress)
        : m_table(table), m_state(state), m_plan(plan), m_store(store), m_readPicture(readPicture),
          m_progress(progress) {}

    SyncOutcome run() {
        // Set before the first request, so the bindings stay in the state even when the server
        // stage stops the sync.
        for (const auto& [card, identity] : m_plan.bindings)
            m_state.cards[card].entry = identity;
        if (serverPart())
            bookPart();
        // Cards let go of are taken out last, so the plan's indices held until here.
        std::sort(m_forget.begin(), m_forget.end(), std::greater<>());
        // Each removal shifts the cards behind it: for 1 and 4, taking out 1 first would turn the
        // old 4 into 3. An index may be in m_forget only once, or the second removeAt would hit
        // another card.
        for (int card : m_forget)
            m_state.cards.removeAt(card);
        m_state.cards.append(m_added);
        return m_outcome;
    }

private:
    bool serverPart() {
        for (const SyncPlan::Upload& upload : m_plan.uploads) {
            tell();
            if (!putCard(upload))
                return false;
        }
        for (const SyncPlan::Removal& removal : m_plan.removals) {
            tell();
            const SyncedCard& card = m_state.cards[removal.card];
            const AddressBookServer::Reply reply = m_store.remove(card.href, card.etag);
            if (!settle(reply, card.content))
                return false;
            // A card changed meanwhile passes settle too, but it must stay in the state, so only
            // Done lets go of it.
            if (reply.status == Status::Done) {
                m_forget << removal.card;
                ++m_outcome.serverChanges;
            }
        }
        return true;
    }

    // m_sent is passed on before it is raised, so two uploads and one removal show 0, 1 and 2 of
    // 3.
    void tell() {
        if (m_progress)
            m_progress->show(
                QCoreApplication::translate("SyncRun", "Sending changes to the server"), m_sent++,
                int(m_plan.uploads.size() + m_plan.removals.size()));
    }

    // False when the sync must stop.
    bool putCard(const SyncPlan::Upload& upload) {
        // When content is set it goes up in place of the entry's own text, which the table keeps
        // until bookPart.
        const AddressRecord record =
            upload.content ? *upload.content : m_table[upload.entry].toRecord();
        QByteArray base;
        if (!upload.etag.isEmpty()) { // the server's card is the base of the new one
            const AddressBookServer::Reply got = m_store.get(upload.href, base);
            if (!settle(got, record))
                return false;
            if (got.status != Status::Done)
                return true;
        }
        // cardForUpload compares the record with this and keeps the server's properties where
        // their fields agree. With neither serverHas nor a card in the state, the blank record
        // makes every filled field count as changed.
        const AddressRecord lastSynced = upload.serverHas   ? *upload.serverHas
                                         : upload.card >= 0 ? m_state.cards[upload.card].content
                                                            : AddressRecord{};
        const QByteArray card = cardForUpload(record, upload.uid, base, lastSynced, m_readPicture);
        // The put names the plan's etag, not the version just fetched, so a card that changed
        // since the plan is refused instead of overwritten.
        const AddressBookServer::Reply reply = m_store.put(upload.href, card, upload.etag);
        if (!settle(reply, record))
            return false;
        if (reply.status != Status::Done)
            return true;
        ++m_outcome.serverChanges;
        m_taken << upload.entry;
        const SyncedCard synced{upload.uid, upload.href, reply.etag, record,
                                m_table[upload.entry].identity()};
        if (upload.card >= 0)
            m_state.cards[upload.card] = synced;
        else
            m_added << synced;
        return true;
    }

    // False when the reply stops the sync; a card changed meanwhile is left for the next.
    bool settle(const AddressBookServer::Reply& reply, const AddressRecord& about) {
        if (reply.status == Status::Changed)
            m_outcome.skipped << about.reportName();
        if (reply.status == Status::Failed) {
            m_outcome.stoppedBy = reply.error;
            return false;
        }
        // True stands for Changed as well as Done, so callers test for Done before they touch the
        // state.
        return true;
    }

    // The order matters because the plan's entry numbers hold only until the first removal.
    // Agreements and downloads for existing entries therefore come first, then the removals, and
    // new entries last, when the removals have made room.
    void bookPart() {
        for (const SyncPlan::Agreement& agreement : m_plan.agreements) {
            const SyncedCard synced{agreement.uid, agreement.href, agreement.etag,
                                    m_table[agreement.entry].toRecord(),
                                    m_table[agreement.entry].identity()};
            if (agreement.card >= 0)
                m_state.cards[agreement.card] = synced;
            else
                m_added << synced;
        }
        for (int card : m_plan.cardsForgotten)
            m_forget << card;
        for (const SyncPlan::Download& download : m_plan.downloads) {
            // A merge's entry changes only when its card took the merge.
            if (download.entry > 0 && (!download.afterUpload || m_taken.contains(download.entry)))
                take(download, download.entry);
        }
        QList<SyncPlan::LocalRemoval> removals = m_plan.entriesToRemove;
        // The highest entry goes first, so the numbers still to come stay right: with 3 and 7,
        // removing 7 leaves 3 where it was.
        std::sort(removals.begin(), removals.end(),
                  [](const auto& a, const auto& b) { return a.entry > b.entry; });
        for (const SyncPlan::LocalRemoval& removal : removals) {
            removeEntryAt(removal.entry);
            m_forget << removal.card;
        }
        for (const SyncPlan::Download& download : m_plan.downloads) {
            if (download.entry != 0)
                continue;
            // Without this, a book emptied by the removals would keep a blank entry in front of
            // the new ones. The new identity keeps the entry from being taken for the one that
            // stood there before.
            if (m_table.count == 1 && m_table[1] == AddressRecord{}) {
                m_table[1].setIdentity(newIdentity());
                take(download, 1); // the emptied last entry is the place for the first
            } else if (m_table.count < AddressTable::capacity) {
                ++m_table.count;
                // The slot is blanked and given its identity before take, which reads the identity
                // back for the state. Once the count reaches capacity, further new cards are left
                // out and take writes no state for them.
                m_table[m_table.count] = PackedRecord{};
                m_table[m_table.count].setIdentity(newIdentity());
                take(download, m_table.count);
            }
        }
    }

    // The entry taken out (AddressTable::removeEntry), the place in the book kept in range.
    void removeEntryAt(int entry) {
        m_table.removeEntry(entry);
        // std::clamp needs a count of at least 1 here.
        m_table.current = std::clamp(m_table.current, 1, m_table.count);
        m_table.dataChanged = true;
        m_outcome.bookChanged = true;
    }

    void take(const SyncPlan::Download& download, int entry) {
        AddressRecord record = download.mapped.record;
        if (download.mapped.picture) {
            const QString error = keepPicture(record.bild, download.mapped.picture->bytes);
            if (!error.isEmpty()) {
                m_outcome.picturesNotSaved << QStringLiteral("%1 (%2)").arg(record.bild, error);
                // The entry must not name a picture that was not saved; a state card written below
                // gets the same cleared field.
                record.bild.clear();
            }
        }
        m_table[entry].store(record);
        m_table.dataChanged = true;
        m_outcome.bookChanged = true;
        // Going on would replace the etag the put returned with the plan's earlier one.
        if (download.afterUpload)
            return; // the state has the card from the upload
        const SyncedCard synced{download.uid, download.href, download.etag, record,
                                m_table[entry].identity()};
        if (download.card >= 0)
            m_state.cards[download.card] = synced;
        else
            m_added << synced;
    }

    AddressTable& m_table;
    SyncState& m_state;
    const SyncPlan& m_plan;
    AddressBookServer& m_store;
    const PictureReader& m_readPicture;
    SyncProgress* m_progress;
    int m_sent = 0;
    SyncOutcome m_outcome;
    QList<SyncedCard> m_added;
    // Indices as the plan counted them, valid until run starts removing.
    QList<int> m_forget;
    QSet<int> m_taken; // entries whose cards the server took
};

} // namespace

SyncOutcome applySync(AddressTable& table, SyncState& state, const SyncPlan& plan,
                      AddressBookServer& store, const PictureReader& readPicture,
                      SyncProgress* progress) {
    return Applier(table, state, plan, store, readPicture, progress).run();
}
