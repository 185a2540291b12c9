#pragma once

#include "core/data/address_record.h"
#include "core/dav/address_book_server.h"
#include "core/sync/sync_merge.h"
#include "core/vcard/vcard_import.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

class AddressTable;
struct SyncState;

// What a sync will do, worked out before anything changes, for the person to confirm.
struct SyncPlan {
    // A card the server gets: a changed entry's card (etag set: replaced if the server
    // still has that version), or a new card (etag empty: made only if href is free).
    struct Upload {
        int card = -1; // index into state.cards; -1: a card new to the state
        int entry = 0; // the entry it is made of (from 1)
        QString uid;
        QString href;
        QString etag; // If-Match; empty for a new card
        // What goes up when it is not the entry as it stands: both sides' changes merged.
        std::optional<AddressRecord> content = std::nullopt;
        // The server's card as an entry, when it is not the state's copy of the entry (the
        // server changed it since the last sync): its properties stay for every part the
        // card and the upload hold alike.
        std::optional<AddressRecord> serverHas = std::nullopt;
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
        // Half of a merge whose other half is the upload of the same entry: taken only when
        // that upload went through, and the state learns the card from the upload.
        bool afterUpload = false;
    };
    // Both sides agree already; only the state learns it.
    struct Agreement {
        int entry = 0;
        int card = -1; // -1: a card new to the state
        QString uid;
        QString href;
        QString etag;
    };
    // Parts changed differently on both sides. Until the person chooses, both versions
    // are kept: the entry goes to the server as a new card (at keptHref), the card comes
    // here as a new entry.
    struct Conflict {
        QString name;
        QString resolution;
        int entry = 0; // its entry
        int card = -1; // index into state.cards; -1: a card new to the state
        QList<PartConflict> parts;
        // What a choice of parts is made of.
        std::optional<AddressRecord> base; // none when no earlier sync paired them
        AddressRecord ours;
        ImportedEntry theirs;
        QString uid, href, etag; // the server's card
        QString keptHref;        // this book's version as a new card, while both are kept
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
    // Cards of the state whose entry was found by content, not by identity: the state
    // learns the identity (card index, identity).
    QList<QPair<int, quint64>> bindings;
    QStringList pairedByPerson;  // entries paired with a card as the same person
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
// and every conflict (both its halves), so that nothing goes away unasked. The rest stays
// in the plan (what meets the person's typing is found when the sync is taken over, see
// sync_takeover.h). Returns how many removals and conflicts wait for the person.
int holdBackForPerson(SyncPlan& plan);

// Settles conflict i with the person's choice of side for each of its parts (true: the
// server's), instead of keeping both versions.
void resolveConflict(SyncPlan& plan, int conflict, const QList<bool>& takeTheirs);

// Instead of removing the entries whose cards the server lost, puts them on it again.
void putBackInstead(SyncPlan& plan, const SyncState& state);

// The report for the person, in plain lines.
QString syncReport(const SyncPlan& plan, const AddressTable& table, const SyncState& state);
