// A sync with a local Radicale: the first sync of a book down into an empty book and up
// to an empty server, and a sync with nothing changed.
#include "bench_util.h"
#include "core/data/address_table.h"
#include "core/sync/sync_plan.h"
#include "core/sync/sync_run.h"
#include "core/sync/sync_state.h"
#include "core/vcard/vcard_mapping.h"
#include "core/vcard/vcard_writer.h"
#include "quick_dav_server.h"
#include "sample_table.h"
#include "support/radicale.h"

#include <QTemporaryDir>

#include <cstdio>
#include <memory>

namespace {

int entriesFrom(const char* variable, int otherwise) {
    const int set = qEnvironmentVariableIntValue(variable);
    return set > 0 ? std::min(set, AddressTable::capacity) : otherwise;
}

// One device's book and sync state, synced with one server.
struct Device {
    QTemporaryDir pictures;
    std::unique_ptr<AddressTable> table = std::make_unique<AddressTable>();
    SyncState state;
    SyncPreparation last;
    SyncOutcome outcome;

    // The time it took; negative when the run failed, which is said, never timed.
    double sync(const DavAccount& account, int runs = 1) {
        const double ms = bestOfMs(runs, [&] {
            CardDavClient client(account);
            last = prepareSync(client, *table, state, pictures.path());
            if (last.error.isEmpty())
                outcome = carryOutSync(client, *table, state, last, {});
        });
        if (last.error.isEmpty() && outcome.stoppedBy.isEmpty())
            return ms;
        std::printf("the sync failed: %s%s\n", qPrintable(last.error),
                    qPrintable(outcome.stoppedBy));
        return -1;
    }
    // The server's answer alone to the change-list request a sync with nothing changed
    // makes (the state's token).
    double listingMs(const Radicale& server, int runs) const {
        CardDavClient client(server.account());
        QUrl collection;
        client.findAddressBook(collection);
        QHash<QString, QString> known;
        for (const SyncedCard& card : state.cards)
            known.insert(card.href, card.etag);
        return bestOfMs(runs, [&] {
            ServerSide side;
            QString token;
            client.listCards(collection, state.syncToken, known, side, token);
        });
    }
    QString nothingFound() const {
        return last.plan.changesNothing() ? QStringLiteral("nothing to do")
                                          : QStringLiteral("CHANGES FOUND");
    }
};

double budgetFor(int entries) {
    return 60000.0 * entries / AddressTable::capacity;
}

// The cards of a sample book as other clients would have put them on a server.
QList<QPair<QString, QByteArray>> sampleCards(int count) {
    AddressTable sample;
    fillSampleTable(sample, count);
    QList<QPair<QString, QByteArray>> cards;
    for (int i = 1; i <= count; ++i) {
        VCard card = cardFromRecord(sample[i].toRecord(), VCardVersion::V30, {});
        VCardProperty uid;
        uid.name = QStringLiteral("UID");
        uid.value = QStringLiteral("card-%1").arg(i);
        card.properties.prepend(uid);
        cards.append({uid.value + QStringLiteral(".vcf"), writeVCard(card)});
    }
    return cards;
}

// The plan alone, without a server: every card new for an empty book.
void benchPlan(const QList<QPair<QString, QByteArray>>& cards) {
    ServerSide side;
    for (const auto& [name, bytes] : cards) {
        const QString href = QStringLiteral("/book/") + name;
        side.etags.insert(href, QStringLiteral("\"1\""));
        side.contents.insert(href, bytes);
    }
    auto table = std::make_unique<AddressTable>();
    table->count = 1;
    QTemporaryDir pictures;
    SyncPlan plan;
    const double ms = bestOfMs(3, [&] {
        plan = planSync(*table, SyncState{}, side, QStringLiteral("/book/"), pictures.path());
    });
    reportBudget(QStringLiteral("  of which the plan: %1 new cards (%2 to take in)")
                     .arg(cards.size())
                     .arg(plan.downloads.size()),
                 ms, 0.1 * budgetFor(int(cards.size())));
}

} // namespace

void benchSync() {
    // Down: a server holding the cards of a full book (other clients put them there),
    // into an empty book; then a sync that finds nothing changed.
    const int down = entriesFrom("VELMORA_BENCH_SYNC_ENTRIES", AddressTable::capacity);
    const auto cards = sampleCards(down);
    if (qEnvironmentVariableIsSet("VELMORA_BENCH_SYNC_PLAN_ONLY")) {
        benchPlan(cards);
        return;
    }
    Radicale full;
    for (const auto& [name, bytes] : cards)
        full.storeCardFile(name, bytes);
    Device reader;
    reader.table->count = 1;
    // A server reads cards put into its storage behind its back once, at the first listing;
    // cards put through it are read already. That first look is the server's, not timed
    // with the sync.
    report(QStringLiteral("the server's first look at %1 cards put into its storage").arg(down),
           reader.listingMs(full, 1));
    const double downMs = reader.sync(full.account());
    if (downMs < 0)
        return;
    reportBudget(QStringLiteral("first sync down: %1 cards into an empty book (%2 entries)")
                     .arg(down)
                     .arg(reader.table->count),
                 downMs, budgetFor(down));
    benchPlan(cards);
    const double againMs = reader.sync(full.account(), 3);
    if (againMs < 0)
        return;
    reportBudget(
        QStringLiteral("  then a sync with nothing changed (%1)").arg(reader.nothingFound()),
        againMs, 1000.0);
    report(QStringLiteral("    of which the server's answer to the change list"),
           reader.listingMs(full, 3));

    // Up: a book to an empty address book. Each new card costs the server a look through
    // every card it holds (for a UID already taken), so the default count stays small;
    // VELMORA_BENCH_SYNC_UP_ENTRIES asks for more.
    const int up = entriesFrom("VELMORA_BENCH_SYNC_UP_ENTRIES", 1000);
    Radicale empty;
    Device writer;
    fillSampleTable(*writer.table, up);
    const double upMs = writer.sync(empty.account());
    if (upMs < 0)
        return;
    reportBudget(QStringLiteral("first sync up: %1 entries (%2 cards made)")
                     .arg(up)
                     .arg(writer.outcome.serverChanges),
                 upMs, budgetFor(up));
    const double upAgainMs = writer.sync(empty.account(), 3);
    if (upAgainMs < 0)
        return;
    reportBudget(
        QStringLiteral("  then a sync with nothing changed (%1)").arg(writer.nothingFound()),
        upAgainMs, 1000.0);

    // The client's own part of a first sync up of a full book: the same run against a
    // server that answers at once.
    QuickDavServer quick;
    Device book;
    fillSampleTable(*book.table, AddressTable::capacity);
    const double quickMs = book.sync(DavAccount{quick.address(), QStringLiteral("bench"),
                                                QStringLiteral("bench"), QStringLiteral("/book/")});
    if (quickMs < 0)
        return;
    reportBudget(QStringLiteral("first sync up of %1 entries, the client's part (%2 cards sent)")
                     .arg(AddressTable::capacity)
                     .arg(quick.cardsTaken()),
                 quickMs, 60000.0);
}
