/*
 * Checks the search across an entry's fields and the two edits that shift entries, inserting a
 * blank one and removing the current one. Entries are numbered from 1 to the table's count, and
 * hits and the current entry are such numbers. The edits work on table.current, so the tests set
 * it before the call and check afterwards both the order of the names and where current points.
 */
#include "core/data/address_table.h"
#include "core/main_window/search.h"
#include "core/main_window/table_edit.h"
#include "support/table_column.h"

#include <QTest>

namespace {

QStringList firstNames(const AddressTable& table) {
    return column(table, &AddressRecord::vn);
}

// List index 0 goes to slot 1. Each slot is reset first so that nothing but the name is set; slots
// beyond the new count are left as they were.
void fill(AddressTable& table, const QStringList& names) {
    for (int i = 0; i < names.size(); ++i) {
        table[i + 1] = AddressRecord{};
        table[i + 1].setText(Field::vn, names[i]);
    }
    table.count = int(names.size());
}

} // namespace

class TestSearchEdit : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void search_data();
    void search();
    void hitsAreCapped();
    void caption();
    void insert_data();
    void insert();
    void remove_data();
    void remove();
};

// Case is ignored, beyond ASCII too ("müller" finds "MÜLLER"), and the hits come in table order.
// The numbers refer to the four entries that search() sets up.
void TestSearchEdit::search_data() {
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<QList<int>>("hits");
    QTest::newRow("upper case") << "ROME" << QList<int>{1, 3};
    QTest::newRow("mixed case") << "Rome" << QList<int>{1, 3};
    QTest::newRow("lower case") << "rome" << QList<int>{1, 3};
    QTest::newRow("accented letters") << QString::fromUtf8("müller") << QList<int>{2};
    QTest::newRow("only in the phones") << "0171" << QList<int>{4};
    QTest::newRow("only in the e-mail") << "@example" << QList<int>{4};
    QTest::newRow("only in the picture") << "anna.jpg" << QList<int>{4};
    QTest::newRow("only in the birthday") << "1970" << QList<int>{4};
    // The keyword is not trimmed: "trip to rome" has a blank before the word, the town "Rome" in
    // entry 1 does not.
    QTest::newRow("leading blank") << " rome" << QList<int>{3};
    QTest::newRow("nothing") << "zzz" << QList<int>{};
}

void TestSearchEdit::search() {
    QFETCH(QString, keyword);
    AddressTable table;
    table[1].setText(Field::ort, QStringLiteral("Rome"));
    table[2].setText(Field::nn, QString::fromUtf8("MÜLLER"));
    table[3].setText(Field::info, QStringLiteral("trip to rome"));
    table[4].setText(Field::tel, QStringLiteral("030 1;0171 2"));
    table[4].setText(Field::email, QStringLiteral("a@example.org"));
    table[4].setText(Field::bild, QStringLiteral("/pics/anna.jpg"));
    table[4].setText(Field::geb, QStringLiteral("01.02.1970"));
    table.count = 4;
    QTEST(searchHits(table, keyword), "hits");
}

// With 1001 matching entries the search stops at 1000 hits, and the last being entry 1000 shows
// that the first ones are kept.
void TestSearchEdit::hitsAreCapped() {
    AddressTable table;
    for (int i = 1; i <= 1001; ++i)
        table[i].setText(Field::vn, QStringLiteral("Smith"));
    table.count = 1001;
    const QList<int> hits = searchHits(table, QStringLiteral("smith"));
    QCOMPARE(hits.size(), 1000);
    QCOMPARE(hits.last(), 1000);
}

void TestSearchEdit::caption() {
    QCOMPARE(hitCaption(3, 5, QStringLiteral("rome")),
             QStringLiteral("  Hit  3 / 5   of  ''rome''"));
}

// The blank entry goes right behind the current one and becomes the current one itself.
void TestSearchEdit::insert_data() {
    QTest::addColumn<int>("current");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<int>("currentAfter");
    QTest::newRow("after the second of three") << 2 << QStringList{"A", "B", "", "C"} << 3;
    QTest::newRow("after the last") << 3 << QStringList{"A", "B", "C", ""} << 4;
    QTest::newRow("after the first") << 1 << QStringList{"A", "", "B", "C"} << 2;
}

void TestSearchEdit::insert() {
    QFETCH(int, current);
    AddressTable table;
    fill(table, {"A", "B", "C"});
    // With current 2 the blank takes slot 3, where C and its picture were. Comparing the whole
    // record below shows that no field of C stays behind.
    table[3].setText(Field::bild, QStringLiteral("pic"));
    table.current = current;
    insertBlankAfterCurrent(table);
    QTEST(firstNames(table), "after");
    QTEST(table.current, "currentAfter");
    QCOMPARE(table[table.current], AddressRecord{});
}

// The current number stays, so the following entry moves under it; only when the last entry goes
// does it step back by one.
void TestSearchEdit::remove_data() {
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<int>("current");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<int>("currentAfter");
    QTest::newRow("the last") << QStringList{"A", "B", "C"} << 3 << QStringList{"A", "B"} << 2;
    QTest::newRow("the first") << QStringList{"A", "B", "C"} << 1 << QStringList{"B", "C"} << 1;
    QTest::newRow("the middle") << QStringList{"A", "B", "C"} << 2 << QStringList{"A", "C"} << 2;
    // The table never becomes empty: removing the only entry leaves one with a default name.
    QTest::newRow("the only") << QStringList{"A"} << 1 << QStringList{"new entry"} << 1;
}

void TestSearchEdit::remove() {
    QFETCH(QStringList, before);
    QFETCH(int, current);
    AddressTable table;
    fill(table, before);
    // These extra fields matter when the only entry is removed: its slot is used again, and the
    // comparison at the end fails if the picture or phone survives.
    table[current].setText(Field::bild, QStringLiteral("pic"));
    table[current].setText(Field::tel, QStringLiteral("1"));
    table.current = current;
    removeCurrentEntry(table);
    QTEST(firstNames(table), "after");
    QTEST(table.current, "currentAfter");
    if (before.size() == 1) {
        AddressRecord blank;
        blank.vn = QStringLiteral("new entry");
        QCOMPARE(table[1], blank);
    }
}

QTEST_GUILESS_MAIN(TestSearchEdit)
#include "tst_search_edit.moc"
