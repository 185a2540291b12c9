// A sync with a local Radicale: the first sync of a book, and a sync with nothing changed.
#include "app/address_table.h"
#include "bench_util.h"
#include "sample_table.h"
#include "support/radicale.h"
#include "sync/sync_run.h"
#include "sync/sync_state.h"
#include "vcard/vcard_mapping.h"
#include "vcard/vcard_writer.h"

#include <QTemporaryDir>

#include <cstdio>
#include <memory>

namespace {

// A run that failed is said as such, never timed as if it had done its work.
bool failed(const SyncRun& run, const char* what) {
    if (run.error.isEmpty() && run.outcome.stoppedBy.isEmpty())
        return false;
    std::printf("%s failed: %s%s\n", what, qPrintable(run.error),
                qPrintable(run.outcome.stoppedBy));
    return true;
}

} // namespace

void benchSync() {
    const int entries = qEnvironmentVariableIntValue("VELMORA_BENCH_SYNC_ENTRIES") > 0
                            ? qEnvironmentVariableIntValue("VELMORA_BENCH_SYNC_ENTRIES")
                            : AddressTable::capacity;
    Radicale server;
    QTemporaryDir pictures;
    auto table = std::make_unique<AddressTable>();
    fillSampleTable(*table, entries);
    SyncState state;
    const auto once = [&] {
        CardDavClient client(server.account());
        return runSync(client, *table, state, pictures.path(), [](const QString&) { return true; },
                       {});
    };
    SyncRun first;
    const double firstMs = bestOfMs(1, [&] { first = once(); });
    if (failed(first, "first sync up"))
        return;
    reportBudget(QStringLiteral("first sync up: %1 entries (%2 cards made)")
                     .arg(entries)
                     .arg(first.outcome.serverChanges),
                 firstMs, 60000.0 * entries / AddressTable::capacity);
    // Down: the same number of cards already on the server, into an empty book.
    Radicale full;
    for (int i = 1; i <= entries; ++i) {
        VCard card = cardFromRecord((*table)[i], VCardVersion::V30, {});
        VCardProperty uid;
        uid.name = QStringLiteral("UID");
        uid.value = QStringLiteral("card-%1").arg(i);
        card.properties.prepend(uid);
        full.storeCardFile(uid.value + QStringLiteral(".vcf"), writeVCard(card));
    }
    auto empty = std::make_unique<AddressTable>();
    empty->count = 1;
    SyncState downState;
    SyncRun down;
    const double downMs = bestOfMs(1, [&] {
        CardDavClient client(full.account());
        down = runSync(client, *empty, downState, pictures.path(),
                       [](const QString&) { return true; }, {});
    });
    if (failed(down, "first sync down"))
        return;
    reportBudget(QStringLiteral("first sync down: %1 cards into an empty book (%2 entries)")
                     .arg(entries)
                     .arg(empty->count),
                 downMs, 60000.0 * entries / AddressTable::capacity);
    const double downAgainMs = bestOfMs(3, [&] {
        CardDavClient client(full.account());
        down = runSync(client, *empty, downState, pictures.path(),
                       [](const QString&) { return true; }, {});
    });
    if (failed(down, "sync with nothing changed"))
        return;
    reportBudget(QStringLiteral("  then a sync with nothing changed (%1)")
                     .arg(down.plan.changesNothing() ? QStringLiteral("nothing to do")
                                                     : QStringLiteral("CHANGES FOUND")),
                 downAgainMs, 1000.0);

    SyncRun again;
    const double againMs = bestOfMs(3, [&] { again = once(); });
    if (failed(again, "sync with nothing changed"))
        return;
    reportBudget(QStringLiteral("a sync with nothing changed (%1)")
                     .arg(again.plan.changesNothing() ? QStringLiteral("nothing to do")
                                                      : QStringLiteral("CHANGES FOUND")),
                 againMs, 1000.0);
}
