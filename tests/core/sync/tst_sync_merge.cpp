// An entry merged with its card part by part, against the version both had at the last
// sync; and telling two records of the same person.
#include "core/sync/sync_merge.h"
#include "support/record_builder.h"

#include <QTest>

#include <optional>

// Runs the merge and the same-person check over tables of records built in memory, with no server
// or file involved. Most records start from one sample entry and differ from it by a small edit,
// so a row shows just what each side changed. The merge rows give the last synced version, both
// sides, the expected record and the expected conflicts as text. One further test passes choices
// for the conflicts, and the person check is asked in both directions.
Q_DECLARE_METATYPE(AddressRecord)
Q_DECLARE_METATYPE(std::optional<AddressRecord>)

namespace {

AddressRecord ann() {
    return entry().vn("Ann").nn("Lee").tel("mobile: 0170 1;030 2").ort("Berlin").info("note");
}

// Edits a fresh copy on each call, so rows never see each other's changes.
template <typename Change> AddressRecord annWith(Change change) {
    AddressRecord r = ann();
    change(r);
    return r;
}

} // namespace

// Qt Test runs each slot as a test and takes its rows from the slot of the same name ending in
// _data; a slot without one runs once.
class TestSyncMerge : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void mergesByPart_data();
    void mergesByPart();
    void aChoiceTakesTheServersSide();
    void samePerson_data();
    void samePerson();
};

void TestSyncMerge::mergesByPart_data() {
    QTest::addColumn<std::optional<AddressRecord>>("base");
    QTest::addColumn<AddressRecord>("ours");
    QTest::addColumn<AddressRecord>("theirs");
    QTest::addColumn<AddressRecord>("merged");
    QTest::addColumn<QStringList>("conflicts"); // "part: here / there"
    // Typed as an optional because a row's values must have exactly the type of their column.
    const std::optional<AddressRecord> base = ann();
    const AddressRecord noteHere = annWith([](auto& r) { r.info = "new note"; });
    const AddressRecord cityThere = annWith([](auto& r) { r.ort = "Hamburg"; });
    QTest::newRow("one side each, other parts")
        << base << noteHere << cityThere
        << annWith([](auto& r) { r.info = "new note", r.ort = "Hamburg"; }) << QStringList();
    QTest::newRow("the same change on both sides")
        << base << cityThere << cityThere << cityThere << QStringList();
    // Phones are compared as a set of entries, not as one string; the merged text keeps this
    // book's order.
    QTest::newRow("lines reordered there: no change")
        << base << noteHere << annWith([](auto& r) { r.tel = "030 2;mobile: 0170 1"; }) << noteHere
        << QStringList();
    // The server's new phone stands first in its list but lands last here: 0170 1, 030 2, 0171 3,
    // then 0172 4.
    QTest::newRow("a phone added on each side: both, in this book's order")
        << base << annWith([](auto& r) { r.tel += ";0171 3"; })
        << annWith([](auto& r) { r.tel = "0172 4;" + r.tel; })
        << annWith([](auto& r) { r.tel += ";0171 3;0172 4"; }) << QStringList();
    QTest::newRow("one phone edited here, another there")
        << base << annWith([](auto& r) { r.tel = "mobile: 0170 9;030 2"; })
        << annWith([](auto& r) { r.tel = "mobile: 0170 1;030 8"; })
        << annWith([](auto& r) { r.tel = "mobile: 0170 9;030 8"; }) << QStringList();
    QTest::newRow("a phone relabelled there, its number kept")
        << base << noteHere << annWith([](auto& r) { r.tel = "work: 0170 1;030 2"; })
        << annWith([](auto& r) { r.info = "new note", r.tel = "work: 0170 1;030 2"; })
        << QStringList();
    // 030 2 became 030 5 here and vanished there; the edit wins over the removal without counting
    // as a conflict.
    QTest::newRow("a phone removed there, edited here: kept")
        << base << annWith([](auto& r) { r.tel = "mobile: 0170 1;030 5"; })
        << annWith([](auto& r) { r.tel = "mobile: 0170 1"; })
        << annWith([](auto& r) { r.tel = "mobile: 0170 1;030 5"; }) << QStringList();
    // The conflict names just the phone in dispute, not the whole field, and until someone chooses
    // the merged record holds this book's value.
    QTest::newRow("the same phone edited differently: one conflict")
        << base << annWith([](auto& r) { r.tel = "mobile: 0170 5;030 2"; })
        << annWith([](auto& r) { r.tel = "mobile: 0170 6;030 2"; })
        << annWith([](auto& r) { r.tel = "mobile: 0170 5;030 2"; })
        << QStringList{"phone: mobile: 0170 5 / mobile: 0170 6"};
    QTest::newRow("the city changed differently, the note on one side")
        << base << annWith([](auto& r) { r.ort = "Bonn", r.info = "mine"; }) << cityThere
        << annWith([](auto& r) { r.ort = "Bonn", r.info = "mine"; })
        << QStringList{"address: Bonn / Hamburg"};
    // With no base, an empty part cannot be told from a removed one, so the filled side wins: the
    // birthday comes from here, the city from there, and the shared 0170 1 appears once.
    QTest::newRow("no earlier sync: an empty part takes the other's, phones of both")
        << std::optional<AddressRecord>()
        << AddressRecord(entry().vn("Ann").nn("Lee").tel("0170 1").geb("01.02.1980"))
        << AddressRecord(entry().vn("Ann").nn("Lee").tel("0170 1;030 2").ort("Berlin"))
        << AddressRecord(
               entry().vn("Ann").nn("Lee").tel("0170 1;030 2").geb("01.02.1980").ort("Berlin"))
        << QStringList();
    QTest::newRow("no earlier sync: two cities")
        << std::optional<AddressRecord>() << AddressRecord(entry().vn("Ann").ort("Bonn"))
        << AddressRecord(entry().vn("Ann").ort("Rome"))
        << AddressRecord(entry().vn("Ann").ort("Bonn")) << QStringList{"address: Bonn / Rome"};
}

void TestSyncMerge::mergesByPart() {
    QFETCH(std::optional<AddressRecord>, base);
    QFETCH(AddressRecord, ours);
    QFETCH(AddressRecord, theirs);
    // A null base stands for no earlier sync.
    const EntryMerge m = mergeEntry(base ? &*base : nullptr, ours, theirs);
    QStringList conflicts;
    // All three texts are filled in by one call, so a percent sign in a value is not taken for a
    // placeholder.
    for (const PartConflict& c : m.conflicts)
        conflicts << QStringLiteral("%1: %2 / %3").arg(partName(c.part), c.here, c.there);
    // A failed QTEST leaves the function, so a row with wrong conflicts never gets to the record's
    // comparison.
    QTEST(conflicts, "conflicts");
    QTEST(m.merged, "merged");
}

void TestSyncMerge::aChoiceTakesTheServersSide() {
    const AddressRecord base = ann();
    const AddressRecord ours = annWith([](auto& r) { r.ort = "Bonn", r.tel = "0170 5;030 2"; });
    const AddressRecord theirs =
        annWith([](auto& r) { r.ort = "Rome", r.tel = "0170 6;030 2", r.info = "theirs"; });
    // The note differs too, but only the server's side changed it, so phone and address are the
    // two conflicts.
    QCOMPARE(mergeEntry(&base, ours, theirs).conflicts.size(), 2);
    // Choices go by position, in the order of the conflicts: false keeps this book's value, true
    // takes the server's.
    const EntryMerge m = mergeEntry(&base, ours, theirs, {false, true}); // phone here, city there
    QCOMPARE(m.merged.tel, QStringLiteral("0170 5;030 2"));
    QCOMPARE(m.merged.ort, QStringLiteral("Rome"));
    QCOMPARE(m.merged.info, QStringLiteral("theirs"));
}

void TestSyncMerge::samePerson_data() {
    QTest::addColumn<AddressRecord>("a");
    QTest::addColumn<AddressRecord>("b");
    QTest::addColumn<bool>("same");
    const AddressRecord lee = entry().vn("Ann").nn("Lee").tel("mobile: 0170 12-34").email("a@b.de");
    // Label, spaces and hyphen do not count in the number, nor do case and trailing space in the
    // name.
    QTest::newRow("a phone spelt otherwise")
        << lee << AddressRecord(entry().vn("ann").nn("Lee ").tel("01701234")) << true;
    QTest::newRow("an e-mail address in another case")
        << lee << AddressRecord(entry().vn("Ann").nn("Lee").email("work:A@B.de")) << true;
    QTest::newRow("the birthday") << AddressRecord(entry().vn("Ann").geb("01.02.1980"))
                                  << AddressRecord(entry().vn("Ann").geb("01.02.1980").ort("Bonn"))
                                  << true;
    // A matching name needs a phone, e-mail address or birthday in common as well.
    QTest::newRow("the name alone") << lee << AddressRecord(entry().vn("Ann").nn("Lee")) << false;
    QTest::newRow("another name, the same phone")
        << lee << AddressRecord(entry().vn("Bob").nn("Lee").tel("0170 1234")) << false;
    // The phones are equal, yet without a name nothing matches.
    QTest::newRow("no name") << AddressRecord(entry().tel("1")) << AddressRecord(entry().tel("1"))
                             << false;
}

void TestSyncMerge::samePerson() {
    QFETCH(AddressRecord, a);
    QFETCH(AddressRecord, b);
    // The leading :: is needed, since the test slot of the same name hides the free function here.
    QTEST(::samePerson(a, b), "same");
    QTEST(::samePerson(b, a), "same");
}

QTEST_GUILESS_MAIN(TestSyncMerge)
#include "tst_sync_merge.moc"
