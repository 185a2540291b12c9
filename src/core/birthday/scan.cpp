#include "core/birthday/scan.h"

#include "core/data/address_table.h"
#include "core/data/numeric_value.h"

#include <QCoreApplication>

#include <cmath>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// Calendar arithmetic on day numbers: cheap enough to run for every entry at every
// keystroke in the span boxes.
bool isLeap(qint64 y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int daysInMonth(qint64 y, int m) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && isLeap(y) ? 29 : days[m - 1];
}

// Days since 1 January 1970 of a date of the proleptic Gregorian calendar.
qint64 dayNumber(qint64 y, int m, int d) {
    y -= m <= 2;
    const qint64 era = (y >= 0 ? y : y - 399) / 400;
    const qint64 yearOfEra = y - era * 400;
    const qint64 dayOfYear = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const qint64 dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

// A year as the scan needs it: where it starts among the day numbers, and its length.
struct Year {
    qint64 number;
    qint64 start; // day number of 1 January
    bool leap;

    explicit Year(qint64 y) : number(y), start(dayNumber(y, 1, 1)), leap(isLeap(y)) {}
};

// Day and month of a birthday that the calendar can meet.
struct DayOfYear {
    int day;
    int month;
};

std::optional<DayOfYear> dayOfYear(const BirthdayPieces& p) {
    if (p.month < 1 || p.month > 12 || p.month != std::floor(p.month) || p.day < 1 || p.day > 31 ||
        p.day != std::floor(p.day))
        return std::nullopt;
    const DayOfYear date{int(p.day), int(p.month)};
    if (date.day > daysInMonth(2000, date.month)) // not even in a leap year
        return std::nullopt;
    return date;
}

// The day number of the birthday in a year; 29 February falls on 28 February in a
// common year.
qint64 occurrenceIn(DayOfYear date, const Year& year) {
    static constexpr int daysBefore[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    const int day = (date.month == 2 && date.day == 29 && !year.leap) ? 28 : date.day;
    return year.start + daysBefore[date.month - 1] + (year.leap && date.month > 2) + day - 1;
}

// The numeric value of a piece; plain digits, the usual case, without the general rule.
double pieceValue(QStringView piece) {
    int value = 0;
    for (QChar c : piece) {
        const char16_t u = c.unicode();
        if (u < u'0' || u > u'9')
            return numericValue(piece);
        value = value * 10 + (u - u'0');
    }
    return value;
}

// Texts that repeat from row to row ("in 5 days", "36. birthday"), made once for the whole
// run. The rows share them as raw data that lives as long as the program, so copying
// one into a row costs no reference counting.
class SharedTexts {
public:
    static SharedTexts& instance() {
        static SharedTexts texts;
        return texts;
    }

    const QString& ahead(qint64 days) { return cached(m_ahead, days, &aheadText); }
    const QString& behind(qint64 days) { return cached(m_behind, days, &behindText); }
    QString age(double age) {
        if (age >= 0 && age < 1000 && age == std::floor(age))
            return cached(m_age, qint64(age),
                          [](qint64 a) { return birthdayNumberText(double(a)); });
        return birthdayNumberText(age);
    }

private:
    template <typename Make>
    const QString& cached(std::vector<QString>& texts, qint64 key, Make make) {
        if (key >= qint64(texts.size()))
            texts.resize(std::size_t(key) + 1);
        QString& text = texts[std::size_t(key)];
        if (text.isNull()) {
            const QString made = make(key);
            const std::u16string& kept = m_storage.emplace_back(
                reinterpret_cast<const char16_t*>(made.utf16()), std::size_t(made.size()));
            text = QString::fromRawData(reinterpret_cast<const QChar*>(kept.data()),
                                        qsizetype(kept.size()));
        }
        return text;
    }

    std::deque<std::u16string> m_storage; // never shrinks: rows point into it
    std::vector<QString> m_ahead;
    std::vector<QString> m_behind;
    std::vector<QString> m_age;
};

} // namespace

BirthdayPieces birthdayPieces(QStringView geb) {
    return {pieceValue(geb.mid(0, 2)), pieceValue(geb.mid(3, 2)), pieceValue(geb.mid(6, 4)),
            !geb.mid(6).trimmed().isEmpty()};
}

bool isBirthdayOn(const BirthdayPieces& pieces, const QDate& date) {
    const auto date0 = dayOfYear(pieces);
    return date0 && occurrenceIn(*date0, Year(date.year())) ==
                        dayNumber(date.year(), date.month(), date.day());
}

QString aheadText(qint64 days) {
    if (days == 0)
        return QCoreApplication::translate("BirthdayScan", "    today !   ");
    if (days == 1)
        return QCoreApplication::translate("BirthdayScan", "     tomorrow     ");
    QString text = QCoreApplication::translate("BirthdayScan", " in %1 days ").arg(days);
    while (text.size() < 13)
        text.insert(4, u' ');
    return text;
}

QString behindText(qint64 days) {
    if (days == 1)
        return QCoreApplication::translate("BirthdayScan", "    yesterday    ");
    QString text = QCoreApplication::translate("BirthdayScan", "%1 days ago").arg(days);
    while (text.size() < 13)
        text.prepend(u' ');
    return text;
}

QString birthdayNumberText(double age) {
    const QString number = (age == std::floor(age) && std::fabs(age) < 1e15)
                               ? QString::number(qint64(age))
                               : QString::number(age, 'g', 15);
    return QCoreApplication::translate("BirthdayScan", "%1. birthday").arg(number);
}

QString sortableBirthday(QStringView geb) {
    QString text;
    text.reserve(10);
    return text.append(geb.mid(6, 4)).append(geb.mid(2, 4)).append(geb.mid(0, 2));
}

namespace {

// Where a birthday falls from today: the days ahead to its next time within the forward
// span (or today), the days behind to its last time within the backward span.
struct Nearness {
    qint64 ahead = -1; // -1: not within the span
    const Year* yearAhead = nullptr;
    qint64 behind = -1;
    const Year* yearBehind = nullptr;
    BirthdayPieces pieces;

    bool near() const { return ahead >= 0 || behind >= 0; }
};

// The spans and today as every entry's test needs them.
class SpanTest {
public:
    SpanTest(BirthdaySpans spans, const QDate& today)
        : m_spans(spans), m_lastYear(today.year() - 1), m_thisYear(today.year()),
          m_nextYear(today.year() + 1),
          m_today(dayNumber(today.year(), today.month(), today.day())) {}

    // Entries with an empty birthday or one starting with "?" are passed over.
    Nearness of(QStringView geb) const {
        Nearness out;
        if (geb.isEmpty() || geb.front() == u'?')
            return out;
        out.pieces = birthdayPieces(geb);
        const auto date = dayOfYear(out.pieces);
        if (!date)
            return out; // a day and month the calendar never meets
        const qint64 thisTime = occurrenceIn(*date, m_thisYear);
        if (thisTime == m_today) {
            out.ahead = 0;
            out.yearAhead = &m_thisYear;
        } else {
            const bool later = thisTime > m_today;
            const qint64 ahead = (later ? thisTime : occurrenceIn(*date, m_nextYear)) - m_today;
            if (double(ahead) <= m_spans.forward) {
                out.ahead = ahead;
                out.yearAhead = later ? &m_thisYear : &m_nextYear;
            }
        }
        const bool earlier = thisTime < m_today;
        const qint64 behind = m_today - (earlier ? thisTime : occurrenceIn(*date, m_lastYear));
        if (behind <= m_spans.backward) {
            out.behind = behind;
            out.yearBehind = earlier ? &m_thisYear : &m_lastYear;
        }
        return out;
    }

private:
    BirthdaySpans m_spans;
    Year m_lastYear;
    Year m_thisYear;
    Year m_nextYear;
    qint64 m_today;
};

} // namespace

struct BirthdayNearTest::Data : SpanTest {
    using SpanTest::SpanTest;
};

BirthdayNearTest::BirthdayNearTest(BirthdaySpans spans, const QDate& today)
    : m_data(std::make_unique<Data>(spans, today)) {}

BirthdayNearTest::~BirthdayNearTest() = default;

bool BirthdayNearTest::near(const QString& geb) const {
    return m_data->of(geb).near();
}

QList<BirthdayRow> scanBirthdays(const AddressTable& table, BirthdaySpans spans, bool sortableDates,
                                 const QDate& today) {
    QList<BirthdayRow> rows;
    rows.reserve(table.count); // usually plenty; two rows an entry at the most
    SharedTexts& texts = SharedTexts::instance();
    const SpanTest test(spans, today);
    QVarLengthArray<char16_t, 16> buffer;
    for (int i = 1; i <= table.count; ++i) {
        const PackedRecord& entry = table[i];
        const QStringView geb = asUtf16(entry.view(Field::geb), buffer);
        const Nearness near = test.of(geb);
        if (!near.near())
            continue;
        const QString* whenAhead = near.ahead >= 0 ? &texts.ahead(near.ahead) : nullptr;
        const QString* whenBehind = near.behind >= 0 ? &texts.behind(near.behind) : nullptr;

        QString name = entry.listLine();
        QString birthday = sortableDates ? sortableBirthday(geb) : geb.toString();
        auto age = [&](const Year* year) {
            return near.pieces.hasYear ? texts.age(double(year->number) - near.pieces.year)
                                       : QString();
        };
        if (whenAhead && whenBehind)
            rows.emplaceBack(BirthdayRow{name, birthday, *whenAhead, age(near.yearAhead)});
        if (whenBehind)
            rows.emplaceBack(BirthdayRow{std::move(name), std::move(birthday), *whenBehind,
                                         age(near.yearBehind)});
        else
            rows.emplaceBack(
                BirthdayRow{std::move(name), std::move(birthday), *whenAhead, age(near.yearAhead)});
    }
    return rows;
}
