/*
 * Compares the table, the cards of the last sync and the server's etags and contents, and writes
 * down what a sync has to do without changing any of them. Known cards are decided first, then
 * server cards and entries that are new. Contents named by cardsToFetch() have to be in ServerSide
 * before planSync(), which reads them. The other functions work on the finished plan: they warn of
 * large losses, hold steps back, turn removals into uploads, or report. Entries count from 1 and
 * cards from 0, with 0 and -1 standing for none.
 */
#include "core/sync/sync_plan.h"

#include "core/data/address_table.h"
#include "core/data/data_file.h"
#include "core/data/record_hash.h"
#include "core/data/welcome_entry.h"
#include "core/sync/sync_match.h"
#include "core/sync/sync_state.h"
#include "core/vcard/vcard_reader.h"
#include "core/vcard/vcard_uid.h"

#include <QCoreApplication>
#include <QMultiHash>
#include <QSet>

#include <algorithm>

namespace {

// A server card as an entry; the reason it cannot be one in refusal.
std::optional<ImportedEntry> entryOfServerCard(const QByteArray& bytes,
                                               const QString& pictureFolder, QString& refusal) {
    const VCardReadResult read = readVCards(bytes);
    if (read.cards.isEmpty()) {
        refusal = read.refused.isEmpty() ? QCoreApplication::translate("SyncPlan", "it is no vCard")
                                         : read.refused.first().reason;
        return std::nullopt;
    }
    // The entry as the data file will hold it (texts cut to its length), so that it is the
    // same after a restart and a cut text never passes for an edit.
    ImportedEntry entry = entryFromCard(read.cards.first(), pictureFolder);
    // A shortened text counts as not held exactly too, so that countUnplaced() puts the entry on
    // the report.
    entry.unstorable = entry.unstorable || !entry.shortened.isEmpty();
    if (entry.empty) {
        refusal = QCoreApplication::translate("SyncPlan", "it holds nothing an entry can keep");
        return std::nullopt;
    }
    return entry;
}

QString uidOfServerCard(const QByteArray& bytes) {
    const VCardReadResult read = readVCards(bytes);
    if (read.cards.isEmpty())
        return {};
    const VCardProperty* uid = read.cards.first().first(QStringLiteral("UID"));
    return uid ? uid->value.trimmed() : QString();
}

// Good for one run(), which moves the plan out. The table, state and server side are held by
// reference and must stay unchanged meanwhile, since the plan consists of positions in them.
class Planner {
public:
    Planner(const AddressTable& table, const SyncState& state, const ServerSide& server,
            const QString& collection, const QString& pictureFolder)
        : m_table(table), m_state(state), m_server(server), m_collection(collection),
          m_pictures(pictureFolder), m_match(matchEntries(table, state)) {}

    SyncPlan run() {
        // Known cards come first so that all removals of entries are listed by the time new cards
        // ask for room.
        for (int card = 0; card < m_state.cards.size(); ++card)
            planKnownCard(card);
        planNewCards();
        return std::move(m_plan);
    }

private:
    void planKnownCard(int card) {
        const SyncedCard& known = m_state.cards[card];
        const int entry = m_match.entryOfCard[card];
        const bool onServer = m_server.etags.contains(known.href);
        const QString etag = m_server.etags.value(known.href);
        const bool serverChanged = onServer && etag != known.etag;
        const bool here = entry > 0;
        // The test for an entry has to come first, as 0 is no entry number to look up.
        const bool changedHere = here && m_table[entry] != known.content;

        if (!onServer) {
            // Counts each card gone from the server whose entry is still here, edited or not;
            // massRemovalWarning() relies on this number.
            m_plan.cardsGone += here ? 1 : 0;
            // Gone on both sides: nothing to send or remove, only the state has to drop the card.
            if (!here)
                m_plan.cardsForgotten << card;
            else if (changedHere) // removed there, changed here: kept, as a card again
                m_plan.uploads << SyncPlan::Upload{card, entry, known.uid, known.href, {}};
            else
                m_plan.entriesToRemove << SyncPlan::LocalRemoval{entry, card};
            return;
        }
        // With the server's card as it was, only this side can differ: a missing entry removes the
        // card, an edited one replaces it under the known etag, an equal one needs nothing.
        if (!serverChanged) {
            if (!here)
                m_plan.removals << SyncPlan::Removal{card};
            else if (changedHere)
                m_plan.uploads << SyncPlan::Upload{card, entry, known.uid, known.href, known.etag};
            else
                ++m_plan.unchanged;
            return;
        }
        // Changed on the server.
        QString refusal;
        std::optional<ImportedEntry> theirs = theirEntry(known.href, refusal);
        // The state keeps the old etag, so the card counts as changed on the next sync too and is
        // read again.
        if (!theirs) {
            m_plan.refused << QStringLiteral("%1: %2").arg(known.content.reportName(), refusal);
            return;
        }
        countUnplaced(*theirs);
        // Entry 0 asks for a new entry while the card index is kept, so the state's card is
        // updated in place and not added a second time.
        if (!here) { // removed here, changed there: kept with the change
            addDownload(
                SyncPlan::Download{0, card, known.uid, known.href, etag, std::move(*theirs)});
            return;
        }
        // Also the case where only something an entry does not hold was changed on the server: the
        // new etag is recorded and the entry left alone.
        if (theirs->record == m_table[entry]) { // both made the same change
            m_plan.agreements << SyncPlan::Agreement{entry, card, known.uid, known.href, etag};
            return;
        }
        // Added directly and not through addDownload(), as overwriting an entry needs no room.
        if (!changedHere) {
            m_plan.downloads << SyncPlan::Download{entry,      card, known.uid,
                                                   known.href, etag, std::move(*theirs)};
            return;
        }
        // Changed on both sides: nothing is lost. The card keeps the server's version, which
        // comes here as a new entry; the entry keeps this book's, which goes to the server
        // as a new card.
        m_plan.conflicts << SyncPlan::Conflict{
            m_table[entry].reportName(),
            QCoreApplication::translate(
                "SyncPlan", "changed here and on the server: the entry keeps this book's "
                            "version, which goes to the server as a new card; the server's "
                            "version stays in its card and comes here as a new entry"),
            entry, card};
        const QString uid = newUid(entry);
        // For entry 5 and card 2 this gives an upload with card -1 and entry 5, and below a
        // download with card 2 and entry 0. Afterwards the state holds both, each paired with its
        // own entry.
        m_plan.uploads << SyncPlan::Upload{
            -1, entry, uid, m_collection + uid + QStringLiteral(".vcf"), {}};
        addDownload(SyncPlan::Download{0, card, known.uid, known.href, etag, std::move(*theirs)});
    }

    void planNewCards() {
        // Entries new here, by content, so that a card equal to one is not doubled.
        QMultiHash<size_t, int> newHere;
        // Runs downwards since QMultiHash returns the latest inserted value first; of equal
        // entries the lowest number is then paired first.
        for (int entry = m_table.count; entry >= 1; --entry) {
            if (m_match.cardOfEntry[entry - 1] < 0)
                newHere.insert(recordHash(m_table[entry]), entry);
        }
        QSet<QString> known;
        QHash<QString, QString> uids; // the cards on the server this sync takes, by UID
        for (const SyncedCard& card : m_state.cards) {
            known.insert(card.href);
            // Only cards still on the server block a UID: one that moved there to another href
            // would otherwise be refused as a double of its old place.
            if (!card.uid.isEmpty() && m_server.etags.contains(card.href))
                uids.insert(card.uid, card.href);
        }
        QStringList hrefs;
        for (auto it = m_server.etags.cbegin(); it != m_server.etags.cend(); ++it) {
            if (!known.contains(it.key()))
                hrefs << it.key();
        }
        hrefs.sort(); // the same order on every run
        QSet<int> paired;
        for (const QString& href : hrefs) {
            const QByteArray bytes = m_server.contents.value(href);
            QString refusal;
            std::optional<ImportedEntry> theirs = theirEntry(href, refusal);
            const QString uid = theirs ? uidOfServerCard(bytes) : QString();
            // Among new cards the first href in sorted order keeps the UID and later ones are
            // refused. Cards without a UID are never compared this way.
            if (theirs && !uid.isEmpty() && uids.contains(uid)) {
                theirs.reset(); // one card under two names would make two entries
                refusal = QCoreApplication::translate("SyncPlan", "it has the UID of %1")
                              .arg(uids.value(uid));
            }
            if (!theirs) {
                m_plan.refused << QStringLiteral("%1: %2").arg(href, refusal);
                continue;
            }
            // Noted before the card is paired or downloaded, so that a later href with the same
            // UID is caught in either case.
            if (!uid.isEmpty())
                uids.insert(uid, href);
            const QString etag = m_server.etags.value(href);
            const size_t hash = recordHash(theirs->record);
            int same = 0;
            for (auto it = newHere.find(hash); it != newHere.end() && it.key() == hash; ++it) {
                // An entry is paired once: if two server cards equal the same single entry, the
                // second comes as a new entry.
                if (!paired.contains(it.value()) && m_table[it.value()] == theirs->record) {
                    same = it.value();
                    break;
                }
            }
            if (same > 0) { // the same entry on both sides already: one card, one entry
                paired.insert(same);
                // Card -1 makes the state add the card; neither the server nor the table has to
                // change for it.
                m_plan.agreements << SyncPlan::Agreement{same, -1, uid, href, etag};
                continue;
            }
            countUnplaced(*theirs);
            addDownload(SyncPlan::Download{0, -1, uid, href, etag, std::move(*theirs)});
        }
        // Runs after the server's cards, when paired is complete; earlier, an entry whose equal
        // card is already there would be uploaded as a double.
        for (int entry = 1; entry <= m_table.count; ++entry) {
            // An entry without a text, or a new book's welcome entry as it came, is no one to
            // put on the server.
            if (m_match.cardOfEntry[entry - 1] >= 0 || paired.contains(entry) ||
                m_table[entry] == AddressRecord{} || m_table[entry] == welcomeEntry())
                continue;
            const QString uid = newUid(entry);
            // The empty etag marks a card to be created. The href is joined without a separator,
            // so the collection has to bring its own final slash.
            m_plan.uploads << SyncPlan::Upload{
                -1, entry, uid, m_collection + uid + QStringLiteral(".vcf"), {}};
        }
    }

    // A server card as an entry, unless the client could not take its content.
    std::optional<ImportedEntry> theirEntry(const QString& href, QString& refusal) const {
        // A reason given by the client goes before the contents, so the report names the real
        // cause and not a failed parse.
        if (const auto why = m_server.refused.constFind(href); why != m_server.refused.cend()) {
            refusal = *why;
            return std::nullopt;
        }
        return entryOfServerCard(m_server.contents.value(href), m_pictures, refusal);
    }

    void addDownload(SyncPlan::Download download) {
        // New entries need room; the cards left out are tried again by the next sync.
        if (download.entry == 0) {
            // Removals already planned count as room: in a full table with two removals, two new
            // entries fit and a third is only counted as left out.
            if (m_newEntries >= roomForNewEntries(m_table, int(m_plan.entriesToRemove.size()))) {
                ++m_plan.notAddedFull;
                return;
            }
            ++m_newEntries; // counted here, not by going through the list each time
        }
        m_plan.downloads << std::move(download);
    }

    // The UID a new card of entry gets: the one its exports carry (contentUid).
    QString newUid(int entry) {
        // Made for the whole table at the first call and then reused, which holds because the
        // table does not change while planning.
        if (m_contentUids.isEmpty())
            m_contentUids = contentUids(m_table);
        return m_contentUids[entry - 1];
    }

    void countUnplaced(const ImportedEntry& entry) {
        // A property met for the first time starts at 0, so two cards with a TITLE that has no
        // place give TITLE a count of 2.
        for (const QString& property : entry.unplaced)
            ++m_plan.unplaced[property];
        if (entry.unstorable)
            m_plan.notHeldExactly << entry.record.reportName();
    }

    const AddressTable& m_table;
    QStringList m_contentUids; // made when the first new card needs one
    const SyncState& m_state;
    const ServerSide& m_server;
    const QString m_collection;
    const QString m_pictures;
    const EntryMatch m_match;
    SyncPlan m_plan;
    int m_newEntries = 0; // downloads that add an entry
};

} // namespace

bool SyncPlan::changesNothing() const {
    // Agreements and forgotten cards are not asked about: they touch neither the server nor the
    // table, but applying them still alters the state.
    return uploads.isEmpty() && removals.isEmpty() && downloads.isEmpty() &&
           entriesToRemove.isEmpty();
}

SyncPlan planSync(const AddressTable& table, const SyncState& state, const ServerSide& server,
                  const QString& collection, const QString& pictureFolder) {
    return Planner(table, state, server, collection, pictureFolder).run();
}

int roomForNewEntries(const AddressTable& table, int removed) {
    const bool onlyAnEmptyEntry =
        table.count - removed <= 1 && (removed > 0 || table[1] == AddressRecord{});
    // Otherwise each removal frees one place: with five places free and two removals there is room
    // for seven.
    return onlyAnEmptyEntry ? AddressTable::capacity
                            : AddressTable::capacity - table.count + removed;
}

QStringList cardsToFetch(const SyncState& state, const ServerSide& server) {
    QHash<QString, QString> known;
    for (const SyncedCard& card : state.cards)
        known.insert(card.href, card.etag);
    QStringList hrefs;
    for (auto it = server.etags.cbegin(); it != server.etags.cend(); ++it) {
        const auto was = known.constFind(it.key());
        // Lists hrefs that are new or have another etag than at the last sync, less those whose
        // contents are already there, so a second call names only what is still missing.
        if ((was == known.cend() || *was != it.value()) && !server.contents.contains(it.key()))
            hrefs << it.key();
    }
    hrefs.sort();
    return hrefs;
}

QString massRemovalWarning(const SyncPlan& plan, const AddressTable& table,
                           const ServerSide& server) {
    // Counted by the cards gone, whatever else the plan does with their entries: an entry
    // edited here meanwhile goes up again, but the loss of the others is as large.
    const int gone = plan.cardsGone;
    int entries = 0;
    // Blank entries are left out of the total, as no card could have been lost for them.
    for (int i = 1; i <= table.count; ++i)
        entries += table[i] == AddressRecord{} ? 0 : 1;
    // Warns only if entries would be removed, and then if all are affected or, above ten entries,
    // more than half. Of 10 entries, 9 gone pass and 10 warn; of 20, 10 gone pass and 11 warn. An
    // empty text means no warning.
    if (plan.entriesToRemove.isEmpty() ||
        (gone < entries && (entries <= 10 || gone * 2 <= entries)))
        return {};
    const QString why =
        server.etags.isEmpty()
            ? QCoreApplication::translate(
                  "SyncPlan", "The server's address book is empty, but %1 entries were synced "
                              "with it before.")
                  .arg(gone)
            : QCoreApplication::translate(
                  "SyncPlan", "The server no longer has the cards of %1 of this book's %2 "
                              "entries that were synced with it before.")
                  .arg(gone)
                  .arg(entries);
    return why + QCoreApplication::translate(
                     "SyncPlan", " It may have been emptied, reset or made anew. Put these "
                                 "entries on the server again, or remove them here too?");
}

int holdBackForPerson(SyncPlan& plan, const QList<int>& inEdit) {
    // Counted before the lists are emptied. Downloads held back because their entry is being
    // edited are not in the number.
    const auto waiting =
        int(plan.removals.size() + plan.entriesToRemove.size() + plan.conflicts.size());
    QSet<int> conflictEntries, conflictCards;
    for (const SyncPlan::Conflict& conflict : plan.conflicts) {
        conflictEntries.insert(conflict.entry);
        conflictCards.insert(conflict.card);
    }
    // A conflict's halves: this book's version as a new card, the server's as a new entry.
    plan.uploads.removeIf([&](const SyncPlan::Upload& upload) {
        // A card below 0 marks the upload made for a conflict; an upload that replaces a known
        // card is left in the plan.
        return upload.card < 0 && conflictEntries.contains(upload.entry);
    });
    plan.downloads.removeIf([&](const SyncPlan::Download& download) {
        // Downloads of cards new to the state have card -1 and so never match a conflict. The
        // second test spares entries open for editing from being overwritten.
        return (download.entry == 0 && conflictCards.contains(download.card)) ||
               (download.entry > 0 && inEdit.contains(download.entry));
    });
    // What is dropped here never reaches the state, so the next plan finds the same differences
    // and offers them again.
    plan.removals.clear();
    plan.entriesToRemove.clear();
    plan.conflicts.clear();
    return waiting;
}

void putBackInstead(SyncPlan& plan, const SyncState& state) {
    for (const SyncPlan::LocalRemoval& removal : plan.entriesToRemove) {
        const SyncedCard& card = state.cards[removal.card];
        // The empty etag has the card made anew under its old href and UID, and the card index
        // lets the state update it in place.
        plan.uploads << SyncPlan::Upload{removal.card, removal.entry, card.uid, card.href, {}};
    }
    // Has to be emptied, or the entries would be uploaded and then removed from the table all the
    // same.
    plan.entriesToRemove.clear();
}

// Looks names up in the table and the state by the plan's positions, so it has to run before
// applySync() moves entries and cards.
QString syncReport(const SyncPlan& plan, const AddressTable& table, const SyncState& state) {
    int newCards = 0;
    int newEntries = 0;
    // A known card without an etag counts as new as well: the server lost it and gets it again. Of
    // three uploads with one such card and one with card -1, two are new and one is changed.
    for (const SyncPlan::Upload& upload : plan.uploads)
        newCards += upload.card < 0 || upload.etag.isEmpty() ? 1 : 0;
    for (const SyncPlan::Download& download : plan.downloads)
        newEntries += download.entry == 0 ? 1 : 0;
    QStringList lines;
    lines << QCoreApplication::translate("SyncPlan",
                                         "To the server: %1 new cards, %2 changed, %3 removed")
                 .arg(newCards)
                 .arg(plan.uploads.size() - newCards)
                 .arg(plan.removals.size());
    lines << QCoreApplication::translate("SyncPlan",
                                         "To this book: %1 new entries, %2 changed, %3 removed")
                 .arg(newEntries)
                 .arg(plan.downloads.size() - newEntries)
                 .arg(plan.entriesToRemove.size());
    // Agreements count as unchanged, since neither side's content is altered for them.
    lines << QCoreApplication::translate("SyncPlan", "Unchanged: %1")
                 .arg(plan.unchanged + plan.agreements.size());
    // Writes a blank line, the title and the indented names; an empty list leaves no heading
    // behind.
    const auto names = [&](const QString& title, const QStringList& list) {
        if (list.isEmpty())
            return;
        lines << QString() << title;
        for (const QString& name : list)
            lines << QStringLiteral("  ") + name;
    };
    QStringList removedThere, removedHere;
    for (const SyncPlan::LocalRemoval& removal : plan.entriesToRemove)
        removedThere << table[removal.entry].reportName();
    for (const SyncPlan::Removal& removal : plan.removals)
        removedHere << state.cards[removal.card].content.reportName();
    names(
        QCoreApplication::translate("SyncPlan", "Removed from this book (removed on the server):"),
        removedThere);
    names(
        QCoreApplication::translate("SyncPlan", "Removed from the server (removed in this book):"),
        removedHere);
    QStringList conflicts;
    // Both texts go into one arg() call, so a "%2" inside a name is not taken for a placeholder.
    for (const SyncPlan::Conflict& conflict : plan.conflicts)
        conflicts << QStringLiteral("%1: %2").arg(conflict.name, conflict.resolution);
    names(QCoreApplication::translate("SyncPlan", "Changed on both sides, both versions kept:"),
          conflicts);
    names(QCoreApplication::translate("SyncPlan", "Server cards left out:"), plan.refused);
    names(QCoreApplication::translate(
              "SyncPlan", "Texts this book cannot hold exactly (characters the data file cannot "
                          "hold, or longer than it holds); the server keeps them as they are "
                          "unless you change them here:"),
          plan.notHeldExactly);
    if (plan.notAddedFull > 0)
        lines << QString()
              << QCoreApplication::translate(
                     "SyncPlan", "Not added: %1 card(s), the address book is full (%2 entries)")
                     .arg(plan.notAddedFull)
                     .arg(AddressTable::capacity);
    if (!plan.unplaced.isEmpty()) {
        lines << QString()
              << QCoreApplication::translate(
                     "SyncPlan", "Not kept in the entries, an entry has no place for it "
                                 "(the server's cards keep it):");
        for (auto it = plan.unplaced.cbegin(); it != plan.unplaced.cend(); ++it)
            lines << QCoreApplication::translate("SyncPlan", "  %1 on %2 card(s)")
                         .arg(it.key())
                         .arg(it.value());
    }
    return lines.join(u'\n');
}
