// Two versions of a book put together by their entries' identities.
#include "core/data/book_merge.h"
#include "support/table_column.h"

#include <QTest>

#include <memory>

namespace {

// A book from "identity:first name" items ("3:Ann"); identity 0 is none.
std::unique_ptr<AddressTable> book(const QStringList& items) {
    auto table = std::make_unique<AddressTable>();
    // An item that is no number before the colon gets identity 0, because toULongLong returns 0
    // for it. So "-" becomes one entry without a name; merge() passes no base at all for that item
    // list.
    for (const QString& item : items) {
        // Entries count from 1: the count goes up first and is then the index, so the first item
        // lands in entry 1 of a book of count 1.
        const int i = ++table->count;
        (*table)[i].setText(Field::vn, item.section(u':', 1));
        (*table)[i].setIdentity(item.section(u':', 0, 0).toULongLong());
    }
    return table;
}

} // namespace

class TestBookMerge : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void merge_data();
    void merge();
    void tooManyForOneBook();
};

void TestBookMerge::merge_data() {
    QTest::addColumn<QStringList>("base"); // {"-"}: no base
    QTest::addColumn<QStringList>("mine");
    QTest::addColumn<QStringList>("theirs");
    QTest::addColumn<QStringList>("merged");
    // Merged entries whose text only my version has. A removal made here is not counted: the rows
    // "removed here" expect 0.
    QTest::addColumn<int>("fromMine");
    // Counted once for each pair that stays: Anna and Annie side by side make 1, not 2.
    QTest::addColumn<int>("keptTwice");
    const QStringList ab{"1:Ann", "2:Bob"};
    QTest::newRow("nobody changed anything")
        << ab << ab << ab << QStringList{"Ann", "Bob"} << 0 << 0;
    QTest::newRow("changed here") << ab << QStringList{"1:Ann", "2:Bobby"} << ab
                                  << QStringList{"Ann", "Bobby"} << 1 << 0;
    QTest::newRow("changed there")
        << ab << ab << QStringList{"1:Anna", "2:Bob"} << QStringList{"Anna", "Bob"} << 0 << 0;
    QTest::newRow("changed alike on both sides")
        << ab << QStringList{"1:Anna", "2:Bob"} << QStringList{"1:Anna", "2:Bob"}
        << QStringList{"Anna", "Bob"} << 0 << 0;
    // Identity 1 was Ann in the base and has a new text on each side, so neither may win silently.
    // Annie is the one entry from mine, and the pair counts as one kept twice.
    QTest::newRow("changed differently on both sides: both kept, mine after theirs")
        << ab << QStringList{"1:Annie", "2:Bob"} << QStringList{"1:Anna", "2:Bob"}
        << QStringList{"Anna", "Annie", "Bob"} << 1 << 1;
    // The order of theirs decides. Moving Bob to the front here leaves no trace in the merged
    // book, and a move alone does not count as a change that competes with Anna.
    QTest::newRow("one side changed, the other moved it")
        << ab << QStringList{"2:Bob", "1:Ann"} << QStringList{"1:Anna", "2:Bob"}
        << QStringList{"Anna", "Bob"} << 0 << 0;
    QTest::newRow("removed here, left there: gone")
        << ab << QStringList{"2:Bob"} << ab << QStringList{"Bob"} << 0 << 0;
    // A change outweighs a removal, so an edit is not lost because the other side deleted the
    // entry. The row "removed there, changed here" is the same rule the other way round.
    QTest::newRow("removed here, changed there: theirs stays")
        << ab << QStringList{"2:Bob"} << QStringList{"1:Anna", "2:Bob"}
        << QStringList{"Anna", "Bob"} << 0 << 0;
    QTest::newRow("removed there, left here: gone")
        << ab << ab << QStringList{"1:Ann"} << QStringList{"Ann"} << 0 << 0;
    QTest::newRow("removed there, changed here: mine stays")
        << ab << QStringList{"1:Ann", "2:Bobby"} << QStringList{"1:Ann"}
        << QStringList{"Ann", "Bobby"} << 1 << 0;
    // Eve stands first in mine but comes last in the merged book, since only theirs gives
    // positions. Dan keeps his place between Ann and Bob.
    QTest::newRow("added on both sides: theirs in place, mine at the end")
        << ab << QStringList{"5:Eve", "1:Ann", "2:Bob"} << QStringList{"1:Ann", "6:Dan", "2:Bob"}
        << QStringList{"Ann", "Dan", "Bob", "Eve"} << 1 << 0;
    // Each side gave Eve an identity of its own, 5 and 6, so only the equal text can show that
    // they are one entry. Matching by identity alone would leave her in the book twice.
    QTest::newRow("the same added on both sides: once")
        << ab << QStringList{"1:Ann", "2:Bob", "5:Eve"} << QStringList{"1:Ann", "2:Bob", "6:Eve"}
        << QStringList{"Ann", "Bob", "Eve"} << 0 << 0;
    // None of their identities occurs in the base. Ann is still found by her text and does not
    // appear twice; Bob, unchanged here and absent there, goes, while Bobby stays. Eve, added
    // here, is the one entry from mine.
    QTest::newRow("identities lost there: known by texts")
        << ab << QStringList{"1:Ann", "2:Bob", "5:Eve"} << QStringList{"11:Ann", "12:Bobby"}
        << QStringList{"Ann", "Bobby", "Eve"} << 1 << 0;
    // Without a base a missing entry cannot be told from a removed one, so Bob and Cid both stay.
    // Identity 4 has two texts and keeps both, Danny before Dan; Dan and Cid are the 2 from mine.
    QTest::newRow("no base: nothing removed, each text once")
        << QStringList{"-"} << QStringList{"1:Ann", "3:Cid", "4:Dan"}
        << QStringList{"1:Ann", "2:Bob", "4:Danny"}
        << QStringList{"Ann", "Bob", "Danny", "Dan", "Cid"} << 2 << 1;
    // The column of a book without entries is expected as one empty string, not as an empty list.
    QTest::newRow("both emptied the book")
        << ab << QStringList{} << QStringList{} << QStringList{""} << 0 << 0;
}

void TestBookMerge::merge() {
    QFETCH(QStringList, base);
    QFETCH(QStringList, mine);
    QFETCH(QStringList, theirs);
    const auto baseBook = book(base);
    const auto mineBook = book(mine);
    const auto theirsBook = book(theirs);
    const bool hasBase = base != QStringList{"-"};
    const std::optional<MergedBook> merged =
        mergeBooks(hasBase ? baseBook.get() : nullptr, *mineBook, *theirsBook);
    // QVERIFY leaves the function when it fails, so merged is not dereferenced below without a
    // value.
    QVERIFY(merged);
    QTEST(column(merged->table, &AddressRecord::vn), "merged");
    QTEST(merged->fromMine, "fromMine");
    QTEST(merged->keptTwice, "keptTwice");
    // Expected in every row, even where both sides equal the base.
    QVERIFY(merged->table.dataChanged);
    QSet<quint64> identities; // every entry one of its own, as a save needs
    for (int i = 1; i <= merged->table.count; ++i)
        identities.insert(merged->table[i].identity());
    // A set drops duplicates, so equal sizes mean that no two entries share an identity. A single
    // 0 would still pass here, which is why it is looked for separately.
    QCOMPARE(identities.size(), merged->table.count);
    QVERIFY(!identities.contains(0));
}

void TestBookMerge::tooManyForOneBook() {
    auto mine = std::make_unique<AddressTable>();
    auto theirs = std::make_unique<AddressTable>();
    // With a capacity of 10 this is 6: two such books hold 12 entries, two more than fit.
    const int half = AddressTable::capacity / 2 + 1;
    // No text and no identity occurs in both books (mine has 1 to half, theirs half + 1 to 2 *
    // half). Nothing can be matched, so the merged count is the plain sum of both.
    for (int i = 1; i <= half; ++i) {
        (*mine)[i].setText(Field::vn, QStringLiteral("mine %1").arg(i));
        (*mine)[i].setIdentity(quint64(i));
        (*theirs)[i].setText(Field::vn, QStringLiteral("theirs %1").arg(i));
        (*theirs)[i].setIdentity(quint64(half + i));
    }
    mine->count = theirs->count = half;
    QVERIFY(!mergeBooks(nullptr, *mine, *theirs));
    // In the example of 10, 6 and 4 entries fill the book exactly, so the limit itself must still
    // be accepted. Lowering the count is enough to shorten the book; the entries behind it stay
    // filled.
    theirs->count = half - 2; // now they fit
    const std::optional<MergedBook> merged = mergeBooks(nullptr, *mine, *theirs);
    QVERIFY(merged);
    QCOMPARE(merged->table.count, AddressTable::capacity);
}

QTEST_GUILESS_MAIN(TestBookMerge)
#include "tst_book_merge.moc"
