// Syncing address books through a server, with the server kept in memory: which entry is
// which card, what each side gets, conflicts, failures in the middle, the state file.
#include "core/data/address_table.h"
#include "support/people.h"
#include "core/sync/sync_apply.h"
#include "core/sync/sync_plan.h"
#include "core/sync/sync_state.h"
#include "core/vcard/vcard_reader.h"

#include <QMap>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// A CardDAV server's address book in memory, with the same version rules.
class MemoryServer : public CardStore {
public:
    struct Card {
        QString etag;
        QByteArray bytes;
    };
    QMap<QString, Card> cards;
    int failAfter = -1; // the number of requests that still succeed; -1: all
    int requests = 0;

    QString store(const QString& href, const QByteArray& bytes) {
        cards[href] = Card{QStringLiteral("\"%1\"").arg(++m_versions), bytes};
        return cards[href].etag;
    }

    ServerSide side(const SyncState& state) const {
        ServerSide side;
        for (auto it = cards.cbegin(); it != cards.cend(); ++it)
            side.etags.insert(it.key(), it->etag);
        for (const QString& href : cardsToFetch(state, side))
            side.contents.insert(href, cards.value(href).bytes);
        return side;
    }

    Reply put(const QString& href, const QByteArray& card, const QString& etag) override {
        if (const auto failed = fail())
            return *failed;
        const bool exists = cards.contains(href);
        if (etag.isEmpty() ? exists : (!exists || cards[href].etag != etag))
            return {Reply::Status::Changed, {}, QStringLiteral("412")};
        return {Reply::Status::Done, store(href, card), {}};
    }
    Reply remove(const QString& href, const QString& etag) override {
        if (const auto failed = fail())
            return *failed;
        if (!cards.contains(href) || cards[href].etag != etag)
            return {Reply::Status::Changed, {}, QStringLiteral("412")};
        cards.remove(href);
        return {Reply::Status::Done, {}, {}};
    }
    Reply get(const QString& href, QByteArray& card) override {
        if (const auto failed = fail())
            return *failed;
        if (!cards.contains(href))
            return {Reply::Status::Changed, {}, QStringLiteral("404")};
        card = cards[href].bytes;
        return {Reply::Status::Done, cards[href].etag, {}};
    }

private:
    std::optional<Reply> fail() {
        ++requests;
        if (failAfter == 0)
            return Reply{Reply::Status::Failed, {}, QStringLiteral("the server went away")};
        if (failAfter > 0)
            --failAfter;
        return std::nullopt;
    }
    int m_versions = 0;
};

// One device: its book, its sync state and its picture folder.
struct Device {
    std::unique_ptr<AddressTable> table = std::make_unique<AddressTable>();
    SyncState state;
    QTemporaryDir pictures;
    SyncPlan lastPlan;
    SyncOutcome lastOutcome;

    explicit Device(const QList<AddressRecord>& entries = {}) {
        table->count = 1; // a book always has an entry; an empty one is no one
        for (int i = 0; i < entries.size(); ++i)
            (*table)[i + 1] = entries[i];
        table->count = std::max<int>(1, int(entries.size()));
    }

    QList<AddressRecord> entries() const {
        QList<AddressRecord> out;
        for (int i = 1; i <= table->count; ++i) {
            if (!((*table)[i] == AddressRecord{}))
                out << (*table)[i];
        }
        return out;
    }

    // Returns whether the sync ran through.
    bool sync(MemoryServer& server) {
        lastPlan =
            planSync(*table, state, server.side(state), QStringLiteral("/book/"), pictures.path());
        lastOutcome = applySync(*table, state, lastPlan, server, {});
        return lastOutcome.stoppedBy.isEmpty();
    }
};

// The same people, in any order.
// The names on the server's cards.
QStringList serverNames(const MemoryServer& server) {
    QStringList names;
    for (const MemoryServer::Card& card : server.cards) {
        const VCardReadResult read = readVCards(card.bytes);
        const VCardProperty* fn =
            read.cards.isEmpty() ? nullptr : read.cards[0].first(QStringLiteral("FN"));
        names << (fn ? fn->value : QString());
    }
    names.sort();
    return names;
}

// A second run finds nothing to do on either side.
void settled(Device& device, MemoryServer& server) {
    const auto before = server.cards;
    QVERIFY(device.sync(server));
    QVERIFY2(device.lastPlan.changesNothing(),
             qPrintable(syncReport(device.lastPlan, *device.table, device.state)));
    QCOMPARE(server.cards.keys(), before.keys());
}

const QByteArray kOtherClientsCard = "BEGIN:VCARD\r\nVERSION:3.0\r\nUID:other-1\r\n"
                                     "FN:Dora Dahl\r\nN:Dahl;Dora;;;\r\nORG:Acme\r\n"
                                     "TITLE:Engineer\r\nTEL;TYPE=CELL:0170 1234\r\n"
                                     "END:VCARD\r\n";

} // namespace

class TestSync : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void stateFileRoundTrip();
    void damagedStateIsRefused_data();
    void damagedStateIsRefused();
    void firstSyncUpThenNothing();
    void theWelcomeEntryStaysHome();
    void aFullBookTakesWhatFits();
    void roomForNewEntries_data();
    void roomForNewEntries();
    void firstSyncDownIntoAnEmptyBook();
    void bothSidesHoldingTheSameEntriesMeetWithoutDoubles();
    void twoDevicesEditAddAndRemove();
    void movingAndSortingChangeNothing();
    void anEditedEntryKeepsItsCard();
    void anotherClientsCardKeepsWhatAnEntryCannotHold();
    void changedOnBothSidesKeepsBoth();
    void removedOnOneSideChangedOnTheOther_data();
    void removedOnOneSideChangedOnTheOther();
    void serverStoppingInTheMiddleLosesNothing();
    void aCardChangedMeanwhileIsLeftForTheNextSync();
};

void TestSync::stateFileRoundTrip() {
    SyncState state;
    state.collection = QStringLiteral("https://dav.example.org/book/");
    state.syncToken = QStringLiteral("http://radicale.org/ns/sync/abc");
    state.cards << SyncedCard{QStringLiteral("u1"), QStringLiteral("/book/u1.vcf"),
                              QStringLiteral("\"1\""),
                              person(QStringLiteral("Ann \"A\""), QStringLiteral("Lee"),
                                     QStringLiteral("1;2"), QStringLiteral("Köln\r\nNord"))};
    QTemporaryDir dir;
    const QString path = syncStatePath(dir.filePath(QStringLiteral("Velmora.dat")));
    QCOMPARE(QFileInfo(path).fileName(), QStringLiteral("Velmora.sync"));
    SyncState missing;
    QCOMPARE(readSyncState(path, missing), QString()); // no file yet: an empty state
    QCOMPARE(missing, SyncState{});
    QCOMPARE(writeSyncState(path, state), QString());
    SyncState read;
    QCOMPARE(readSyncState(path, read), QString());
    QCOMPARE(read, state);
}

void TestSync::damagedStateIsRefused_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("not JSON") << QByteArray("{\"format\":1,");
    QTest::newRow("another format") << QByteArray("{\"format\":7,\"cards\":[]}");
    QTest::newRow("ten fields") << QByteArray(
        "{\"format\":1,\"cards\":[{\"href\":\"/"
        "a\",\"fields\":[\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"]}]}");
    QTest::newRow("no href") << QByteArray("{\"format\":1,\"cards\":[{\"fields\":[\"\",\"\",\"\","
                                           "\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"]}]}");
}

void TestSync::damagedStateIsRefused() {
    QFETCH(QByteArray, bytes);
    SyncState state;
    state.syncToken = QStringLiteral("kept");
    QVERIFY(!decodeSyncState(bytes, state).isEmpty());
    QCOMPARE(state.syncToken, QStringLiteral("kept")); // nothing half read
}

void TestSync::firstSyncUpThenNothing() {
    MemoryServer server;
    Device a({person("Ann", "Lee", "1"), person("Bob", "Marr"), person("Cy", "Nox", "3")});
    QVERIFY(a.sync(server));
    QCOMPARE(a.lastPlan.uploads.size(), 3);
    QCOMPARE(serverNames(server), (QStringList{"Ann Lee", "Bob Marr", "Cy Nox"}));
    QCOMPARE(a.state.cards.size(), 3);
    QVERIFY(!a.lastOutcome.bookChanged);
    settled(a, server);
}

void TestSync::theWelcomeEntryStaysHome() {
    MemoryServer server;
    Device fresh({welcomeEntry()});
    QVERIFY(fresh.sync(server));
    QVERIFY(server.cards.isEmpty());
    (*fresh.table)[1].tel = QStringLiteral("1"); // changed, it is an entry like any other
    QVERIFY(fresh.sync(server));
    QCOMPARE(server.cards.size(), 1);
}

void TestSync::roomForNewEntries_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("firstEmpty");
    QTest::addColumn<int>("removed");
    QTest::addColumn<int>("room");
    constexpr int all = AddressTable::capacity;
    QTest::newRow("a new book's empty entry") << 1 << true << 0 << all;
    QTest::newRow("one entry") << 1 << false << 0 << all - 1;
    QTest::newRow("one entry, removed") << 1 << false << 1 << all;
    QTest::newRow("three, all removed") << 3 << false << 3 << all;
    QTest::newRow("three, one removed") << 3 << false << 1 << all - 2;
    QTest::newRow("full") << all << false << 0 << 0;
}

void TestSync::roomForNewEntries() {
    QFETCH(int, count);
    QFETCH(bool, firstEmpty);
    QFETCH(int, removed);
    QFETCH(int, room);
    auto table = std::make_unique<AddressTable>();
    for (int i = firstEmpty ? 2 : 1; i <= count; ++i)
        (*table)[i] = person(QString::number(i), {});
    table->count = count;
    QCOMPARE(::roomForNewEntries(*table, removed), room);
}

void TestSync::aFullBookTakesWhatFits() {
    MemoryServer server;
    server.store(QStringLiteral("/book/a.vcf"),
                 "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:A\r\nN:A;;;;\r\nEND:VCARD\r\n");
    server.store(QStringLiteral("/book/b.vcf"),
                 "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:B\r\nN:B;;;;\r\nEND:VCARD\r\n");
    Device full;
    for (int i = 1; i < AddressTable::capacity; ++i)
        (*full.table)[i] = person(QString::number(i), {});
    full.table->count = AddressTable::capacity - 1;
    const SyncPlan plan = planSync(*full.table, SyncState{}, server.side(SyncState{}),
                                   QStringLiteral("/book/"), full.pictures.path());
    const auto adding = std::count_if(plan.downloads.cbegin(), plan.downloads.cend(),
                                      [](const auto& d) { return d.entry == 0; });
    QCOMPARE(adding, 1);
    QCOMPARE(plan.notAddedFull, 1);
    QVERIFY(syncReport(plan, *full.table, SyncState{})
                .contains(QStringLiteral("the address book is full")));
}

void TestSync::firstSyncDownIntoAnEmptyBook() {
    MemoryServer server;
    server.store(QStringLiteral("/book/other-1.vcf"), kOtherClientsCard);
    Device b;
    QVERIFY(b.sync(server));
    QCOMPARE(b.entries().size(), 1);
    QCOMPARE(b.entries()[0].vn, QStringLiteral("Dora"));
    QCOMPARE(b.entries()[0].tel, QStringLiteral("0170 1234"));
    QCOMPARE(b.table->count, 1); // the empty entry took the card
    QCOMPARE(b.lastPlan.unplaced.value(QStringLiteral("ORG")), 1);
    QVERIFY(syncReport(b.lastPlan, *b.table, b.state).contains(QStringLiteral("ORG on 1 card(s)")));
    settled(b, server);
}

void TestSync::bothSidesHoldingTheSameEntriesMeetWithoutDoubles() {
    MemoryServer server;
    Device a({person("Ann", "Lee", "1"), person("Bob", "Marr")});
    QVERIFY(a.sync(server));
    Device b({person("Bob", "Marr"), person("Ann", "Lee", "1"), person("Cy", "Nox")});
    QVERIFY(b.sync(server));
    QCOMPARE(b.lastPlan.agreements.size(), 2);
    QCOMPARE(server.cards.size(), 3);
    QVERIFY(a.sync(server));
    QVERIFY(samePeople(a.entries(), b.entries()));
    settled(a, server);
    settled(b, server);
}

void TestSync::twoDevicesEditAddAndRemove() {
    MemoryServer server;
    Device a({person("Ann", "Lee", "1"), person("Bob", "Marr", "2"), person("Cy", "Nox", "3")});
    QVERIFY(a.sync(server));
    Device b;
    QVERIFY(b.sync(server));
    QVERIFY(samePeople(a.entries(), b.entries()));

    // On a: Bob moves, Cy is removed, Dee is new.
    (*a.table)[2].ort = QStringLiteral("Bonn");
    (*a.table)[3] = person("Dee", "Ott", "4");
    QVERIFY(a.sync(server));
    QCOMPARE(a.lastPlan.removals.size(), 1);
    QVERIFY(b.sync(server));
    QCOMPARE(b.lastPlan.entriesToRemove.size(), 1);
    QVERIFY(samePeople(a.entries(), b.entries()));
    QCOMPARE(server.cards.size(), 3);
    settled(a, server);
    settled(b, server);
}

void TestSync::movingAndSortingChangeNothing() {
    MemoryServer server;
    Device a({person("Ann", "Lee"), person("Bob", "Marr"), person("Ann", "Lee")});
    QVERIFY(a.sync(server));
    QCOMPARE(server.cards.size(), 3); // two equal entries are two cards
    std::swap((*a.table)[1], (*a.table)[2]);
    std::swap((*a.table)[2], (*a.table)[3]);
    settled(a, server);
}

void TestSync::anEditedEntryKeepsItsCard() {
    MemoryServer server;
    Device a({person("Ann", "Lee", "1", "Köln"), person("Bob", "Marr", "2")});
    QVERIFY(a.sync(server));
    const QStringList hrefs = server.cards.keys();
    (*a.table)[1].tel = QStringLiteral("9");
    (*a.table)[1].ort = QStringLiteral("Bonn");
    std::swap((*a.table)[1], (*a.table)[2]);
    QVERIFY(a.sync(server));
    QCOMPARE(a.lastPlan.uploads.size(), 1);
    QVERIFY(a.lastPlan.removals.isEmpty());
    QCOMPARE(server.cards.keys(), hrefs); // the same card, changed
    settled(a, server);
}

void TestSync::anotherClientsCardKeepsWhatAnEntryCannotHold() {
    MemoryServer server;
    const QString href = QStringLiteral("/book/other-1.vcf");
    QByteArray other = kOtherClientsCard;
    other.replace("END:VCARD", "TEL;TYPE=WORK:030 55\r\nEMAIL;TYPE=HOME:dora@example.org\r\n"
                               "END:VCARD");
    server.store(href, other);
    Device b;
    QVERIFY(b.sync(server));
    (*b.table)[1].ort = QStringLiteral("Graz");
    (*b.table)[1].tel = QStringLiteral("0170 1234;0171 9"); // the work phone gone, one added
    QVERIFY(b.sync(server));
    const QByteArray card = server.cards[href].bytes;
    for (const char* kept : {"UID:other-1", "ORG:Acme", "TITLE:Engineer", "ADR:;;;Graz;;;",
                             "TEL;TYPE=CELL:0170 1234", "TEL:0171 9",
                             "EMAIL;TYPE=HOME:dora@example.org"})
        QVERIFY2(card.contains(kept), card.constData());
    QVERIFY2(!card.contains("030 55"), card.constData());
    settled(b, server);
}

void TestSync::changedOnBothSidesKeepsBoth() {
    MemoryServer server;
    Device a({person("Ann", "Lee", "1")});
    QVERIFY(a.sync(server));
    Device b;
    QVERIFY(b.sync(server));
    (*a.table)[1].tel = QStringLiteral("1-from-a");
    (*b.table)[1].tel = QStringLiteral("1-from-b");
    QVERIFY(a.sync(server));
    QVERIFY(b.sync(server));
    QCOMPARE(b.lastPlan.conflicts.size(), 1);
    QVERIFY(syncReport(b.lastPlan, *b.table, b.state).contains(QStringLiteral("Ann Lee")));
    QCOMPARE((*b.table)[1].tel, QStringLiteral("1-from-b")); // the entry keeps this book's
    QVERIFY(a.sync(server));
    const QList<AddressRecord> both{person("Ann", "Lee", "1-from-a"),
                                    person("Ann", "Lee", "1-from-b")};
    QVERIFY(samePeople(a.entries(), both));
    QVERIFY(samePeople(b.entries(), both));
    QCOMPARE(server.cards.size(), 2);
    settled(a, server);
    settled(b, server);
}

void TestSync::removedOnOneSideChangedOnTheOther_data() {
    QTest::addColumn<bool>("removerFirst");
    QTest::newRow("the removal reaches the server first") << true;
    QTest::newRow("the change reaches the server first") << false;
}

void TestSync::removedOnOneSideChangedOnTheOther() {
    QFETCH(bool, removerFirst);
    MemoryServer server;
    Device a({person("Ann", "Lee", "1"), person("Bob", "Marr")});
    QVERIFY(a.sync(server));
    Device b;
    QVERIFY(b.sync(server));
    (*a.table)[1] = (*a.table)[2]; // Ann removed on a
    a.table->count = 1;
    for (int i = 1; i <= b.table->count; ++i) {
        if ((*b.table)[i].vn == u"Ann")
            (*b.table)[i].tel = QStringLiteral("1-changed");
    }
    Device& first = removerFirst ? a : b;
    Device& second = removerFirst ? b : a;
    QVERIFY(first.sync(server));
    QVERIFY(second.sync(server));
    QVERIFY(first.sync(server));
    const QList<AddressRecord> kept{person("Ann", "Lee", "1-changed"), person("Bob", "Marr")};
    QVERIFY(samePeople(a.entries(), kept));
    QVERIFY(samePeople(b.entries(), kept));
    QCOMPARE(server.cards.size(), 2);
    settled(a, server);
    settled(b, server);
}

void TestSync::serverStoppingInTheMiddleLosesNothing() {
    MemoryServer server;
    server.store(QStringLiteral("/book/other-1.vcf"), kOtherClientsCard);
    Device a({person("Ann", "Lee"), person("Bob", "Marr"), person("Cy", "Nox")});
    server.failAfter = 1;
    QVERIFY(!a.sync(server));
    QCOMPARE(a.lastOutcome.stoppedBy, QStringLiteral("the server went away"));
    QVERIFY(!a.lastOutcome.bookChanged); // the book stays as it was
    QCOMPARE(a.entries().size(), 3);
    QCOMPARE(server.cards.size(), 2);  // one card made before the stop
    QCOMPARE(a.state.cards.size(), 1); // and the state knows it

    server.failAfter = -1;
    QVERIFY(a.sync(server));
    QCOMPARE(server.cards.size(), 4); // nothing doubled
    QCOMPARE(a.entries().size(), 4);
    settled(a, server);
}

void TestSync::aCardChangedMeanwhileIsLeftForTheNextSync() {
    MemoryServer server;
    Device a({person("Ann", "Lee", "1")});
    QVERIFY(a.sync(server));
    (*a.table)[1].tel = QStringLiteral("2");
    const SyncPlan plan = planSync(*a.table, a.state, server.side(a.state),
                                   QStringLiteral("/book/"), a.pictures.path());
    // Another client changes the card between the listing and the upload.
    const QString href = server.cards.firstKey();
    server.store(href, server.cards[href].bytes.replace("TEL:1", "TEL:3"));
    const SyncOutcome outcome = applySync(*a.table, a.state, plan, server, {});
    QCOMPARE(outcome.skipped, QStringList{QStringLiteral("Ann Lee")});
    QVERIFY(outcome.stoppedBy.isEmpty());
    QVERIFY(a.sync(server)); // now both changes are seen: both versions kept
    QCOMPARE(a.lastPlan.conflicts.size(), 1);
    QCOMPARE(a.entries().size(), 2);
    settled(a, server);
}

QTEST_GUILESS_MAIN(TestSync)
#include "tst_sync.moc"
