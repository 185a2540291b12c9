/*
 * Fills the slots from 1 upwards with entries put together from short word lists. All choices come
 * from one seeded generator, and each draw moves it on, so adding a field or a list entry changes
 * what later draws produce.
 */
#include "sample_table.h"

#include <QStringList>

#include <random>

namespace {

const QStringList kFirst = {"Anna", "Bernd",  "Clara",  "Dieter", "Eva",   "Frank",  "Gisela",
                            "Hans", "Ingrid", "Jürgen", "Karin",  "Lukas", "Marie",  "Nils",
                            "Olga", "Paul",   "Renée",  "Stefan", "Tanja", "Ulrich", "Zoë"};
const QStringList kFamily = {"Müller", "Schmidt", "Schneider", "Fischer",  "Weber",  "Meyer",
                             "Wagner", "Becker",  "Schulz",    "Hoffmann", "Koch",   "Richter",
                             "Klein",  "Wolf",    "Schröder",  "Neumann",  "Dubois", "García"};
const QStringList kCity = {"Berlin",     "Hamburg", "München",  "Köln",  "Frankfurt", "Stuttgart",
                           "Düsseldorf", "Leipzig", "Dortmund", "Essen", "Bremen",    "Dresden"};
const QStringList kStreet = {"Hauptstraße", "Schulstraße", "Gartenweg",  "Bahnhofstraße",
                             "Lindenallee", "Am Markt",    "Kirchgasse", "Bergstraße"};
const QStringList kCountry = {"Germany", "Austria", "Schweiz", "France", "España"};
const QStringList kInfo = {"Met at the conference in spring.", "Old school friend.",
                           "Colleague from the project team.", "Neighbour, has a spare key.",
                           "Call only in the evening."};

} // namespace

void fillSampleTable(AddressTable& table, int count, unsigned seed) {
    std::mt19937 rng(seed);
    // The list must not be empty, as its size is the divisor. A draw of 45 over the 21 first names
    // gives index 3, "Dieter".
    auto pick = [&](const QStringList& list) { return list[int(rng() % unsigned(list.size()))]; };
    // Digits are joined as text, so leading zeros stay: number(3) can give "007".
    auto number = [&](int digits) {
        QString s;
        for (int i = 0; i < digits; ++i)
            s += QChar(u'0' + int(rng() % 10));
        return s;
    };
    for (int i = 1; i <= count; ++i) {
        AddressRecord r;
        r.vn = pick(kFirst);
        r.nn = pick(kFamily);
        // Two phone numbers share the field, parted by a semicolon, as in "0123 4567890;045
        // 678901".
        r.tel = QStringLiteral("0%1 %2;0%3 %4").arg(number(3), number(7), number(2), number(6));
        // Days stop at 28 so that the date exists in every month; years run from 1930 to 2019.
        r.geb = QStringLiteral("%1.%2.%3")
                    .arg(1 + rng() % 28, 2, 10, QChar(u'0'))
                    .arg(1 + rng() % 12, 2, 10, QChar(u'0'))
                    .arg(1930 + rng() % 90);
        r.ort = pick(kCity);
        r.str = pick(kStreet) + u' ' + number(2);
        r.land = pick(kCountry);
        r.info = pick(kInfo);
        r.email = r.vn.toLower() + u'.' + r.nn.toLower() + QStringLiteral("@example.org");
        r.url = QStringLiteral("https://www.example.org/~") + r.nn.toLower();
        // About one entry in four gets a picture path, and the slot number makes each path
        // different.
        r.bild = (rng() % 4 == 0) ? QStringLiteral("/home/user/Pictures/%1.jpg").arg(i) : QString();
        table[i] = r;
    }
    table.count = count;
    // dataChanged is left alone, so a caller that wants to save the table must set it.
    table.current = 1;
}
