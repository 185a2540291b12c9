#pragma once

#include "core/dav/address_book_server.h"
#include "core/vcard/vcard_mapping.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

class AddressTable;
class SyncProgress;
struct SyncPlan;
struct SyncState;

struct SyncOutcome {
    int serverChanges = 0;
    bool bookChanged = false;
    QStringList skipped;          // changed on the server meanwhile: the next sync sees them
    QString stoppedBy;            // the failure that stopped the sync; empty when it ran through
    QStringList picturesNotSaved; // their entries came without the picture
};

// Carries out the plan: first the server's part, card by card, each one the state learns
// as soon as the server took it; then, only when the server's part ran through, the
// book's part. A failure stops the sync with the book as it was and a state that says
// what the server has now, so the next sync goes on from there. The caller writes the
// book and then the state. progress, when given, is told each card sent.
SyncOutcome applySync(AddressTable& table, SyncState& state, const SyncPlan& plan,
                      AddressBookServer& server, const PictureReader& readPicture,
                      SyncProgress* progress = nullptr);
