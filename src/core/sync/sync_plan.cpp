#include "core/sync/sync_plan.h"

#include "core/data/address_table.h"
#include "core/data/data_file.h"
#include "core/data/record_hash.h"
#include "core/data/welcome_entry.h"
#include "core/sync/sync_match.h"
#include "core/sync/sync_merge.h"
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

// What a merge of an entry with its card does: the merged entry goes up where the server's
// card says less, and comes here where the entry says less; when both say it already,
// only the state learns it.
void addMerge(SyncPlan& plan, int card, int entry, const QString& uid, const QString& href,
              const QString& etag, const AddressRecord& ours, ImportedEntry theirs,
              const AddressRecord& merged) {
    const bool send = !sameEntry(merged, theirs.record);
    const bool take = !(merged == ours);
    if (send)
        plan.uploads << SyncPlan::Upload{card, entry, uid, href, etag, merged, theirs.record};
    if (take) {
        if (merged.bild != theirs.record.bild)
            theirs.picture.reset(); // the picture stays this book's
        theirs.record = merged;
        plan.downloads << SyncPlan::Download{entry, card, uid, href, etag, std::move(theirs), send};
    }
    if (!send && !take)
        plan.agreements << SyncPlan::Agreement{entry, card, uid, href, etag};
}

class Planner {
public:
    Planner(const AddressTable& table, const SyncState& state, const ServerSide& server,
            const QString& collection, const QString& pictureFolder)
        : m_table(table), m_state(state), m_server(server), m_collection(collection),
          m_pictures(pictureFolder), m_match(matchEntries(table, state)) {}

    SyncPlan run() {
        for (int card = 0; card < m_state.cards.size(); ++card) {
            const int entry = m_match.entryOfCard[card];
            if (entry > 0 && m_state.cards[card].entry != m_table[entry].identity())
                m_plan.bindings << qMakePair(card, m_table[entry].identity());
        }
        for (int card : m_match.byPerson)
            m_plan.pairedByPerson << m_table[m_match.entryOfCard[card]].reportName();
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
        const bool changedHere = here && m_table[entry] != known.content;

        if (!onServer) {
            m_plan.cardsGone += here ? 1 : 0;
            if (!here)
                m_plan.cardsForgotten << card;
            else if (changedHere) // removed there, changed here: kept, as a card again
                m_plan.uploads << SyncPlan::Upload{card, entry, known.uid, known.href, {}};
            else
                m_plan.entriesToRemove << SyncPlan::LocalRemoval{entry, card};
            return;
        }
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
        if (!theirs) {
            m_plan.refused << QStringLiteral("%1: %2").arg(known.content.reportName(), refusal);
            return;
        }
        countUnplaced(*theirs);
        if (!here) { // removed here, changed there: kept with the change
            addDownload(
                SyncPlan::Download{0, card, known.uid, known.href, etag, std::move(*theirs)});
            return;
        }
        const Card server{card, known.uid, known.href, etag};
        if (sameEntry(theirs->record, known.content)) {
            // Changed only in what an entry has no place for, or in the order of its lines:
            // nothing comes here.
            if (changedHere)
                m_plan.uploads << SyncPlan::Upload{card, entry, known.uid,     known.href,
                                                   etag, {},    theirs->record};
            else
                m_plan.agreements << SyncPlan::Agreement{entry, card, known.uid, known.href, etag};
            return;
        }
        merge(server, entry, known.content, std::move(*theirs));
    }

    // The server's card as it stands, where the plan puts it.
    struct Card {
        int index = -1; // into state.cards; -1: new to the state
        QString uid, href, etag;
    };

    // An entry and its card, each changed (or, without a base, paired for the first time):
    // both sides' changes where they do not meet, a conflict for the person where they do.
    void merge(const Card& card, int entry, std::optional<AddressRecord> base,
               ImportedEntry theirs) {
        const AddressRecord ours = m_table[entry].toRecord();
        EntryMerge merged = mergeEntry(base ? &*base : nullptr, ours, theirs.record);
        if (merged.conflicts.isEmpty()) {
            addMerge(m_plan, card.index, entry, card.uid, card.href, card.etag, ours,
                     std::move(theirs), merged.merged);
            return;
        }
        SyncPlan::Conflict conflict;
        conflict.name = ours.reportName();
        conflict.resolution = QCoreApplication::translate(
            "SyncPlan", "changed here and on the server: the entry keeps this book's "
                        "version, which goes to the server as a new card; the server's "
                        "version stays in its card and comes here as a new entry");
        conflict.entry = entry;
        conflict.card = card.index;
        conflict.parts = merged.conflicts;
        conflict.base = std::move(base);
        conflict.ours = ours;
        conflict.uid = card.uid;
        conflict.href = card.href;
        conflict.etag = card.etag;
        const QString uid = newUid(entry);
        conflict.keptHref = m_collection + uid + QStringLiteral(".vcf");
        m_plan.uploads << SyncPlan::Upload{-1, entry, uid, conflict.keptHref, {}};
        conflict.theirs = theirs;
        addDownload(
            SyncPlan::Download{0, card.index, card.uid, card.href, card.etag, std::move(theirs)});
        m_plan.conflicts << std::move(conflict);
    }

    void planNewCards() {
        // Entries no card of the state is paired with: new here, or synced before the state
        // was lost.
        QList<int> newHere;
        for (int entry = 1; entry <= m_table.count; ++entry) {
            if (m_match.cardOfEntry[entry - 1] < 0 && !nobodyToSend(entry))
                newHere << entry;
        }
        QSet<QString> known;
        QHash<QString, QString> uids; // the cards on the server this sync takes, by UID
        for (const SyncedCard& card : m_state.cards) {
            known.insert(card.href);
            if (!card.uid.isEmpty() && m_server.etags.contains(card.href))
                uids.insert(card.uid, card.href);
        }
        QStringList hrefs;
        for (auto it = m_server.etags.cbegin(); it != m_server.etags.cend(); ++it) {
            if (!known.contains(it.key()))
                hrefs << it.key();
        }
        hrefs.sort(); // the same order on every run
        struct NewCard {
            Card card;
            ImportedEntry theirs;
        };
        QList<NewCard> cards;
        for (const QString& href : hrefs) {
            const QByteArray bytes = m_server.contents.value(href);
            QString refusal;
            std::optional<ImportedEntry> theirs = theirEntry(href, refusal);
            const QString uid = theirs ? uidOfServerCard(bytes) : QString();
            if (theirs && !uid.isEmpty() && uids.contains(uid)) {
                theirs.reset(); // one card under two names would make two entries
                refusal = QCoreApplication::translate("SyncPlan", "it has the UID of %1")
                              .arg(uids.value(uid));
            }
            if (!theirs) {
                m_plan.refused << QStringLiteral("%1: %2").arg(href, refusal);
                continue;
            }
            if (!uid.isEmpty())
                uids.insert(uid, href);
            countUnplaced(*theirs);
            cards << NewCard{{-1, uid, href, m_server.etags.value(href)}, std::move(*theirs)};
        }
        const QList<int> partner = pairNewCards(newHere, cards);
        QSet<int> paired;
        for (qsizetype i = 0; i < newHere.size(); ++i) {
            const int entry = newHere[i];
            if (partner[i] < 0)
                continue;
            paired.insert(partner[i]);
            NewCard& card = cards[partner[i]];
            if (m_table[entry] == card.theirs.record) { // the same on both sides already
                m_plan.agreements << SyncPlan::Agreement{entry, -1, card.card.uid, card.card.href,
                                                         card.card.etag};
                continue;
            }
            m_plan.pairedByPerson << m_table[entry].reportName();
            // A card this book put up under the UID its content gives, unchanged here since:
            // the entry is what the card was, and only the server's side changed.
            std::optional<AddressRecord> base;
            if (card.card.uid == exportedUid(entry))
                base = m_table[entry].toRecord();
            merge(card.card, entry, std::move(base), std::move(card.theirs));
        }
        for (qsizetype c = 0; c < cards.size(); ++c) {
            if (!paired.contains(int(c)))
                addDownload(SyncPlan::Download{0, -1, cards[c].card.uid, cards[c].card.href,
                                               cards[c].card.etag, std::move(cards[c].theirs)});
        }
        for (qsizetype i = 0; i < newHere.size(); ++i) {
            if (partner[i] >= 0)
                continue;
            const QString uid = newUid(newHere[i]);
            m_plan.uploads << SyncPlan::Upload{
                -1, newHere[i], uid, m_collection + uid + QStringLiteral(".vcf"), {}};
        }
    }

    // An entry without a text, or a new book's welcome entry as it came, is no one to put
    // on the server.
    bool nobodyToSend(int entry) const {
        return m_table[entry] == AddressRecord{} || m_table[entry] == welcomeEntry();
    }

    // Entries new here and cards new to this book that are one another: the card this
    // book's export would name so, the same content, else the same person.
    template <typename NewCards>
    QList<int> pairNewCards(const QList<int>& entries, const NewCards& cards) {
        QList<int> partner(entries.size(), -1);
        QHash<QString, int> byUid;
        QMultiHash<size_t, int> byContent;
        for (int c = int(cards.size()) - 1; c >= 0; --c) {
            if (!cards[c].card.uid.isEmpty())
                byUid.insert(cards[c].card.uid, c);
            byContent.insert(recordHash(cards[c].theirs.record), c);
        }
        QList<bool> taken(cards.size(), false);
        const auto pair = [&](qsizetype i, int c) {
            partner[i] = c;
            taken[c] = true;
        };
        for (qsizetype i = 0; i < entries.size(); ++i) {
            const int c = byUid.value(exportedUid(entries[i]), -1);
            if (c >= 0 && !taken[c])
                pair(i, c);
        }
        for (qsizetype i = 0; i < entries.size(); ++i) {
            const PackedRecord& entry = m_table[entries[i]];
            const size_t hash = recordHash(entry);
            for (auto it = byContent.find(hash);
                 partner[i] < 0 && it != byContent.end() && it.key() == hash; ++it) {
                if (!taken[it.value()] && entry == cards[it.value()].theirs.record)
                    pair(i, it.value());
            }
        }
        QList<qsizetype> leftEntries, leftCards;
        QList<AddressRecord> entryRecords, cardRecords;
        for (qsizetype i = 0; i < entries.size(); ++i) {
            if (partner[i] < 0) {
                leftEntries << i;
                entryRecords << m_table[entries[i]].toRecord();
            }
        }
        for (qsizetype c = 0; c < cards.size(); ++c) {
            if (!taken[c]) {
                leftCards << c;
                cardRecords << cards[c].theirs.record;
            }
        }
        if (leftEntries.isEmpty() || leftCards.isEmpty())
            return partner;
        const QList<int> people = pairPeople(entryRecords, cardRecords);
        for (qsizetype k = 0; k < leftEntries.size(); ++k) {
            if (people[k] >= 0)
                pair(leftEntries[k], int(leftCards[people[k]]));
        }
        return partner;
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

    // The UID the exports of entry give its card (contentUid).
    QString exportedUid(int entry) {
        if (m_contentUids.isEmpty())
            m_contentUids = contentUids(m_table);
        return m_contentUids[entry - 1];
    }

    // The UID a new card of entry gets: the one its exports carry, unless a card already
    // lies where it would go (another entry's, or this one's from before a state was lost):
    // the server would refuse it there every time.
    QString newUid(int entry) {
        const QString uid = exportedUid(entry);
        QString free = uid;
        for (int n = 2; m_server.etags.contains(m_collection + free + QStringLiteral(".vcf")); ++n)
            free = uid + u'-' + QString::number(n);
        return free;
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

int holdBackForPerson(SyncPlan& plan) {
    const auto waiting =
        int(plan.removals.size() + plan.entriesToRemove.size() + plan.conflicts.size());
    // A conflict's halves: this book's version as a new card, the server's as a new entry.
    QSet<QString> keptHrefs, conflictHrefs;
    for (const SyncPlan::Conflict& conflict : plan.conflicts) {
        keptHrefs.insert(conflict.keptHref);
        conflictHrefs.insert(conflict.href);
    }
    plan.uploads.removeIf(
        [&](const SyncPlan::Upload& upload) { return keptHrefs.contains(upload.href); });
    plan.downloads.removeIf([&](const SyncPlan::Download& download) {
        return download.entry == 0 && conflictHrefs.contains(download.href);
    });
    plan.removals.clear();
    plan.entriesToRemove.clear();
    plan.conflicts.clear();
    return waiting;
}

void resolveConflict(SyncPlan& plan, int index, const QList<bool>& takeTheirs) {
    SyncPlan::Conflict conflict = plan.conflicts.takeAt(index);
    plan.uploads.removeIf(
        [&](const SyncPlan::Upload& upload) { return upload.href == conflict.keptHref; });
    plan.downloads.removeIf([&](const SyncPlan::Download& download) {
        return download.entry == 0 && download.href == conflict.href;
    });
    const EntryMerge merged = mergeEntry(conflict.base ? &*conflict.base : nullptr, conflict.ours,
                                         conflict.theirs.record, takeTheirs);
    addMerge(plan, conflict.card, conflict.entry, conflict.uid, conflict.href, conflict.etag,
             conflict.ours, std::move(conflict.theirs), merged.merged);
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

QString syncReport(const SyncPlan& plan, const AddressTable& table, const SyncState& state) {
    int newCards = 0;
    int newEntries = 0;
    for (const SyncPlan::Upload& upload : plan.uploads)
        newCards += upload.etag.isEmpty() ? 1 : 0;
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
    lines << QCoreApplication::translate("SyncPlan", "Unchanged: %1")
                 .arg(plan.unchanged + plan.agreements.size());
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
    for (const SyncPlan::Conflict& conflict : plan.conflicts) {
        conflicts << QStringLiteral("%1: %2").arg(conflict.name, conflict.resolution);
        for (const PartConflict& part : conflict.parts)
            conflicts << QCoreApplication::translate("SyncPlan",
                                                     "  %1: here \"%2\", on the server \"%3\"")
                             .arg(partName(part.part), part.here, part.there);
    }
    names(QCoreApplication::translate("SyncPlan", "Changed on both sides, both versions kept:"),
          conflicts);
    names(QCoreApplication::translate(
              "SyncPlan", "Paired with a card as the same person (no earlier sync paired "
                          "them; what each side holds is merged):"),
          plan.pairedByPerson);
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
