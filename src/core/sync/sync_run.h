#pragma once

#include "core/sync/sync_apply.h"
#include "core/sync/sync_plan.h"

#include <functional>

class AddressTable;
class CardDavClient;
class SyncProgress;
struct SyncState;

struct SyncRun {
    QString error; // what stopped the sync before anything changed
    SyncPlan plan;
    QString report; // what the plan will do, as the person was shown it
    bool confirmed = false;
    SyncOutcome outcome;
};

// One sync of the book with the server's address book: find it, list what changed since
// the state's last sync, fetch the cards needed, plan, show the report to confirm (no
// change before it says yes), carry out. The state then says what the server has; the
// caller writes the book and then the state, in that order. progress, when given, is told
// how far the run has come, and its stop ends the run.
SyncRun runSync(CardDavClient& client, AddressTable& table, SyncState& state,
                const QString& pictureFolder, const std::function<bool(const QString&)>& confirm,
                const PictureReader& readPicture, SyncProgress* progress = nullptr);
