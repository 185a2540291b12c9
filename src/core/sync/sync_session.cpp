/*
 * Holds one sync together from reading the state file to writing it back. The person's choices
 * edit the prepared plan in place, and carrying out works from the plan as edited, but not while a
 * mass removal warning stands. Recording does nothing unless the plan was carried out, and works
 * once. File errors are kept apart from server errors, which stay in the preparation.
 */
#include "core/sync/sync_session.h"

#include <QCoreApplication>

#include <algorithm>

#include "core/data/address_table.h"
#include "core/data/entry_identities.h"
#include "core/data/picture_file.h"
#include "core/sync/sync_backup.h"
#include "core/vcard/vcard_export.h"

// Only works out the state's path; nothing is read until prepare(). The server is held by
// reference and must outlive the session.
SyncSession::SyncSession(const SyncBook& book, AddressBookServer& server)
    : m_book(book), m_server(server), m_statePath(syncStatePath(book.dataPath)) {}

bool SyncSession::prepare(SyncProgress* progress) {
    // On a damaged state the server is not asked and serverError() stays empty, so a caller has to
    // look at fileError() as well.
    if (const QString error = readSyncState(m_statePath, m_state); !error.isEmpty()) {
        m_fileError = QCoreApplication::translate(
                          "SyncSession", "The sync state %1 is damaged (%2). Remove it to sync "
                                         "afresh: entries are then matched by their content.")
                          .arg(m_statePath, error);
        return false;
    }
    // Must come before planning, as the state's cards name their entries by identity.
    giveIdentities(m_book.table); // entries made since the book was read
    m_prepared = prepareSync(m_server, m_book.table, m_state, m_book.pictureFolder, progress);
    return m_prepared.error.isEmpty();
}

// Clearing the warning is what lets carryOut() go on. The leading :: reaches the free function,
// which this member's name would otherwise hide.
void SyncSession::putBackInstead() {
    ::putBackInstead(m_prepared.plan, m_state);
    m_prepared.massRemoval.clear();
    m_prepared.report = syncReport(m_prepared.plan, m_book.table, m_state);
}

void SyncSession::resolveConflict(int conflict, const QList<bool>& takeTheirs) {
    ::resolveConflict(m_prepared.plan, conflict, takeTheirs);
    m_prepared.report = syncReport(m_prepared.plan, m_book.table, m_state);
}

// The plan keeps its removals; only the warning that blocks carryOut() goes.
void SyncSession::removeAnyway() {
    m_prepared.massRemoval.clear();
    m_prepared.report = syncReport(m_prepared.plan, m_book.table, m_state);
}

int SyncSession::holdBackForPerson() {
    SyncPlan& plan = m_prepared.plan;
    // Counted before and after to see whether anything left the plan: 3 uploads, 2 downloads and 1
    // removal make 6, and 5 once the removal is held. heldBack then makes carryOutSync() drop the
    // token.
    const auto size = [&plan] {
        return plan.uploads.size() + plan.downloads.size() + plan.removals.size() +
               plan.entriesToRemove.size();
    };
    const auto planned = size();
    const int waiting = ::holdBackForPerson(plan);
    m_prepared.heldBack = size() != planned;
    m_prepared.massRemoval.clear(); // nothing is removed now
    return waiting;
}

void SyncSession::carryOut(SyncProgress* progress) {
    Q_ASSERT(m_prepared.error.isEmpty() && m_fileError.isEmpty());
    // Returns before m_carriedOut is set, so record() writes nothing; the same holds when the copy
    // below fails.
    if (!m_prepared.massRemoval.isEmpty()) { // never on a plain yes
        m_outcome.stoppedBy = m_prepared.massRemoval;
        return;
    }
    const SyncPlan& plan = m_prepared.plan;
    // Downloads and removed entries alter the book, so a copy is kept first. A plan of uploads
    // alone goes ahead without one.
    if (!plan.downloads.isEmpty() || !plan.entriesToRemove.isEmpty()) {
        if (const QString error =
                keepBookBeforeSync(m_book.table, m_book.dataPath, QDateTime::currentDateTime());
            !error.isEmpty()) {
            m_fileError =
                QCoreApplication::translate("SyncSession",
                                            "No copy of the address book could be kept to undo the "
                                            "sync with (%1), so nothing was changed.")
                    .arg(error);
            return;
        }
    }
    // Set before the run, so that a sync stopped halfway is still recorded with what the server
    // took. The state is copied now because the run changes m_state.
    m_carriedOut = true;
    m_stateBefore = m_state;
    m_outcome =
        carryOutSync(m_server, m_book.table, m_state, m_prepared, readPictureFile, progress);
}

void SyncSession::keepCardsAsBefore(const QList<quint64>& entries) {
    // Without this, an empty list would still clear the token and make the next sync list every
    // card.
    if (entries.isEmpty())
        return;
    for (const quint64 entry : entries) {
        const auto now = std::find_if(m_state.cards.begin(), m_state.cards.end(),
                                      [&](const SyncedCard& card) { return card.entry == entry; });
        if (now == m_state.cards.end())
            continue;
        // Looked up by href, since the earlier state may not have known the card under this
        // identity.
        const auto was =
            std::find_if(m_stateBefore.cards.cbegin(), m_stateBefore.cards.cend(),
                         [&](const SyncedCard& card) { return card.href == now->href; });
        // A card first learned in this sync is forgotten, so the next one meets it as new. A known
        // card gets its old etag back: with "1" before and "2" now, it returns to "1" and counts
        // as changed next time.
        if (was == m_stateBefore.cards.cend()) {
            m_state.cards.erase(now);
        } else {
            *now = *was;
            // The old record may name another identity or none; the current one is kept so the
            // card stays with its entry.
            now->entry = entry;
        }
    }
    m_state.syncToken.clear(); // their cards changed before the token: listed whole again
}

void SyncSession::record(const std::function<QString()>& writeBook) {
    if (!m_carriedOut || m_recorded)
        return;
    // Set before any writing, so a second call does nothing even when the first one failed.
    m_recorded = true;
    if (m_book.programEnded) {
        // The program ended meanwhile (the session closed): nothing is written after the
        // end. What the server took is matched again by content at the next sync.
        m_fileError = QCoreApplication::translate(
            "SyncSession", "The program ended during the sync; the next sync goes on "
                           "from what the server has.");
        return;
    }
    // The state names entries by identities, which must be in the file beside the book.
    if (!m_book.table.identitiesStored)
        m_book.table.dataChanged = true;
    if (m_outcome.bookChanged || !m_book.table.identitiesStored) {
        if (const QString error = writeBook(); !error.isEmpty()) {
            m_fileError = error;
            return;
        }
    }
    if (const QString error = writeSyncState(m_statePath, m_state, m_book.dataPath);
        !error.isEmpty())
        m_fileError = QCoreApplication::translate("SyncSession",
                                                  "The sync state %1 could not be written (%2).")
                          .arg(m_statePath, error);
}
