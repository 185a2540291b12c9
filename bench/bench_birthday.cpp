// The birthday scan on a full table, against the day-by-day walk.
#include "bench_util.h"
#include "core/birthday/scan.h"
#include "core/data/address_table.h"
#include "sample_table.h"
#include "support/birthday_walk.h"

#include <cstdio>
#include <memory>

// Times scanBirthdays on a full table and walkBirthdays on its first 400 entries, with the same
// spans and a fixed date so that runs can be compared. The walk's time is scaled on the assumption
// that its cost grows in step with the entries: 32000 / 400 makes a factor of 80. Both results go
// to one report for each span.
void benchBirthday() {
    auto table = std::make_unique<AddressTable>();
    fillSampleTable(*table, AddressTable::capacity); // birthdays spread over the year
    const QDate today(2026, 12, 16);
    auto walkSample = std::make_unique<AddressTable>();
    constexpr int walkEntries = 400; // the walk is too slow for the whole table
    for (int i = 1; i <= walkEntries; ++i)
        (*walkSample)[i] = (*table)[i];
    walkSample->count = walkEntries;

    // 32767 is the largest qint16, so the second pass takes the widest span the type can hold.
    for (qint16 span : {qint16(365), qint16(32767)}) {
        const BirthdaySpans spans{double(span), span};
        int rows = 0;
        const double scan =
            bestOfMs(30, [&] { rows = int(scanBirthdays(*table, spans, false, today).size()); });
        const double walk = bestOfMs(1, [&] { walkBirthdays(*walkSample, spans, false, today); }) *
                            (double(AddressTable::capacity) / walkEntries);
        reportBudget(QStringLiteral("birthday scan, spans %1/%1 (%2 rows)").arg(span).arg(rows),
                     scan, 10.0);
        std::printf("%-58s %9.1f ms  (scaled from %d entries) walk/scan %.0fx\n",
                    qPrintable(QStringLiteral("  day-by-day walk, same spans")), walk, walkEntries,
                    walk / scan);
    }
}
