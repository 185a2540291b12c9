// Each entry keeps one identity through whatever the person does to the book, and the
// identities are kept beside the data file for as long as they fit it.
#include "core/data/data_file.h"
#include "core/data/entry_identities.h"
#include "core/exchange/import_plan.h"
#include "core/main_window/move_entry.h"
#include "core/main_window/table_edit.h"
#include "core/sort/table_sort.h"
#include "support/bytes.h"

#include <QFile>
#include <QHash>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

namespace {

AddressRecord named(const QString& vn, const QString& ort = {}) {
    AddressRecord r;
    r.vn = vn;
    r.ort = ort;
    return r;
}

// Ann, Bob, Cy, Dan, each with an identity.
AddressTable fourEntries() {
    AddressTable table;
    // Dan stands first and Ann last, so an ascending sort by first name has to move entries, and
    // so does a descending one (Dan, Cy, Bob, Ann).
    const QStringList names{"Dan", "Bob", "Cy", "Ann"};
    for (int i = 0; i < names.size(); ++i)
        table[i + 1] = named(names[i]);
    table.count = int(names.size());
    giveIdentities(table);
    return table;
}

// Keyed by first name, so the position of an entry plays no part and tables in different orders
// can compare equal. The names must differ: a second entry of the same name would replace the
// first in the hash.
QHash<QString, quint64> identitiesByName(const AddressTable& table) {
    QHash<QString, quint64> byName;
    for (int i = 1; i <= table.count; ++i)
        byName.insert(table[i].text(Field::vn), table[i].identity());
    return byName;
}

using Edit = std::function<void(AddressTable&)>;

} // namespace

// Lets Qt's meta-type system carry the function through addColumn and QFETCH. The macro
// specializes a Qt template and therefore stands outside the unnamed namespace.
Q_DECLARE_METATYPE(Edit)

class TestEntryIdentities : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void followsTheEntry_data();
    void followsTheEntry();
    void keptBesideTheDataFile();
    void aDataFileWrittenElsewhereGetsNewOnes_data();
    void aDataFileWrittenElsewhereGetsNewOnes();
    void copiesAndNewEntriesGetTheirOwn();
};

// Each row holds a function that changes the table it is given. None may rename one of the four
// entries, because followsTheEntry() recognizes them by first name.
void TestEntryIdentities::followsTheEntry_data() {
    QTest::addColumn<Edit>("edit");
    // The whole entry is written back from a record, not just the one field. Storing texts must
    // leave the entry's identity alone.
    QTest::newRow("edited in place") << Edit([](AddressTable& t) {
        AddressRecord r = t[2].toRecord();
        r.ort = QStringLiteral("Berlin");
        t[2].store(r);
    });
    QTest::newRow("one field set")
        << Edit([](AddressTable& t) { t[3].setText(Field::tel, u"0170 1"); });
    QTest::newRow("moved down") << Edit([](AddressTable& t) { moveEntry(t, 1, 3); });
    QTest::newRow("moved up") << Edit([](AddressTable& t) { moveEntry(t, 4, 1); });
    // The sort is run through all its steps before syncTable brings the table in line with it.
    QTest::newRow("sorted") << Edit([](AddressTable& t) {
        ExchangeSort sort(t, SortField::FirstName, false);
        sort.runTo(sort.count());
        sort.syncTable(t);
    });
    QTest::newRow("sorted descending") << Edit([](AddressTable& t) {
        ExchangeSort sort(t, SortField::FirstName, true);
        sort.runTo(sort.count());
        sort.syncTable(t);
    });
    // removeCurrentEntry works on the current entry, so that is set first. Dan goes, and the other
    // three must take their identities with them to their new positions.
    QTest::newRow("one removed before them") << Edit([](AddressTable& t) {
        t.current = 1;
        removeCurrentEntry(t);
    });
    QTest::newRow("one taken out by a sync") << Edit([](AddressTable& t) { t.removeEntry(2); });
    // After the insertion the current entry is the blank one, so Eve is stored there and not over
    // Bob. She is the case of a name unknown before the edit.
    QTest::newRow("one added between them") << Edit([](AddressTable& t) {
        t.current = 2;
        insertBlankAfterCurrent(t);
        t[t.current].store(named(QStringLiteral("Eve")));
    });
}

void TestEntryIdentities::followsTheEntry() {
    QFETCH(Edit, edit);
    AddressTable table = fourEntries();
    // Taken before the edit, as the table is changed in place. Afterwards only the entries still
    // present are checked, so rows that remove one need no special case.
    const QHash<QString, quint64> before = identitiesByName(table);
    edit(table);
    for (int i = 1; i <= table.count; ++i) {
        const QString name = table[i].text(Field::vn);
        if (before.contains(name))
            QCOMPARE(table[i].identity(), before.value(name));
        else
            QCOMPARE(table[i].identity(), quint64(0)); // a new entry has none yet
    }
}

void TestEntryIdentities::keptBesideTheDataFile() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Velmora.dat"));
    AddressTable table = fourEntries();
    table.dataChanged = true;
    QVERIFY(!speichern(table, path).failed());
    QVERIFY(QFile::exists(identitiesPath(path)));
    AddressTable read;
    QCOMPARE(readAddressFile(path, read).status, DataFileStatus::Complete);
    // Tells identities read from beside the data file from ones newly given during the read.
    QVERIFY(read.identitiesStored);
    QCOMPARE(identitiesByName(read), identitiesByName(table));

    // A move and a save: the file's order and the identities' agree again.
    moveEntry(read, 1, 4);
    QVERIFY(!speichern(read, path).failed());
    AddressTable again;
    readAddressFile(path, again);
    // This comparison ignores the order, so the check of entry 4 below is needed to show that the
    // move itself was saved: Dan went from 1 to 4.
    QCOMPARE(identitiesByName(again), identitiesByName(table));
    QCOMPARE(again[4].text(Field::vn), QStringLiteral("Dan"));
}

void TestEntryIdentities::aDataFileWrittenElsewhereGetsNewOnes_data() {
    QTest::addColumn<QByteArray>("otherBytes"); // what another program leaves as the data file
    // The number and order of the entries stay the same; only Dan's record has one more text.
    QTest::newRow("one text changed") << bytes::record({"Dan", "", "", "", "Rome"}) +
                                             bytes::record({"Bob"}) + bytes::record({"Cy"}) +
                                             bytes::record({"Ann"}) + bytes::endMark();
    // The same records in another order, so the file has the same length as before. Neither its
    // size nor the number of entries gives the change away.
    QTest::newRow("two entries swapped") << bytes::record({"Bob"}) + bytes::record({"Dan"}) +
                                                bytes::record({"Cy"}) + bytes::record({"Ann"}) +
                                                bytes::endMark();
    QTest::newRow("one entry fewer") << bytes::record({"Dan"}) + bytes::record({"Bob"}) +
                                            bytes::record({"Cy"}) + bytes::endMark();
}

void TestEntryIdentities::aDataFileWrittenElsewhereGetsNewOnes() {
    QFETCH(QByteArray, otherBytes);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Velmora.dat"));
    AddressTable table = fourEntries();
    table.dataChanged = true;
    QVERIFY(!speichern(table, path).failed());
    // Only the data file is replaced. The identities from the save above still lie beside it and
    // no longer fit.
    bytes::writeFile(path, otherBytes);
    AddressTable read;
    readAddressFile(path, read);
    QVERIFY(!read.identitiesStored);
    QSet<quint64> seen;
    for (int i = 1; i <= read.count; ++i) {
        QVERIFY(read[i].identity() != 0);
        // Not even an entry whose texts are unchanged may get its old identity back. Taken over by
        // position, the old ones would give Dan's identity to Bob in the row with two entries
        // swapped.
        QVERIFY(!identitiesByName(table).values().contains(read[i].identity()));
        seen.insert(read[i].identity());
    }
    QCOMPARE(int(seen.size()), read.count);
}

void TestEntryIdentities::copiesAndNewEntriesGetTheirOwn() {
    AddressTable table = fourEntries();
    const quint64 first = table[1].identity();
    // An import adds entries; a copy of an entry is another entry.
    ImportPlan plan;
    plan.toAdd << ImportPlan::NewEntry{named(QStringLiteral("Eve")), std::nullopt};
    applyImport(table, plan);
    QCOMPARE(table.count, 5);
    QCOMPARE(table[5].identity(), quint64(0));
    // The copy becomes entry 6, behind the imported Eve in entry 5.
    table[++table.count] = table[1];
    // Two are given: one to Eve, who had 0, and one to the copy.
    QCOMPARE(giveIdentities(table), 2);
    // Of the original and its copy, it is the original that must keep the identity.
    QCOMPARE(table[1].identity(), first);
    QSet<quint64> seen;
    for (int i = 1; i <= table.count; ++i)
        seen.insert(table[i].identity());
    QCOMPARE(int(seen.size()), table.count);
}

QTEST_GUILESS_MAIN(TestEntryIdentities)
#include "tst_entry_identities.moc"
