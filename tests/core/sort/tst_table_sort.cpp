#include "core/data/address_table.h"
#include "core/sort/exchange_order.h"
#include "core/sort/table_sort.h"
#include "support/literal_sort.h"
#include "support/table_column.h"

#include <QTest>

#include <algorithm>
#include <functional>
#include <memory>
#include <numeric>
#include <random>

namespace {

// The loop itself on ranks: for each place i, every later place j from the last back to i,
// exchanged when the key at i is the greater (ascending) or not the greater (descending).
// The places' origins afterwards.
std::vector<std::uint32_t> literalOrder(const std::vector<std::uint32_t>& keys, bool descending) {
    std::vector<std::uint32_t> key = keys;
    std::vector<std::uint32_t> from(keys.size());
    std::iota(from.begin(), from.end(), 0u);
    for (std::size_t i = 0; i < key.size(); ++i) {
        for (std::size_t j = key.size(); j-- > i;) {
            if (descending ? !(key[i] > key[j]) : key[i] > key[j]) {
                std::swap(key[i], key[j]);
                std::swap(from[i], from[j]);
            }
        }
    }
    return from;
}

// Calls visit with every pattern of ties of length n: each sequence of ranks whose values
// are 0..r-1 for some r, each used.
void everyPattern(
    std::size_t n,
    const std::function<void(const std::vector<std::uint32_t>&, std::uint32_t)>& visit) {
    std::vector<std::uint32_t> keys(n, 0);
    for (;;) {
        std::uint32_t top = 0;
        std::vector<bool> used(n + 1, false);
        for (std::uint32_t k : keys) {
            used[k] = true;
            top = std::max(top, k + 1);
        }
        if (std::all_of(used.begin(), used.begin() + top, [](bool u) { return u; }))
            visit(keys, top);
        std::size_t at = 0; // the next sequence over 0..n-1, counting
        while (at < n && ++keys[at] == n)
            keys[at++] = 0;
        if (at == n)
            return;
    }
}

// Entries with the given first names; the family name records where each came from.
void fill(AddressTable& table, const QStringList& firstNames) {
    // The list counts from 0 and the table from 1, so firstNames[0] goes to slot 1 with the family
    // name "1". Each slot is cleared first because a table may be filled again after a sort.
    for (int i = 0; i < firstNames.size(); ++i) {
        table[i + 1] = AddressRecord{};
        table[i + 1].setText(Field::vn, firstNames[i]);
        table[i + 1].setText(Field::nn, QString::number(i + 1));
    }
    table.count = int(firstNames.size());
}

// Takes the whole sort in one go: all count() steps first, then a single sync that puts the final
// order into the table.
void sortFast(AddressTable& table, SortField field, bool descending) {
    ExchangeSort sort(table, field, descending);
    sort.runTo(sort.count());
    sort.syncTable(table);
}

} // namespace

class TestTableSort : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cases_data();
    void cases();
    void sameAsWholeRecordExchanges_data();
    void sameAsWholeRecordExchanges();
    void tableFollowsEveryStep();
    void tableFollowsInStretches_data();
    void tableFollowsInStretches();
    void everyPatternOfTies();
    void largeRandomTables_data();
    void largeRandomTables();
};

void TestTableSort::cases_data() {
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<bool>("descending");
    QTest::addColumn<QStringList>("sorted");  // first names afterwards
    QTest::addColumn<QStringList>("origins"); // where each came from
    QTest::newRow("ascending") << QStringList{"b", "a", "c"} << false << QStringList{"a", "b", "c"}
                               << QStringList{"2", "1", "3"};
    QTest::newRow("descending") << QStringList{"b", "a", "c"} << true << QStringList{"c", "b", "a"}
                                << QStringList{"3", "1", "2"};
    // The order of equal texts is part of the expected result: the two Bs start at 1 and 2 and end
    // as 2, 1. A stable sort would give the origins 3, 1, 2 and fail here.
    QTest::newRow("ties exchanged ascending")
        << QStringList{"B", "B", "A"} << false << QStringList{"A", "B", "B"}
        << QStringList{"3", "2", "1"};
    // With two equal entries the one comparison exchanges them, so 1, 2 becomes 2, 1 although the
    // names look untouched.
    QTest::newRow("ties exchanged descending")
        << QStringList{"x", "x"} << true << QStringList{"x", "x"} << QStringList{"2", "1"};
    // Texts compare by character code, not by alphabet: Z is 90 and a is 97, so Zoe comes before
    // adam.
    QTest::newRow("capitals first") << QStringList{"adam", "Zoe"} << false
                                    << QStringList{"Zoe", "adam"} << QStringList{"2", "1"};
    QTest::newRow("empty first") << QStringList{"adam", "", "Zoe"} << false
                                 << QStringList{"", "Zoe", "adam"} << QStringList{"2", "3", "1"};
    // É has the code 201, above both E (69) and e (101), so it goes last instead of beside them.
    QTest::newRow("accents after both")
        << QStringList{"Émile", "emil", "Emil"} << false << QStringList{"Emil", "emil", "Émile"}
        << QStringList{"3", "2", "1"};
    QTest::newRow("a prefix is smaller") << QStringList{"Anna", "Ann"} << false
                                         << QStringList{"Ann", "Anna"} << QStringList{"2", "1"};
}

void TestTableSort::cases() {
    QFETCH(QStringList, names);
    QFETCH(bool, descending);
    AddressTable table;
    fill(table, names);
    AddressTable literal;
    fill(literal, names);
    sortFast(table, SortField::FirstName, descending);
    literalExchangeSort(literal, SortField::FirstName, descending);
    QTEST(column(table, &AddressRecord::vn), "sorted");
    QTEST(column(table, &AddressRecord::nn), "origins");
    // The plain loop must give the same origins, so the written-out rows hold for the reference
    // too, on which the random tests below rely.
    QCOMPARE(column(literal, &AddressRecord::nn), column(table, &AddressRecord::nn));
}

void TestTableSort::sameAsWholeRecordExchanges_data() {
    QTest::addColumn<int>("field");
    QTest::addColumn<bool>("descending");
    // The values 0 to 2 are cast to SortField in the test, which makes six rows with the two
    // directions.
    for (int field = 0; field < 3; ++field) {
        for (bool descending : {false, true})
            QTest::addRow("field %d %s", field, descending ? "descending" : "ascending")
                << field << descending;
    }
}

void TestTableSort::sameAsWholeRecordExchanges() {
    QFETCH(int, field);
    QFETCH(bool, descending);
    // Each row has its own fixed seed, from 7 for field 0 ascending to 12 for field 2 descending,
    // so a failure comes back the same on the next run.
    std::mt19937 rng(unsigned(7 + field * 2 + descending));
    // Latin-1 texts and wide ones: an entry with one wide letter is held as UTF-16.
    const QStringList many{"",    "a",   "A", "b", "B", "ab",   "Ab", "é",     "Zoe",
                           "zoe", "x y", "x", "ÿ", "€", "Łódź", "😀",  "\uFFFD"};
    // Two texts only: long runs of ties, the chains that run as the plain loop.
    const QStringList two{"a", "b"};
    // Two tables for all rounds: a table is 32001 slots, and each round fills only its n.
    auto tableHolder = std::make_unique<AddressTable>();
    auto literalHolder = std::make_unique<AddressTable>();
    AddressTable& table = *tableHolder;
    AddressTable& literal = *literalHolder;
    for (int round = 0; round < 1000; ++round) {
        // Rounds 3, 7, 11 and so on, a quarter of the 1000, draw from the two-text list.
        const QStringList& pool = round % 4 == 3 ? two : many;
        const int n = 1 + int(rng() % 200);
        for (int i = 1; i <= n; ++i) {
            AddressRecord entry;
            entry.vn = pool[int(rng() % pool.size())]; // few texts: many ties
            entry.nn = pool[int(rng() % pool.size())];
            entry.ort = pool[int(rng() % pool.size())];
            // The number is unique within the round, so equal info columns mean the same order of
            // entries, ties included.
            entry.info = QString::number(i);
            table[i] = entry;
        }
        table.count = n;
        // The copy has to be made before sortFast rearranges the table, or the two sorts would
        // start from different orders.
        for (int i = 1; i <= n; ++i)
            literal[i] = table[i];
        literal.count = n;
        sortFast(table, SortField(field), descending);
        literalExchangeSort(literal, SortField(field), descending);
        QCOMPARE(column(table, &AddressRecord::info), column(literal, &AddressRecord::info));
    }
}

void TestTableSort::tableFollowsEveryStep() {
    // After step i places 1..i hold what the whole-record loop puts there, for good.
    AddressTable table;
    fill(table, {"d", "b", "d", "a", "c", "b", "a"});
    ExchangeSort sort(table, SortField::FirstName, true);
    for (int step = 1; step <= sort.count(); ++step) {
        sort.runTo(step);
        sort.syncTable(table);
        AddressTable literal;
        fill(literal, {"d", "b", "d", "a", "c", "b", "a"});
        literalExchangeSort(literal, SortField::FirstName, true, step);
        QCOMPARE(column(table, &AddressRecord::nn).mid(0, step),
                 column(literal, &AddressRecord::nn).mid(0, step));
    }
    QVERIFY(sort.syncTable(table).empty()); // nothing left to place
}

// A longer table, few texts (long runs of ties), synced now and then as the sort window
// does: after each stretch of steps the places done are what the literal loop put there.
void TestTableSort::tableFollowsInStretches_data() {
    QTest::addColumn<bool>("descending");
    QTest::newRow("ascending") << false;
    QTest::newRow("descending") << true;
}

void TestTableSort::tableFollowsInStretches() {
    QFETCH(bool, descending);
    std::mt19937 rng(descending ? 5u : 6u);
    QStringList names;
    for (int i = 0; i < 600; ++i)
        names << QString(QChar(u'a' + int(rng() % 6)));
    auto table = std::make_unique<AddressTable>();
    fill(*table, names);
    ExchangeSort sort(*table, SortField::FirstName, descending);
    auto literal = std::make_unique<AddressTable>();
    for (int step = 37; step <= sort.count() + 36; step += 37) {
        sort.runTo(step);
        sort.syncTable(*table);
        fill(*literal, names);
        const int done = std::min(step, 600);
        literalExchangeSort(*literal, SortField::FirstName, descending, done);
        QCOMPARE(column(*table, &AddressRecord::nn).mid(0, done),
                 column(*literal, &AddressRecord::nn).mid(0, done));
    }
}

void TestTableSort::everyPatternOfTies() {
    // Every way equal keys can lie in a table of up to 8 entries, both directions.
    int patterns = 0;
    for (std::size_t n = 0; n <= 8; ++n) {
        everyPattern(n, [&](const std::vector<std::uint32_t>& keys, std::uint32_t ranks) {
            ++patterns;
            for (bool descending : {false, true}) {
                if (exchangeOrder(keys, ranks, descending) != literalOrder(keys, descending)) {
                    QString shown;
                    for (std::uint32_t k : keys)
                        shown += QString::number(k);
                    QFAIL(qPrintable(QStringLiteral("%1 %2").arg(
                        shown,
                        descending ? QStringLiteral("descending") : QStringLiteral("ascending"))));
                }
            }
        });
    }
    QCOMPARE(patterns, 598445); // the ordered Bell numbers 1, 1, 3, 13, ..., 545835 summed
}

void TestTableSort::largeRandomTables_data() {
    QTest::addColumn<std::uint32_t>("letters"); // how many texts there are
    QTest::newRow("two texts") << 2u;
    QTest::newRow("five texts") << 5u;
    QTest::newRow("forty texts") << 40u;
    QTest::newRow("mostly distinct") << 100000u;
}

void TestTableSort::largeRandomTables() {
    QFETCH(std::uint32_t, letters);
    std::mt19937 rng(letters);
    for (int round = 0; round < 12; ++round) {
        const std::size_t n = 1 + rng() % 2000;
        std::vector<std::uint32_t> raw(n);
        for (std::uint32_t& k : raw)
            k = std::uint32_t(rng() % letters);
        // Ranks as the sort makes them: the values used, numbered from 0.
        std::vector<std::uint32_t> values = raw;
        std::sort(values.begin(), values.end());
        values.erase(std::unique(values.begin(), values.end()), values.end());
        for (std::uint32_t& k : raw)
            k = std::uint32_t(std::lower_bound(values.begin(), values.end(), k) - values.begin());
        for (bool descending : {false, true})
            QVERIFY(exchangeOrder(raw, std::uint32_t(values.size()), descending) ==
                    literalOrder(raw, descending));
    }
}

QTEST_GUILESS_MAIN(TestTableSort)
#include "tst_table_sort.moc"
