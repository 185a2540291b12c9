/*
 * Checks ExchangeSort against literalExchangeSort, the plain loop that exchanges whole records. An
 * ExchangeSort is built from a filled table, runTo takes it forward to a given step, and syncTable
 * then brings the table to the order reached. Each entry carries its starting position in a field
 * that is not sorted by, or is compared through that field, so two results agree only if equal
 * texts also end in the same order. The tests go from small written-out cases to random tables and
 * to tables synced while the sort is still under way.
 */
#include "core/data/address_table.h"
#include "core/sort/table_sort.h"
#include "support/literal_sort.h"
#include "support/table_column.h"

#include <QTest>

#include <memory>
#include <random>

namespace {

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
    // Between steps the table is what the whole-record loop has made of it so far.
    AddressTable table;
    fill(table, {"d", "b", "d", "a", "c", "b", "a"});
    ExchangeSort sort(table, SortField::FirstName, true);
    // One ExchangeSort goes on from step to step on the same table, while the literal table starts
    // afresh and runs the first step steps. A slot missed by an earlier sync would therefore show
    // up in a later comparison.
    for (int step = 1; step <= sort.count(); ++step) {
        sort.runTo(step);
        sort.syncTable(table);
        AddressTable literal;
        fill(literal, {"d", "b", "d", "a", "c", "b", "a"});
        literalExchangeSort(literal, SortField::FirstName, true, step);
        QCOMPARE(column(table, &AddressRecord::nn), column(literal, &AddressRecord::nn));
    }
    // The sync at the last step has already placed everything, and no step has run since.
    QVERIFY(sort.syncTable(table).empty()); // nothing left to place
}

// A longer table, few texts (long runs of ties), synced now and then as the sort window
// does: after each stretch of steps the table is what the literal loop has made of it.
void TestTableSort::tableFollowsInStretches_data() {
    QTest::addColumn<bool>("descending");
    QTest::newRow("ascending") << false;
    QTest::newRow("descending") << true;
}

void TestTableSort::tableFollowsInStretches() {
    QFETCH(bool, descending);
    std::mt19937 rng(descending ? 5u : 6u);
    QStringList names;
    // Six letters over 600 entries make about 100 entries for each text.
    for (int i = 0; i < 600; ++i)
        names << QString(QChar(u'a' + int(rng() % 6)));
    auto table = std::make_unique<AddressTable>();
    fill(*table, names);
    ExchangeSort sort(*table, SortField::FirstName, descending);
    auto literal = std::make_unique<AddressTable>();
    // The bound reaches past the count so that the last, shorter stretch is run too. With 600
    // steps, 16 stretches end at 592 and the next step is 629, still within 636; runTo is then
    // asked for more steps than there are, and the literal loop is held to 600.
    for (int step = 37; step <= sort.count() + 36; step += 37) {
        sort.runTo(step);
        sort.syncTable(*table);
        // The literal table was sorted in the previous pass, so it is filled again from names
        // before it runs from the first step.
        fill(*literal, names);
        literalExchangeSort(*literal, SortField::FirstName, descending, std::min(step, 600));
        QCOMPARE(column(*table, &AddressRecord::nn), column(*literal, &AddressRecord::nn));
    }
}

QTEST_GUILESS_MAIN(TestTableSort)
#include "tst_table_sort.moc"
