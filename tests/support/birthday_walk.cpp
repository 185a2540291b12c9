/*
 * Goes through the table's entries 1 to count and gives each birthday up to one row ahead, or for
 * today, and one row behind. Each walk stops at the nearest matching day, so a span longer than a
 * year adds no further rows in that direction.
 */
#include "birthday_walk.h"

#include "core/data/address_table.h"

namespace {

bool matches(const BirthdayPieces& p, const QDate& date) {
    if (date.day() == p.day && date.month() == p.month)
        return true;
    // 29 February is kept on 28 February in a common year.
    return p.day == 29 && p.month == 2 && !QDate::isLeapYear(date.year()) && date.month() == 2 &&
           date.day() == 28;
}

} // namespace

QList<BirthdayRow> walkBirthdays(const AddressTable& table, BirthdaySpans spans, bool sortableDates,
                                 const QDate& today) {
    QList<BirthdayRow> rows;
    for (int i = 1; i <= table.count; ++i) {
        const AddressRecord entry = table[i].toRecord();
        if (entry.geb.isEmpty() || entry.geb.startsWith(u'?'))
            continue;
        const BirthdayPieces p = birthdayPieces(entry.geb);
        auto row = [&](const QString& when, const QDate& reached) {
            // The number comes from the year of the day reached, not from today's: born in 1990
            // and reached in January 2027 gives 37, even when today is in December 2026.
            rows.append({entry.vn + u' ' + entry.nn,
                         sortableDates ? sortableBirthday(entry.geb) : entry.geb, when,
                         // A birthday without a year has no age.
                         p.hasYear ? birthdayNumberText(reached.year() - p.year) : QString()});
        };
        // A birthday today replaces only the forward walk. The backward walk still runs, so from
        // 16 December 2026 with 365 days back it also finds 16 December 2025.
        if (matches(p, today)) {
            row(aheadText(0), today);
        } else {
            for (qint64 k = 1; double(k) <= spans.forward; ++k) {
                const QDate reached = today.addDays(k);
                if (matches(p, reached)) {
                    row(aheadText(k), reached);
                    break;
                }
            }
        }
        for (qint64 k = 1; k <= spans.backward; ++k) {
            const QDate reached = today.addDays(-k);
            if (matches(p, reached)) {
                row(behindText(k), reached);
                break;
            }
        }
    }
    return rows;
}
