// Entries of an import that are people already in the book (a phone's copy of a contact
// with one more number): completed there instead of added twice.
#include "core/data/address_table.h"
#include "core/exchange/import_plan.h"
#include "core/exchange/same_person.h"
#include "support/record_builder.h"

#include <QTest>

// Turns hand-made records into an import plan, lets findSamePeople sort out those that are a book
// entry already, and carries the plan out on a table. The plan is looked at before applyImport
// (merges against additions) and the table after it, so a wrong decision and a wrong execution
// fail at different lines. One test runs single records through a table of cases. The other uses
// one plan twice, first on a changed copy of the book and then, with its merge undone, on the book
// itself.
class TestSamePerson : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void foundOrNot_data();
    void foundOrNot();
    void carriedOutAndKeptApart();
};

namespace {

// Two numbers, an e-mail address and a city, but no street: a case can share a number or an
// address, contradict the city or fill the gap.
const AddressRecord kAnn = entry()
                               .vn("Ann")
                               .nn("Lee")
                               .tel("work: 030 1234;mobile: 0171 555")
                               .email("ann@lee.de")
                               .ort("Köln");

// Takes the place of a file reader: the records go through the planner as if they had been read,
// and the tests call findSamePeople themselves.
ImportPlan planOf(const AddressTable& table, const QList<AddressRecord>& records) {
    ImportPlan plan;
    plan.itemsRead = int(records.size());
    ImportPlanner planner(table, plan, records.size());
    for (const AddressRecord& r : records) {
        ImportedEntry e;
        e.record = r;
        e.empty = false;
        planner.add(std::move(e), QStringLiteral("(card)"));
    }
    return plan;
}

} // namespace

void TestSamePerson::foundOrNot_data() {
    QTest::addColumn<AddressRecord>("incoming");
    QTest::addColumn<bool>("merged");
    QTest::addColumn<AddressRecord>("after"); // the book's entry after the merge

    // Case and outer spaces do not separate "ann " "LEE" from Ann Lee, and 0301234 is 030 1234
    // without its space. Only 089 777 is appended; the book's spelling and its "work:" label stay.
    QTest::newRow("a number in common (written otherwise), one more number")
        << AddressRecord(entry().vn("ann ").nn("LEE").tel("0301234;home: 089 777")) << true
        << AddressRecord(entry()
                             .vn("Ann")
                             .nn("Lee")
                             .tel("work: 030 1234;mobile: 0171 555;home: 089 777")
                             .email("ann@lee.de")
                             .ort("Köln"));
    QTest::newRow("an e-mail address in common, one more, and a street the book lacks")
        << AddressRecord(
               entry().vn("Ann").nn("Lee").email("work:ANN@lee.de;a@work.org").str("Weg 1"))
        << true
        << AddressRecord(entry()
                             .vn("Ann")
                             .nn("Lee")
                             .tel("work: 030 1234;mobile: 0171 555")
                             .email("ann@lee.de;a@work.org")
                             .ort("Köln")
                             .str("Weg 1"));
    QTest::newRow("the same name, nothing in common: another person")
        << AddressRecord(entry().vn("Ann").nn("Lee").tel("040 9999")) << false << kAnn;
    // The shared number would be enough, but Bonn against Köln speaks for two people, and a merge
    // would have to drop one city.
    QTest::newRow("a number in common but a city the book's entry says otherwise")
        << AddressRecord(entry().vn("Ann").nn("Lee").tel("030 1234").ort("Bonn")) << false << kAnn;
    QTest::newRow("another name, the same number")
        << AddressRecord(entry().vn("Bob").nn("Lee").tel("030 1234")) << false << kAnn;
    QTest::newRow("a short number in common is no sign")
        << AddressRecord(entry().vn("Ann").nn("Lee").tel("112")) << false << kAnn;
}

void TestSamePerson::foundOrNot() {
    QFETCH(AddressRecord, incoming);
    QFETCH(bool, merged);
    QFETCH(AddressRecord, after);
    AddressTable table;
    table.count = 2;
    // Zoe has Ann's number and stands first, so a search by number alone would complete the wrong
    // entry.
    table[1] = entry().vn("Zoe").tel("030 1234").record();
    table[2] = kAnn;
    ImportPlan plan = planOf(table, {incoming});
    findSamePeople(table, plan);
    QCOMPARE(plan.merges.size(), qsizetype(merged ? 1 : 0));
    QCOMPARE(plan.toAdd.size(), qsizetype(merged ? 0 : 1));
    applyImport(table, plan);
    // Two entries stay two after a merge; an incoming person kept apart becomes the third.
    QCOMPARE(table.count, merged ? 2 : 3);
    QCOMPARE(table[2].toRecord(), after);
    if (merged)
        QVERIFY(
            importReport(plan).contains(QStringLiteral("Already in the book, completed there")));
}

// A merge into an entry changed since the plan was made adds the file's entry instead; the
// person may keep the same people apart; a second copy in the file stays an entry.
void TestSamePerson::carriedOutAndKeptApart() {
    AddressTable table;
    table.count = 1;
    table[1] = kAnn;
    const AddressRecord copy = entry().vn("Ann").nn("Lee").tel("030 1234;0160 42");
    // This one would match Ann by its e-mail address, but the first record has already taken her
    // entry.
    const AddressRecord second = entry().vn("Ann").nn("Lee").email("ann@lee.de;x@y.de");
    ImportPlan plan = planOf(table, {copy, second});
    findSamePeople(table, plan);
    QCOMPARE(plan.merges.size(), 1);
    // Only 0160 42 counts, as 030 1234 is in the book already.
    QCOMPARE(plan.merges[0].phones, 1);
    QCOMPARE(plan.toAdd.size(), 1);
    const QString report = importReport(plan);
    QVERIFY2(report.contains(QStringLiteral("  Ann Lee: 1 phone(s) more")), qPrintable(report));

    AddressTable changed = table;
    // The merge would not touch this field, yet any edit since the plan was made must stop it.
    changed[1].setText(Field::info, QStringLiteral("typed meanwhile"));
    applyImport(changed, plan);
    QCOMPARE(changed.count, 3);
    QCOMPARE(changed[1].text(Field::tel), kAnn.tel);
    // The refused merge is added behind the plan's own addition: Ann, second, copy.
    QCOMPARE(changed[3].toRecord(), copy);

    // The same plan serves again, since carrying it out on the changed table left its merge in
    // place.
    keepSamePeopleApart(table, plan);
    QVERIFY(plan.merges.isEmpty());
    QCOMPARE(plan.toAdd.size(), 2);
    applyImport(table, plan);
    QCOMPARE(table.count, 3);
    QCOMPARE(table[1].toRecord(), kAnn);
}

QTEST_GUILESS_MAIN(TestSamePerson)
#include "tst_same_person.moc"
