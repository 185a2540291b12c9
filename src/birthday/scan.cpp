/*
 * Finds the birthdays that fall near a given day and turns them into rows for display.
 * scanBirthdays cuts each birthday text into numbers, places it in the years around today through
 * occurrenceIn and compares the distance with the two spans. The year of a match comes back
 * through matchYear, because the birthday number is that year minus the year of birth. Rows stay
 * in table order and are not sorted by distance.
 */
#include "scan.h"

#include "address_table.h"
#include "numeric_value.h"

#include <cmath>
#include <optional>

namespace {

// The day of the birthday in year y, if it has one that year.
std::optional<QDate> occurrenceIn(const BirthdayPieces& p, int year) {
    const double day = p.day;
    const double month = p.month;
    // Tested before the casts to int, so that fractions and numbers out of range are turned away
    // while they are still doubles.
    if (month < 1 || month > 12 || month != std::floor(month) || day < 1 ||
        day != std::floor(day) || day > 31)
        return std::nullopt;
    const int m = int(month);
    const int d = int(day);
    if (d <= QDate(year, m, 1).daysInMonth())
        return QDate(year, m, d);
    if (m == 2 && d == 29) // a common year: the day before 1 March
        return QDate(year, 2, 28);
    // A day that the month never has, such as 31 April, gives no birthday in any year.
    return std::nullopt;
}

// Looks strictly after today. On 20 December a birthday on 5 January is already past in the
// current year and is found 16 days ahead in the next one. matchYear changes only on a match.
std::optional<qint64> daysAhead(const BirthdayPieces& p, const QDate& today, int& matchYear) {
    for (int year = today.year(); year <= today.year() + 1; ++year) {
        const auto date = occurrenceIn(p, year);
        if (date && *date > today) {
            matchYear = year;
            return today.daysTo(*date);
        }
    }
    return std::nullopt;
}

// The mirror of daysAhead: on 5 January a birthday on 20 December is found 16 days back, in the
// year before.
std::optional<qint64> daysBehind(const BirthdayPieces& p, const QDate& today, int& matchYear) {
    for (int year = today.year(); year >= today.year() - 1; --year) {
        const auto date = occurrenceIn(p, year);
        if (date && *date < today) {
            matchYear = year;
            return date->daysTo(today);
        }
    }
    return std::nullopt;
}

} // namespace

// Reads fixed positions and skips the separators at 2 and 5, so "24.12.1980" is cut into "24",
// "12" and "1980".
BirthdayPieces birthdayPieces(const QString& geb) {
    return {numericValue(QStringView(geb).mid(0, 2)), numericValue(QStringView(geb).mid(3, 2)),
            numericValue(QStringView(geb).mid(6, 4))};
}

bool isBirthdayOn(const BirthdayPieces& pieces, const QDate& date) {
    const auto occurrence = occurrenceIn(pieces, date.year());
    return occurrence && *occurrence == date;
}

QString aheadText(qint64 days) {
    if (days == 0)
        return QStringLiteral("    today !   ");
    if (days == 1)
        return QStringLiteral("     tomorrow     ");
    QString text = QStringLiteral(" in ") + QString::number(days) + QStringLiteral(" days ");
    // Pads in front of the number up to 13 characters: for 5 days the text has 11, so two blanks
    // go in.
    while (text.size() < 13)
        text.insert(4, u' ');
    return text;
}

QString behindText(qint64 days) {
    if (days == 1)
        return QStringLiteral("    yesterday    ");
    QString text = QString::number(days) + QStringLiteral(" days ago");
    while (text.size() < 13)
        text.prepend(u' ');
    return text;
}

QString birthdayNumberText(double age) {
    const QString number = (age == std::floor(age) && std::fabs(age) < 1e15)
                               ? QString::number(qint64(age))
                               : QString::number(age, 'g', 15);
    return number + QStringLiteral(". birthday");
}

// "24.12.1980" becomes "1980.12.24", so sorting the texts also sorts the dates.
QString sortableBirthday(const QString& geb) { return geb.mid(6, 4) + geb.mid(2, 4) + geb.mid(0, 2); }

QList<BirthdayRow> scanBirthdays(const AddressTable& table, BirthdaySpans spans,
                                 bool sortableDates, const QDate& today) {
    QList<BirthdayRow> rows;
    for (int i = 1; i <= table.count; ++i) {
        const AddressRecord& entry = table[i];
        if (entry.geb.isEmpty() || entry.geb.startsWith(u'?'))
            continue;
        const BirthdayPieces pieces = birthdayPieces(entry.geb);
        auto row = [&](const QString& when, int matchYear) {
            rows.append({entry.listLine(),
                         sortableDates ? sortableBirthday(entry.geb) : entry.geb, when,
                         birthdayNumberText(matchYear - pieces.year)});
        };
        int year = today.year();
        // Today needs its own test, since daysAhead and daysBehind both leave it out.
        if (isBirthdayOn(pieces, today)) {
            row(aheadText(0), year);
        } else if (const auto ahead = daysAhead(pieces, today, year);
                   ahead && double(*ahead) <= spans.forward) {
            row(aheadText(*ahead), year);
        }
        // Independent of the test above, so wide spans can list an entry twice: on 1 July of a
        // common year, with 200 days each way, 1 January is 181 days back and 184 ahead.
        if (const auto behind = daysBehind(pieces, today, year); behind && *behind <= spans.backward)
            row(behindText(*behind), year);
    }
    return rows;
}
