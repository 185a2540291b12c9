#pragma once

#include "core/sync/sync_apply.h"
#include "core/sync/sync_plan.h"

class AddressTable;
class SyncProgress;
struct SyncState;

// What a sync will do, found out with nothing changed yet.
struct SyncPreparation {
    QString error;                                // what stopped the sync before anything changed
    DavFailure failure = DavFailure::None;        // its kind
    QList<FoundBook> books;                       // SeveralBooks: the ones to choose among
    QUrl book;                                    // the address book synced
    std::optional<ServerCertificate> certificate; // Untrusted: the one the server showed
    QString notice; // what the person should know of the server, at the report's top
    SyncPlan plan;
    QString report;           // what the plan will do, for the person to confirm
    QString newToken;         // where the server's change list stands now
    bool asksConsent = false; // false: nothing to change, so nothing to ask
    // Set when the plan would take most of the book away (massRemovalWarning): a plain yes
    // does not carry it out; the person chooses to put the entries back or remove them.
    QString massRemoval;
    // Part of the plan was held back for the person (holdBackForPerson): the server's
    // change list is then listed whole again next time, so that nothing held is missed.
    bool heldBack = false;
};

// The first half of a sync: find the address book, list what changed since the state's
// last sync, fetch the cards needed, plan and write the report. Nothing changes on the
// server or in the book; the state in memory starts afresh when it was for another
// address book. progress, when given, is told how far it has come, and its stop ends it.
SyncPreparation prepareSync(AddressBookServer& server, const AddressTable& table, SyncState& state,
                            const QString& pictureFolder, SyncProgress* progress = nullptr);

// The second half, once the person agreed (or nothing was to be asked): the plan carried
// out (see applySync), and the change list followed from here only when everything it
// named was taken in. The caller writes the book and then the state, in that order.
SyncOutcome carryOutSync(AddressBookServer& server, AddressTable& table, SyncState& state,
                         const SyncPreparation& prepared, const PictureReader& readPicture,
                         SyncProgress* progress = nullptr);
