/*
 * Runs the two halves of a sync against the server. The first finds the address book, compares the
 * server's cards with those the state remembers, fetches the content the plan needs and puts plan
 * and report together; a failing server step ends it with the error in the returned preparation.
 * The second hands that plan to applySync() and decides whether the state may keep the new change
 * token. Both halves need the same state, since the plan points into state.cards by index.
 */
#include "core/sync/sync_run.h"

#include <QCoreApplication>

#include "core/dav/sync_progress.h"
#include "core/sync/sync_state.h"

namespace {

// The server tells progress how far it came for the length of one step, never after it.
class ProgressFor {
public:
    ProgressFor(AddressBookServer& server, SyncProgress* progress) : m_server(server) {
        m_server.setProgress(progress);
    }
    ~ProgressFor() { m_server.setProgress(nullptr); }
    // A copy's destructor would take the progress from the server while the first object still
    // needs it.
    ProgressFor(const ProgressFor&) = delete;
    ProgressFor& operator=(const ProgressFor&) = delete;

private:
    AddressBookServer& m_server;
};

} // namespace

SyncPreparation prepareSync(AddressBookServer& server, const AddressTable& table, SyncState& state,
                            const QString& pictureFolder, SyncProgress* progress) {
    using Status = AddressBookServer::Reply::Status;
    // It has to be a named object: a temporary would be destroyed at the end of this statement.
    // The early returns below end the server's use of progress too.
    const ProgressFor told(server, progress);
    if (progress)
        progress->show(QCoreApplication::translate("SyncRun", "Finding the address book"), 0, 0);
    SyncPreparation prepared;
    QUrl collection(state.collection);
    // A failure returns before the state is touched below, so a server that does not answer costs
    // the state none of its cards.
    if (const auto found = server.findAddressBook(collection); found.status != Status::Done) {
        prepared.error = found.error;
        prepared.failure = found.failure;
        prepared.books = found.books;
        prepared.certificate = found.certificate;
        return prepared;
    }
    prepared.book = collection;
    // Compared and stored in the same encoded form: a path with a space is kept with %20 and
    // matches itself at the next sync.
    const QString book = collection.toString(QUrl::FullyEncoded);
    if (state.collection != book) // a state for another address book says nothing here
        state = SyncState{book, {}, {}};
    QHash<QString, QString> known;
    for (const SyncedCard& card : state.cards)
        known.insert(card.href, card.etag);
    ServerSide side;
    if (const auto listed =
            server.listCards(collection, state.syncToken, known, side, prepared.newToken);
        listed.status != Status::Done) {
        prepared.error = listed.error;
        return prepared;
    }
    // Must follow the listing, because cardsToFetch() picks from what it put into side. The
    // content lands in the same side, which planSync() then reads.
    if (const auto fetched = server.fetchCards(collection, cardsToFetch(state, side), side);
        fetched.status != Status::Done) {
        prepared.error = fetched.error;
        return prepared;
    }
    prepared.plan =
        planSync(table, state, side, collection.path(QUrl::FullyEncoded), pictureFolder);
    prepared.massRemoval = massRemovalWarning(prepared.plan, table, side);
    if (!server.signInAsked())
        prepared.notice = QCoreApplication::translate(
            "SyncRun", "The server asked for no password: anyone who reaches it can read and "
                       "change this address book.");
    prepared.report = QCoreApplication::translate("SyncRun", "Address book: %1")
                          .arg(collection.toDisplayString()) +
                      QStringLiteral("\n") + syncReport(prepared.plan, table, state);
    // Each text is put in front of the last, so the report opens with the mass removal warning,
    // then the notice, then the address book and the plan.
    if (!prepared.notice.isEmpty())
        prepared.report = prepared.notice + QStringLiteral("\n\n") + prepared.report;
    if (!prepared.massRemoval.isEmpty())
        prepared.report = prepared.massRemoval + QStringLiteral("\n\n") + prepared.report;
    // Agreements and forgotten cards change only the state, yet they count: a plan with a single
    // agreement still asks.
    prepared.asksConsent = !prepared.plan.changesNothing() || !prepared.plan.agreements.isEmpty() ||
                           !prepared.plan.cardsForgotten.isEmpty();
    return prepared;
}

SyncOutcome carryOutSync(AddressBookServer& server, AddressTable& table, SyncState& state,
                         const SyncPreparation& prepared, const PictureReader& readPicture,
                         SyncProgress* progress) {
    const ProgressFor told(server, progress);
    SyncOutcome outcome = applySync(table, state, prepared.plan, server, readPicture, progress);
    // The change list is followed from here only when everything it named was taken in;
    // otherwise the next sync lists every card again.
    const bool whole = !prepared.heldBack && outcome.stoppedBy.isEmpty() &&
                       outcome.skipped.isEmpty() && prepared.plan.notAddedFull == 0 &&
                       prepared.plan.refused.isEmpty();
    // With one card left out for want of room, notAddedFull is 1 and the token is emptied; keeping
    // the new token would pass over that card until it changed again.
    state.syncToken = whole ? prepared.newToken : QString();
    return outcome;
}
