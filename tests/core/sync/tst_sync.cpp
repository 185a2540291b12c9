// The sync's parts with the server kept in memory: the state file, the room a book has
// for new entries, a plan for a full book, the one spelling of a card's href. The scenarios of two
// devices and other clients syncing are in tst_sync_scenarios, run against this server and against
// Radicale.
#include "core/data/address_table.h"
#include "core/data/entry_identities.h"
#include "core/dav/dav_href.h"
#include "core/program/update_form.h"
#include "core/sync/sync_backup.h"
#include "core/sync/sync_plan.h"
#include "core/sync/sync_session.h"
#include "core/sync/sync_state.h"
#include "support/fake_platform.h"
#include "support/memory_server.h"
#include "support/people.h"
#include "support/sync_device.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// What a sync's listing and fetching find on the server.
ServerSide sideOf(MemoryServer& server, const SyncState& state) {
    // Works in two passes over the same side: listCards fills it starting from the state's sync
    // token, then cardsToFetch compares it with the state to choose the cards that fetchCards
    // adds. The listing therefore has to come first.
    QUrl collection;
    ServerSide side;
    QString token;
    server.findAddressBook(collection);
    server.listCards(collection, state.syncToken, {}, side, token);
    server.fetchCards(collection, cardsToFetch(state, side), side);
    return side;
}

} // namespace

class TestSync : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void stateFileRoundTrip();
    void damagedStateIsRefused_data();
    void damagedStateIsRefused();
    void aFullBookTakesWhatFits();
    void roomForNewEntries_data();
    void roomForNewEntries();
    void nothingIsWrittenAfterTheEnd();
    void cardHrefs_data();
    void cardHrefs();
    void copiesBeforeASyncGoByTheOrderTheyWereMade();
    void filesBesideTheDataFileAreAsPrivate();
};

// The sample holds what a careless writer would mangle: quotes in the etag and the name, a
// semicolon, an umlaut and a line break inside a field. The whole state is compared after reading,
// so a field lost on the way fails here.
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
    // This card has its href, so the count of ten fields is the only thing left to refuse. The
    // next row is the reverse, eleven fields but no href.
    QTest::newRow("ten fields") << QByteArray(
        "{\"format\":1,\"cards\":[{\"href\":\"/"
        "a\",\"fields\":[\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"]}]}");
    QTest::newRow("no href") << QByteArray("{\"format\":1,\"cards\":[{\"fields\":[\"\",\"\",\"\","
                                           "\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"]}]}");
}

void TestSync::damagedStateIsRefused() {
    QFETCH(QByteArray, bytes);
    SyncState state;
    // The token is set beforehand so that a decoder which fills the caller's state while still
    // parsing is caught: a failed decode has to leave the old value in place.
    state.syncToken = QStringLiteral("kept");
    QVERIFY(!decodeSyncState(bytes, state).isEmpty());
    QCOMPARE(state.syncToken, QStringLiteral("kept")); // nothing half read
}

// The room is the capacity less the entries that stay: three entries with one removed leave two,
// so all - 2. A book whose single entry is empty counts as having none, since a new entry can take
// that place.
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
    // Entries are numbered from 1. With firstEmpty the loop starts at 2, so entry 1 stays blank,
    // and with a count of 1 nothing is filled at all.
    for (int i = firstEmpty ? 2 : 1; i <= count; ++i)
        (*table)[i] = person(QString::number(i), {});
    table->count = count;
    // The leading :: is needed because inside this class the plain name finds the test slot, not
    // the function under test.
    QCOMPARE(::roomForNewEntries(*table, removed), room);
}

void TestSync::aFullBookTakesWhatFits() {
    MemoryServer server;
    server.store(QStringLiteral("/book/a.vcf"),
                 "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:A\r\nN:A;;;;\r\nEND:VCARD\r\n");
    server.store(QStringLiteral("/book/b.vcf"),
                 "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:B\r\nN:B;;;;\r\nEND:VCARD\r\n");
    auto full = std::make_unique<AddressTable>();
    // Stops one short of the capacity, leaving a single free place for the two cards on the
    // server: one is added and the other is counted in notAddedFull.
    for (int i = 1; i < AddressTable::capacity; ++i)
        (*full)[i] = person(QString::number(i), {});
    full->count = AddressTable::capacity - 1;
    QTemporaryDir pictures;
    // With an empty state neither card counts as synced before, and no entry shares a name with
    // them, so both arrive as new.
    const SyncPlan plan = planSync(*full, SyncState{}, sideOf(server, SyncState{}),
                                   QStringLiteral("/book/"), pictures.path());
    // Entries start at 1, so an entry of 0 marks a download that has no entry yet and needs a new
    // place.
    const auto adding = std::count_if(plan.downloads.cbegin(), plan.downloads.cend(),
                                      [](const auto& d) { return d.entry == 0; });
    QCOMPARE(adding, 1);
    QCOMPARE(plan.notAddedFull, 1);
    QVERIFY(
        syncReport(plan, *full, SyncState{}).contains(QStringLiteral("the address book is full")));
}

// The clock may go back between two syncs (the end of summer time, a corrected clock):
// the copy made last is still the one an undo puts back, and the oldest made goes.
void TestSync::copiesBeforeASyncGoByTheOrderTheyWereMade() {
    QTemporaryDir dir;
    const QString dataPath = dir.filePath(QStringLiteral("Velmora.dat"));
    // A copy an older version of the program named by its local time.
    QFile old(dir.filePath(QStringLiteral("Velmora.before-sync-20261231-235959.dat")));
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.close();
    const QDateTime first(QDate(2026, 10, 25), QTime(0, 30), Qt::UTC);
    // In the order made the times are 00:30, then 23:40, 23:41 and 22:30 of the evening before.
    // Sorting by time would put the first copy on top and the last one at the bottom.
    const QList<QDateTime> made = {first, first.addSecs(-50 * 60), first.addSecs(-49 * 60),
                                   first.addSecs(-2 * 3600)};
    for (int i = 0; i < made.size(); ++i) {
        AddressTable table;
        for (int entry = 1; entry <= i + 1; ++entry) // copy i holds i + 1 entries
            table[entry] = person(QStringLiteral("E%1").arg(entry), QStringLiteral("Copy"));
        table.count = i + 1;
        QCOMPARE(keepBookBeforeSync(table, dataPath, made[i]), QString());
    }
    // Five copies have existed, counting the older file, and three remain. That file's name
    // carries the latest date of them all, yet it must not push out a copy made after it.
    const QStringList kept = booksBeforeSync(dataPath);
    QCOMPARE(kept.size(), 3);
    // The entry count identifies each copy: the list must read 4, 3, 2, so the copy with one entry
    // is among those gone.
    for (int i = 0; i < kept.size(); ++i) {
        AddressTable read;
        readAddressFile(kept[i], read);
        QCOMPARE(read.count, made.size() - i); // the newest made first
    }
    // The expected answer is 22:30, the time handed in with the last copy, although it is the
    // earliest of the four.
    QCOMPARE(lastSyncKept(dataPath), made.last());
}

void TestSync::filesBesideTheDataFileAreAsPrivate() {
    // A data file the person keeps to themselves (0600, in a folder others can read):
    // what the sync writes beside it holds the whole book too, and is made as private,
    // whatever the umask says.
    SyncDevice a({person("Ann", "Lee")});
    const QFileDevice::Permissions own = QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                         QFileDevice::ReadUser | QFileDevice::WriteUser;
    QVERIFY(QFile::setPermissions(a.dataPath, own));
    QFile::remove(identitiesPath(a.dataPath)); // written before the data file was private
    MemoryServer server;
    QVERIFY(a.sync(server));
    SyncDevice b;
    QVERIFY(b.sync(server)); // Ann as another client's card
    server.cards.clear();    // and the card taken away: the sync changes the book
    a.whenMostGo = SyncDevice::WhenMostGo::Remove;
    QVERIFY2(a.sync(server), qPrintable(a.error));
    QCOMPARE(booksBeforeSync(a.dataPath).size(), 1);
    for (const QString& beside :
         {identitiesPath(a.dataPath), syncStatePath(a.dataPath), booksBeforeSync(a.dataPath)[0]})
        QVERIFY2(QFileInfo(beside).permissions() == own, qPrintable(beside));
}

// The class is declared in a .cpp file, so the moc output has to be included here for its Q_OBJECT
// code to be built. It needs only the class declaration, which is why a slot can still be defined
// further down.
QTEST_GUILESS_MAIN(TestSync)
#include "tst_sync.moc"

void TestSync::nothingIsWrittenAfterTheEnd() {
    // The session ends while the server's part runs: the book is not written then, so
    // neither may the state be, or the next sync would take the server's changes as had.
    QTemporaryDir dir;
    FakePlatform platform(dir.path());
    UpdateForm program(platform);
    program.startUp();
    MemoryServer server;
    server.store(MemoryServer::kBook + QStringLiteral("a.vcf"),
                 "BEGIN:VCARD\r\nVERSION:3.0\r\nUID:a\r\nFN:Ann Lee\r\nN:Lee;Ann;;;\r\n"
                 "END:VCARD\r\n");
    SyncSession session(program.syncBook(), server);
    QVERIFY(session.prepare());
    session.carryOut();
    // Set between carryOut and record, so the server's part is complete and only the local files
    // are still to be written.
    program.ended = true;
    // The callback returns an empty string, which the file functions above use for success, so its
    // text alone does not reveal that the book went unsaved.
    session.record([] { return QString(); }); // as the save rules answer after the end
    QVERIFY(!session.fileError().isEmpty());
    // This was the first sync in a fresh directory, so a state file found here could only come
    // from this session.
    QVERIFY(!QFile::exists(syncStatePath(program.settings.dataPath)));
}

void TestSync::cardHrefs_data() {
    QTest::addColumn<QString>("href");
    QTest::addColumn<QString>("normal"); // empty: refused
    const auto row = [](const char* name, const char* href, const char* normal) {
        QTest::newRow(name) << QString::fromUtf8(href) << QString::fromUtf8(normal);
    };
    row("a path", "/book/a.vcf", "/book/a.vcf");
    row("relative", "a.vcf", "/book/a.vcf");
    row("absolute URL", "https://dav.example.org/book/a.vcf", "/book/a.vcf");
    row("port given as the default", "https://DAV.example.org:443/book/a.vcf", "/book/a.vcf");
    row("dot segments inside", "/book/./x/../a.vcf", "/book/a.vcf");
    // %6F, %61 and %2e stand for o, a and a dot, which mean the same encoded or plain. Without
    // decoding them one card could be known under two hrefs.
    row("unreserved characters encoded", "/b%6Fok/%61%2evcf", "/book/a.vcf");
    row("a blank", "/book/a b.vcf", "/book/a%20b.vcf");
    row("lower-case escapes", "/book/%c3%a4.vcf", "/book/%C3%A4.vcf");
    // Only the hex digits change case. Decoding %2f would turn one segment into two and point at a
    // different resource.
    row("an encoded slash stays in its segment", "/book/a%2fb.vcf", "/book/a%2Fb.vcf");
    row("climbs out", "/book/../etc/a.vcf", "");
    // %2e%2e is a parent segment once decoded, so the check for leaving the book has to hold for
    // the decoded form as well.
    row("climbs out encoded", "/book/%2e%2e/etc/a.vcf", "");
    // Plain URL resolution drops surplus parent segments at the root and would arrive at
    // /book/a.vcf, yet this href is expected to be refused.
    row("climbs above the root", "/../../book/a.vcf", "");
    row("another path", "/etc/a.vcf", "");
    row("another host", "https://evil.example.org/book/a.vcf", "");
    row("another port", "https://dav.example.org:8443/book/a.vcf", "");
    row("another scheme", "http://dav.example.org/book/a.vcf", "");
    // Two leading slashes begin a host name, so this is another server and not a path on this one.
    row("a network path", "//evil.example.org/book/a.vcf", "");
    row("the book itself", "/book/", "");
    row("deeper in the book", "/book/sub/a.vcf", "");
    row("nothing", "", "");
}

void TestSync::cardHrefs() {
    QFETCH(QString, href);
    QFETCH(QString, normal);
    const std::optional<QString> got =
        cardHref(QUrl(QStringLiteral("https://dav.example.org/book/")), href);
    // A refusal comes back as no value, and value_or turns it into the empty string that the rows
    // use for refused.
    QCOMPARE(got.value_or(QString()), normal);
}
