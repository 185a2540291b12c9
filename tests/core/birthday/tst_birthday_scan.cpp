/*
 * Checks the birthday list in two ways: against expected texts written out by hand, and against a
 * second implementation, walkBirthdays, which must give equal rows for the same input. Each test
 * fills an AddressTable, whose entries start at index 1 and whose count is set by hand, then
 * passes it with the spans and a fixed "today" to scanBirthdays. No test reads the system clock,
 * so results do not depend on the day they run. The hand-written cases pin down wording and
 * limits; the calendar and random tests search for dates where the two implementations part.
 */
#include "core/birthday/scan.h"
#include "core/data/address_table.h"
#include "core/data/numeric_value.h"
#include "support/birthday_walk.h"

#include <QTest>

#include <random>

namespace {

// The two spans differ in type: the one ahead stays a fraction, the one behind is rounded to a
// 16-bit whole number. "7.5" therefore gives 7.5 ahead but 8 behind.
BirthdaySpans spansFromTexts(const QString& forward, const QString& backward) {
    return {numericValue(forward), roundToInt16(numericValue(backward))};
}

// Joins the two texts of a row with a bar, so that a case can state its expected rows as plain
// strings such as "    today !   |36. birthday". Name and birthday are left out here; rowTexts
// checks those.
QStringList whenAndWhat(const QList<BirthdayRow>& rows) {
    QStringList out;
    for (const BirthdayRow& r : rows)
        out << r.when + u'|' + r.what;
    return out;
}

// Every day of a leap year, then birthdays that are no date or are odd in another way.
void fillCalendarTable(AddressTable& table) {
    // n is raised before each use, so the first entry lands at index 1. The 366 days of 1980 fill
    // 1 to 366 and the ten odd texts follow, up to 376.
    int n = 0;
    for (QDate d(1980, 1, 1); d.year() == 1980; d = d.addDays(1))
        table[++n].setText(Field::geb, d.toString(QStringLiteral("dd.MM.yyyy")));
    for (const char* odd : {"29.02.1999", "31.04.1990", "00.00.2000", "5.3.1970", "?", "", "15.12",
                            "1x.12.1990", "31.12.2030", "01.01"})
        table[++n].setText(Field::geb, QString::fromLatin1(odd));
    // Each entry gets its own index as first name, so a row in a failed comparison can be traced
    // back to the birthday that produced it.
    for (int i = 1; i <= n; ++i)
        table[i].setText(Field::vn, QString::number(i));
    table.count = n;
}

} // namespace

// Qt Test pairs a slot with the one of the same name ending in _data: that one fills the table of
// cases, and the test slot then runs once for each row of it.
class TestBirthdayScan : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cases_data();
    void cases();
    void rowTexts();
    void sameAsTheWalk_data();
    void sameAsTheWalk();
    void sameAsTheWalkRandomly();
};

void TestBirthdayScan::cases_data() {
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QString>("geb");
    // The spans are kept as texts, not numbers, so that each case also goes through the number
    // reading and the rounding in spansFromTexts.
    QTest::addColumn<QString>("forward");
    QTest::addColumn<QString>("backward");
    QTest::addColumn<QStringList>("rows");

    const QDate dec16(2026, 12, 16);
    QTest::newRow("today") << dec16 << "16.12.1990"
                           << "7"
                           << "4" << QStringList{"    today !   |36. birthday"};
    QTest::newRow("today with no span ahead") << dec16 << "16.12.1990"
                                              << "0"
                                              << "0" << QStringList{"    today !   |36. birthday"};
    // A birthday today is listed even when the span ahead is below zero; the span only limits the
    // days after today.
    QTest::newRow("today with a negative span")
        << dec16 << "16.12.1990"
        << "-3"
        << "0" << QStringList{"    today !   |36. birthday"};
    QTest::newRow("tomorrow") << dec16 << "17.12.1990"
                              << "7"
                              << "4" << QStringList{"     tomorrow     |36. birthday"};
    QTest::newRow("in 5 days") << dec16 << "21.12.1990"
                               << "7"
                               << "4" << QStringList{" in   5 days |36. birthday"};
    QTest::newRow("in 15 days") << dec16 << "31.12.1990"
                                << "15"
                                << "4" << QStringList{" in  15 days |36. birthday"};
    // 1 January to 1 May 2026 is 31 + 28 + 31 + 30 = 120 days, exactly the span, so the limit
    // itself is included. Three digits also fill the number's padded width.
    QTest::newRow("in 120 days") << QDate(2026, 1, 1) << "01.05.1990"
                                 << "120"
                                 << "0" << QStringList{" in 120 days |36. birthday"};
    // The 25th is 9 days after the 16th, outside the 7 allowed.
    QTest::newRow("beyond the span ahead") << dec16 << "25.12.1990"
                                           << "7"
                                           << "4" << QStringList{};
    QTest::newRow("yesterday") << dec16 << "15.12.1990"
                               << "7"
                               << "4" << QStringList{"    yesterday    |36. birthday"};
    QTest::newRow("5 days ago") << dec16 << "11.12.1990"
                                << "0"
                                << "5" << QStringList{"   5 days ago|36. birthday"};
    QTest::newRow("15 days ago") << dec16 << "01.12.1990"
                                 << "0"
                                 << "15" << QStringList{"  15 days ago|36. birthday"};
    // The age belongs to the year of the birthday found, not to the year of today: 2 January 2026
    // less 1980 gives 46, although today is still in 2025.
    QTest::newRow("ahead into next year") << QDate(2025, 12, 30) << "02.01.1980"
                                          << "7"
                                          << "0" << QStringList{" in   3 days |46. birthday"};
    // The same rule looking back: the match is 30 December 2025, so the age is 45 although today
    // is in 2026.
    QTest::newRow("behind into last year") << QDate(2026, 1, 2) << "30.12.1980"
                                           << "0"
                                           << "4" << QStringList{"   3 days ago|45. birthday"};
    QTest::newRow("back from 1 March, leap year")
        << QDate(2024, 3, 1) << "29.02.2000"
        << "0"
        << "1" << QStringList{"    yesterday    |24. birthday"};
    QTest::newRow("back from 1 March, common year")
        << QDate(2023, 3, 1) << "28.02.2000"
        << "0"
        << "1" << QStringList{"    yesterday    |23. birthday"};
    // In a common year a birthday on 29 February counts as 28 February, so on 1 March 2023 it was
    // yesterday. The leap-year case above keeps it on the 29th.
    QTest::newRow("29 February on 28 February of a common year")
        << QDate(2023, 3, 1) << "29.02.2000"
        << "0"
        << "1" << QStringList{"    yesterday    |23. birthday"};
    QTest::newRow("29 February today in a common year")
        << QDate(2023, 2, 28) << "29.02.2000"
        << "0"
        << "0" << QStringList{"    today !   |23. birthday"};
    QTest::newRow("31 July") << QDate(2026, 7, 29) << "31.07.1980"
                             << "2"
                             << "0" << QStringList{" in   2 days |46. birthday"};
    QTest::newRow("empty birthday") << dec16 << ""
                                    << "400"
                                    << "400" << QStringList{};
    QTest::newRow("unknown birthday") << dec16 << "??.??.1970"
                                      << "400"
                                      << "400" << QStringList{};
    // Spans of 400 days cover the whole year, so the empty result comes from the text alone: day
    // and month without leading zeros are not accepted as a birthday.
    QTest::newRow("not normalised") << QDate(2026, 3, 5) << "5.3.1970"
                                    << "400"
                                    << "400" << QStringList{};
    // Without a year the row is still listed, but the text after the bar stays empty because no
    // age can be worked out.
    QTest::newRow("no year: no age") << dec16 << "16.12"
                                     << "0"
                                     << "0" << QStringList{"    today !   |"};
    QTest::newRow("no year, as an import writes it") << dec16 << "16.12."
                                                     << "0"
                                                     << "0" << QStringList{"    today !   |"};
    // The age is a plain difference of years and may be negative: 2026 - 2030 = -4.
    QTest::newRow("born later than the match") << dec16 << "16.12.2030"
                                               << "0"
                                               << "0" << QStringList{"    today !   |-4. birthday"};
    QTest::newRow("7.5 ahead covers 7 days") << dec16 << "23.12.1990"
                                             << "7.5"
                                             << "0" << QStringList{" in   7 days |36. birthday"};
    // The 24th is 8 days ahead and 8 is more than 7.5, so the span ahead is not rounded up. The
    // case for 7.5 behind shows the opposite.
    QTest::newRow("7.5 ahead not 8 days") << dec16 << "24.12.1990"
                                          << "7.5"
                                          << "0" << QStringList{};
    QTest::newRow("7.5 behind covers 8 days") << dec16 << "08.12.1990"
                                              << "0"
                                              << "7.5" << QStringList{"   8 days ago|36. birthday"};
    // A half is rounded to the even neighbour: 2.5 becomes 2, while 7.5 becomes 8. The birthday 3
    // days ago is therefore out of reach.
    QTest::newRow("2.5 behind is 2 days") << dec16 << "13.12.1990"
                                          << "0"
                                          << "2.5" << QStringList{};
    // One entry can give two rows, the one ahead first. The next birthday is 10 days away and the
    // last one was 365 - 10 = 355 days ago, which lies within 360; each has the age of its own
    // year.
    QTest::newRow("both ways") << QDate(2023, 6, 1) << "11.06.2000"
                               << "10"
                               << "360"
                               << QStringList{" in  10 days |23. birthday",
                                              " 355 days ago|22. birthday"};
    QTest::newRow("today and a year ago")
        << dec16 << "16.12.1990"
        << "0"
        << "365" << QStringList{"    today !   |36. birthday", " 365 days ago|35. birthday"};
    // A span of many years still gives only the latest past birthday, 17 December 2025. The value
    // 32767 is the largest a qint16 can hold, so it also tests the upper end of the span behind.
    QTest::newRow("thousands of days behind")
        << dec16 << "17.12.1990"
        << "0"
        << "32767" << QStringList{" 364 days ago|35. birthday"};
    // 31 April is dropped rather than moved to a neighbouring day, unlike 29 February.
    QTest::newRow("no such day") << dec16 << "31.04.1990"
                                 << "800"
                                 << "800" << QStringList{};
}

void TestBirthdayScan::cases() {
    QFETCH(QDate, today);
    QFETCH(QString, geb);
    QFETCH(QString, forward);
    QFETCH(QString, backward);
    AddressTable table;
    table[1].setText(Field::vn, QStringLiteral("Ann"));
    table[1].setText(Field::geb, geb);
    table.count = 1;
    const BirthdaySpans spans = spansFromTexts(forward, backward);
    const auto rows = scanBirthdays(table, spans, false, today);
    QTEST(whenAndWhat(rows), "rows");
    // The texts above cover only two members of a row. This compares whole rows with the second
    // implementation, so the hand-written cases check that one as well.
    QCOMPARE(rows, walkBirthdays(table, spans, false, today));
}

void TestBirthdayScan::rowTexts() {
    AddressTable table;
    table[1] = {};
    table[1].setText(Field::nn, QStringLiteral("Nobody"));
    table[1].setText(Field::geb, QStringLiteral("25.12.1970"));
    table[2].setText(Field::vn, QStringLiteral("Eve"));
    table[2].setText(Field::geb, QStringLiteral("24.12.1980"));
    // This entry has no birthday and must give no row, which is why two rows are expected from
    // three entries.
    table[3].setText(Field::vn, QStringLiteral("Skipped"));
    table.count = 3;
    const QDate today(2026, 12, 24);
    const auto plain = scanBirthdays(table, {7, 4}, false, today);
    QCOMPARE(plain.size(), 2);
    // The name is first name, blank, last name, and the blank stays when one of them is empty: "
    // Nobody" here and "Eve " below. Rows keep the order of the table, so tomorrow's birthday
    // comes before today's.
    QCOMPARE(plain[0],
             (BirthdayRow{QStringLiteral(" Nobody"), QStringLiteral("25.12.1970"),
                          QStringLiteral("     tomorrow     "), QStringLiteral("56. birthday")}));
    QCOMPARE(plain[1].name, QStringLiteral("Eve "));
    // The third argument turns the birthday text round to year, month, day, so that sorting it as
    // text sorts it by date.
    const auto sortable = scanBirthdays(table, {7, 4}, true, today);
    QCOMPARE(sortable[0].birthday, QStringLiteral("1970.12.25"));
    QCOMPARE(sortable[1].birthday, QStringLiteral("1980.12.24"));
}

void TestBirthdayScan::sameAsTheWalk_data() {
    QTest::addColumn<QDate>("today");
    // The dates lie around the turn of the year, the end of February in leap and common years, and
    // the end of a month, where day counts most easily slip by one.
    for (const QDate& d :
         {QDate(2025, 12, 30), QDate(2025, 12, 31), QDate(2026, 1, 1), QDate(2026, 1, 2),
          QDate(2024, 2, 28), QDate(2024, 2, 29), QDate(2024, 3, 1), QDate(2023, 2, 28),
          QDate(2023, 3, 1), QDate(2026, 7, 31), QDate(2026, 8, 1), QDate(2027, 12, 31)})
        QTest::newRow(qPrintable(d.toString(Qt::ISODate))) << d;
}

void TestBirthdayScan::sameAsTheWalk() {
    QFETCH(QDate, today);
    AddressTable table;
    fillCalendarTable(table);
    // The spans run from nothing and negative values through one year, with 365 and 366 on either
    // side of a leap year's length, to 1500 days, which is more than four years.
    const BirthdaySpans spans[] = {{0, 0},     {-5, -5},   {1, 1},     {7.5, 7},
                                   {365, 365}, {366, 366}, {400, 800}, {1500, 1500}};
    for (const BirthdaySpans& s : spans) {
        for (bool sortable : {false, true}) {
            const auto rows = scanBirthdays(table, s, sortable, today);
            QCOMPARE(rows, walkBirthdays(table, s, sortable, today));
        }
    }
}

void TestBirthdayScan::sameAsTheWalkRandomly() {
    // The fixed seed gives the same numbers on each run, so a failure can be repeated.
    std::mt19937 rng(20261216);
    AddressTable table;
    table.count = 1;
    table[1].setText(Field::vn, QStringLiteral("R"));
    for (int i = 0; i < 20000; ++i) {
        // Today falls between 1999 and 2031 and the birth date between 1930 and 2039, so some
        // people are born after "today" and negative ages are compared too.
        const QDate today = QDate(1999, 1, 1).addDays(rng() % 12000);
        const QDate born = QDate(1930, 1, 1).addDays(rng() % 40000);
        table[1].setText(Field::geb, born.toString(QStringLiteral("dd.MM.yyyy")));
        // Both spans start from -20 to 879, and the one ahead gains 0 to 0.75 in quarters. The
        // cast to int must come before the subtraction, because rng() is unsigned and 5 - 20 would
        // wrap to a huge number.
        const BirthdaySpans spans{double(int(rng() % 900) - 20) + (rng() % 4) / 4.0,
                                  qint16(int(rng() % 900) - 20)};
        const auto rows = scanBirthdays(table, spans, false, today);
        const auto walked = walkBirthdays(table, spans, false, today);
        if (rows != walked) {
            // Names the date, the birthday and both spans, since a bare comparison of rows would
            // not show which random input led to the difference.
            QFAIL(qPrintable(QStringLiteral("differs on %1 for %2, spans %3/%4")
                                 .arg(today.toString(Qt::ISODate), table[1].text(Field::geb))
                                 .arg(spans.forward)
                                 .arg(spans.backward)));
        }
    }
}

// Supplies a main function with a QCoreApplication, so no display is needed. The .moc include
// after it is required because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestBirthdayScan)
#include "tst_birthday_scan.moc"
