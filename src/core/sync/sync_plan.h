#pragma once

#include "core/data/address_record.h"
#include "core/dav/address_book_server.h"
#include "core/vcard/vcard_import.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

class AddressTable;
struct SyncState;

// What a sync will do, worked out before anything changes, for the person to confirm.
struct SyncPlan {
    // A card the server gets: a changed entry's card (card >= 0, replaced if the server
    // still has etag), or a new card (card < 0, made only if href is free).
    struct Upload {
        int card = -1; // index into state.cards
        int entry = 0; // the entry it is made of (from 1)
        QString uid;
        QString href;
        QString etag; // If-Match; empty for a new card
    };
    // A card removed on the server because its entry was removed here.
    struct Removal {
        int card = -1;
    };
    // An entry the book gets or changes from a server card.
    struct Download {
        int entry = 0; // the entry changed; 0: a new entry
        int card = -1; // index into state.cards, -1 for a card new to this book
        QString uid;
        QString href;
        QString etag;
        ImportedEntry mapped;
    };
    // Both sides agree already; only the state learns it.
    struct Agreement {
        int entry = 0;
        int card = -1; // -1: a card new to the state
        QString uid;
        QString href;
        QString etag;
    };
    struct Conflict {
        QString name;
        QString resolution;
        int entry = 0; // its entry, which goes to the server as a new card
        int card = -1; // its card, which comes here as a new entry
    };

    QList<Upload> uploads;
    QList<Removal> removals;
    QList<Download> downloads;
    // An entry removed because the server removed its card and it is unchanged here.
    struct LocalRemoval {
        int entry = 0;
        int card = -1;
    };

    QList<LocalRemoval> entriesToRemove;
    // Entries of this book whose cards the server no longer has: those above, and those
    // edited here meanwhile, which go up again whatever the person decides.
    int cardsGone = 0;
    QList<int> cardsForgotten; // removed on both sides: the state lets go of them
    QList<Agreement> agreements;
    QList<Conflict> conflicts;
    QMap<QString, int> unplaced; // what server cards hold that an entry has no place for
    QStringList refused;         // server cards no entry can be made of, with the reason
    QStringList notHeldExactly;  // entries whose server texts the book holds changed or cut
    int notAddedFull = 0;        // server cards for which the book had no room
    int unchanged = 0;

    bool changesNothing() const;
};

// collection: the address book's path on the server, where new cards go.
// pictureFolder: where pictures carried by server cards will be saved.
SyncPlan planSync(const AddressTable& table, const SyncState& state, const ServerSide& server,
                  const QString& collection, const QString& pictureFolder);

// How many entries a sync can add to the book when it takes out `removed` of them. A book
// holding only its one empty entry gives that entry to the first card.
int roomForNewEntries(const AddressTable& table, int removed);

// The hrefs whose content planSync needs: cards new or changed on the server.
QStringList cardsToFetch(const SyncState& state, const ServerSide& server);

// Why the plan must not be carried out on a plain yes: it would take every entry of the
// book away, or more than half of a book of more than ten, because their cards are gone
// from the server (emptied by another client, reset or remade). Empty when it would not.
QString massRemovalWarning(const SyncPlan& plan, const AddressTable& table,
                           const ServerSide& server);

// What a sync that runs by itself leaves for the person: every removal, on either side,
// and every conflict (both its halves), so that nothing goes away unasked; and changes to
// the entries in `inEdit`, open in the editor with edits not stored yet, which are left
// alone until stored (their conflict rules apply then). The rest stays in the plan.
// Returns how many removals and conflicts wait for the person.
int holdBackForPerson(SyncPlan& plan, const QList<int>& inEdit);

// Instead of removing the entries whose cards the server lost, puts them on it again.
void putBackInstead(SyncPlan& plan, const SyncState& state);

// The report for the person, in plain lines.
QString syncReport(const SyncPlan& plan, const AddressTable& table, const SyncState& state);
