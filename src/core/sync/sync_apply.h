#pragma once

#include "core/vcard/vcard_mapping.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

class AddressTable;
class SyncProgress;
struct SyncPlan;
struct SyncState;

// What a sync asks of the server while it carries out a plan.
class CardStore {
public:
    struct Reply {
        enum class Status { Done, Changed, Failed };
        Status status = Status::Failed; // Changed: the card is not the version asked for
        QString etag;                   // the card's version after a put
        QString error;                  // why it failed, for the person
    };

    virtual ~CardStore() = default;
    // etag: replace only that version; empty: make the card only if href is free.
    virtual Reply put(const QString& href, const QByteArray& card, const QString& etag) = 0;
    virtual Reply remove(const QString& href, const QString& etag) = 0;
    virtual Reply get(const QString& href, QByteArray& card) = 0;
};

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
SyncOutcome applySync(AddressTable& table, SyncState& state, const SyncPlan& plan, CardStore& store,
                      const PictureReader& readPicture, SyncProgress* progress = nullptr);
