#include "core/sync/sync_run.h"

#include "core/sync/carddav_client.h"
#include "core/sync/sync_progress.h"
#include "core/sync/sync_state.h"

SyncRun runSync(CardDavClient& client, AddressTable& table, SyncState& state,
                const QString& pictureFolder, const std::function<bool(const QString&)>& confirm,
                const PictureReader& readPicture, SyncProgress* progress) {
    using Status = CardStore::Reply::Status;
    client.setProgress(progress);
    if (progress)
        progress->show(QStringLiteral("Finding the address book"), 0, 0);
    SyncRun run;
    QUrl collection;
    if (const CardStore::Reply found = client.findAddressBook(collection);
        found.status != Status::Done) {
        run.error = found.error;
        return run;
    }
    const QString book = collection.toString(QUrl::FullyEncoded);
    if (state.collection != book) // a state for another address book says nothing here
        state = SyncState{book, {}, {}};
    QHash<QString, QString> known;
    for (const SyncedCard& card : state.cards)
        known.insert(card.href, card.etag);
    ServerSide side;
    QString token;
    if (const auto listed = client.listCards(collection, state.syncToken, known, side, token);
        listed.status != Status::Done) {
        run.error = listed.error;
        return run;
    }
    if (const auto fetched = client.fetchCards(collection, cardsToFetch(state, side), side);
        fetched.status != Status::Done) {
        run.error = fetched.error;
        return run;
    }
    run.plan = planSync(table, state, side, collection.path(), pictureFolder);
    run.report = syncReport(run.plan, table, state);
    if (run.plan.changesNothing() && run.plan.agreements.isEmpty() &&
        run.plan.cardsForgotten.isEmpty()) {
        run.confirmed = true; // nothing to change: nothing to ask
    } else {
        run.confirmed = confirm(run.report);
        if (!run.confirmed)
            return run;
    }
    run.outcome = applySync(table, state, run.plan, client, readPicture, progress);
    // The change list is followed from here only when everything it named was taken in;
    // otherwise the next sync lists every card again.
    const bool whole = run.outcome.stoppedBy.isEmpty() && run.outcome.skipped.isEmpty() &&
                       run.plan.notAddedFull == 0 && run.plan.refused.isEmpty();
    state.syncToken = whole ? token : QString();
    return run;
}
