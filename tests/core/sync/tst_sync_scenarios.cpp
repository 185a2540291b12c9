// Two devices and other clients syncing through one server: which entry is which card,
// what each side gets, conflicts, interruptions. One list of scenarios, built twice: once
// against the server in memory (tst_sync_scenarios_memory) and once against Radicale from
// Debian's package on 127.0.0.1 (tst_sync_scenarios_radicale). Each sync is one run of the
// program's sync session, the book read from and written to its data file.
#include "core/data/welcome_entry.h"
#include "core/dav/sync_progress.h"
#include "core/sync/sync_state.h"
#include "core/sync/sync_uids.h"
#include "core/vcard/vcard_reader.h"
#include "support/people.h"
#include "support/sync_backend.h"
#include "support/sync_device.h"

#include <QMultiMap>
#include <QStandardPaths>
#include <QTest>

namespace {

std::unique_ptr<SyncBackend> makeBackend() {
#ifdef VELMORA_SYNC_AGAINST_RADICALE
    return radicaleBackend();
#else
    return memoryBackend();
#endif
}

// Stops when the given number of cards has gone to the server: the person presses Stop,
// or the server goes away.
class StopAfter : public SyncProgress {
public:
    StopAfter(int sent, std::function<void()> serverGoes = {})
        : m_sent(sent), m_serverGoes(std::move(serverGoes)) {}
    void show(const QString& what, int done, int) override {
        if (m_done || !what.startsWith(QStringLiteral("Sending")) || done < m_sent)
            return;
        m_done = true;
        if (m_serverGoes)
            m_serverGoes();
    }
    bool stopped() const override { return m_done && !m_serverGoes; }

private:
    int m_sent;
    std::function<void()> m_serverGoes;
    bool m_done = false;
};

// The names on the server's cards, sorted.
QStringList serverNames(SyncBackend& backend) {
    QStringList names;
    for (const QByteArray& bytes : backend.cards()) {
        const VCardReadResult read = readVCards(bytes);
        const VCardProperty* fn =
            read.cards.isEmpty() ? nullptr : read.cards[0].first(QStringLiteral("FN"));
        names << (fn ? fn->value : QString());
    }
    names.sort();
    return names;
}

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A second run finds nothing to do on either side and leaves the server as it is.
void settled(SyncDevice& device, SyncBackend& backend) {
    const QStringList before = backend.cards().keys();
    QVERIFY2(device.sync(backend.server()), qPrintable(device.error));
    QVERIFY2(device.plan.changesNothing(), qPrintable(device.report));
    QCOMPARE(backend.cards().keys(), before);
}

const QByteArray kOtherClientsCard = "BEGIN:VCARD\r\nVERSION:3.0\r\nUID:other-1\r\n"
                                     "FN:Dora Dahl\r\nN:Dahl;Dora;;;\r\nORG:Acme\r\n"
                                     "TITLE:Engineer\r\nTEL;TYPE=CELL:0170 1234\r\n"
                                     "END:VCARD\r\n";

} // namespace

class TestSyncScenarios : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void firstSyncUpThenNothing();
    void anExportAndTheServerShareTheUid();
    void firstSyncUpThenDownOnAnotherDevice();
    void theWelcomeEntryStaysHome();
    void firstSyncDownIntoAnEmptyBook();
    void bothSidesHoldingTheSameEntriesMeetWithoutDoubles();
    void twoDevicesEditAddAndRemove();
    void movingAndSortingChangeNothing();
    void anEditedEntryKeepsItsCard();
    void anotherClientsCardKeepsWhatAnEntryCannotHold();
    void theServerLostMostCards_data();
    void theServerLostMostCards();
    void aSyncIsUndone();
    void theServersTextsOutliveTheBooksCopy_data();
    void theServersTextsOutliveTheBooksCopy();
    void changedOnBothSidesKeepsBoth();
    void removedOnOneSideChangedOnTheOther_data();
    void removedOnOneSideChangedOnTheOther();
    void interruptedInTheMiddle_data();
    void interruptedInTheMiddle();
    void aCardChangedMeanwhileIsLeftForTheNextSync();
    void byItselfRemovalsConflictsAndTheEditedEntryWait();
};

void TestSyncScenarios::initTestCase() {
#ifdef VELMORA_SYNC_AGAINST_RADICALE
    if (QStandardPaths::findExecutable(QStringLiteral("radicale")).isEmpty())
        QFAIL("radicale is not installed (scripts/install-deps.sh installs it)");
#endif
}

void TestSyncScenarios::firstSyncUpThenNothing() {
    const auto backend = makeBackend();
    SyncDevice a({person("Ann", "Lee", "1"), person("Bob", "Marr"), person("Cy", "Nox", "3")});
    QVERIFY2(a.sync(backend->server()), qPrintable(a.error + a.outcome.stoppedBy));
    QCOMPARE(a.plan.uploads.size(), 3);
    QCOMPARE(serverNames(*backend), (QStringList{"Ann Lee", "Bob Marr", "Cy Nox"}));
    QCOMPARE(a.state().cards.size(), 3);
    QVERIFY(!a.outcome.bookChanged);
    settled(a, *backend);
}

// One UID rule for the export and the sync: the export before a first sync names each card
// as the sync then puts it on the server, and later exports keep the server's UID, also
// for an entry edited since.
void TestSyncScenarios::anExportAndTheServerShareTheUid() {
    const auto backend = makeBackend();
    SyncDevice a({person("Ann", "Lee", "1"), person("Ann", "Lee", "1"), person("Bob", "Marr")});
    const QStringList before = exportUids(*a.book(), a.dataPath);
    QCOMPARE(QSet<QString>(before.begin(), before.end()).size(), 3); // equal entries too
    QCOMPARE(exportUids(*a.book(), a.dataPath), before);             // the same every time
    QVERIFY2(a.sync(backend->server()), qPrintable(a.error + a.outcome.stoppedBy));
    QVERIFY(!a.state().cards.isEmpty());
    for (const SyncedCard& card : a.state().cards)
        QVERIFY2(before.contains(card.uid), qPrintable(card.uid));
    a.change(
        [](AddressTable& table) { table[3].setText(Field::tel, QStringLiteral("555")); }); // Bob
    QCOMPARE(exportUids(*a.book(), a.dataPath), before);
}

void TestSyncScenarios::firstSyncUpThenDownOnAnotherDevice() {
    const auto backend = makeBackend();
    SyncDevice a({person("Ann", "Lee", "1"), person("Bob", "Marr"), person("Zoë", "Ünal", "3")});
    QVERIFY2(a.sync(backend->server()), qPrintable(a.error + a.outcome.stoppedBy));
    SyncDevice b;
    QVERIFY(b.sync(backend->server()));
    QVERIFY(samePeople(a.entries(), b.entries()));
    settled(a, *backend);
    settled(b, *backend);
}

void TestSyncScenarios::theWelcomeEntryStaysHome() {
    const auto backend = makeBackend();
    SyncDevice fresh({welcomeEntry()});
    QVERIFY(fresh.sync(backend->server()));
    QVERIFY(backend->cards().isEmpty());
    fresh.change(
        [](AddressTable& t) { t[1].setText(Field::tel, QStringLiteral("1")); }); // now an entry
    QVERIFY(fresh.sync(backend->server()));
    QCOMPARE(backend->cards().size(), 1);
}

void TestSyncScenarios::firstSyncDownIntoAnEmptyBook() {
    const auto backend = makeBackend();
    QVERIFY(backend->putCard(QStringLiteral("other-1.vcf"), kOtherClientsCard));
    SyncDevice b;
    QVERIFY(b.sync(backend->server()));
    QCOMPARE(b.entries().size(), 1);
    QCOMPARE(b.entries()[0].vn, QStringLiteral("Dora"));
    QCOMPARE(b.entries()[0].tel, QStringLiteral("mobile: 0170 1234")); // TYPE=CELL as a label
    QCOMPARE(b.book()->count, 1); // the empty entry took the card
    QCOMPARE(b.plan.unplaced.value(QStringLiteral("ORG")), 1);
    QVERIFY(b.report.contains(QStringLiteral("ORG on 1 card(s)")));
    settled(b, *backend);
}

void TestSyncScenarios::bothSidesHoldingTheSameEntriesMeetWithoutDoubles() {
    const auto backend = makeBackend();
    SyncDevice a({person("Ann", "Lee", "1"), person("Bob", "Marr")});
    QVERIFY(a.sync(backend->server()));
    SyncDevice b({person("Bob", "Marr"), person("Ann", "Lee", "1"), person("Cy", "Nox")});
    QVERIFY(b.sync(backend->server()));
    QCOMPARE(b.plan.agreements.size(), 2);
    QCOMPARE(backend->cards().size(), 3);
    QVERIFY(a.sync(backend->server()));
    QVERIFY(samePeople(a.entries(), b.entries()));
    settled(a, *backend);
    settled(b, *backend);
}

void TestSyncScenarios::twoDevicesEditAddAndRemove() {
    const auto backend = makeBackend();
    SyncDevice a({person("Ann", "Lee", "1"), person("Bob", "Marr", "2"), person("Cy", "Nox", "3")});
    QVERIFY(a.sync(backend->server()));
    SyncDevice b;
    QVERIFY(b.sync(backend->server()));
    QVERIFY(samePeople(a.entries(), b.entries()));

    // On a: Bob moves house and up the list, Cy is removed, Dee is new.
    a.change([](AddressTable& t) {
        t[2].setText(Field::ort, QStringLiteral("Bonn"));
        t[3] = person("Dee", "Ott", "4");
        std::swap(t[1], t[2]);
    });
    QVERIFY(a.sync(backend->server()));
    QCOMPARE(a.plan.removals.size(), 1);
    QVERIFY(b.sync(backend->server()));
    QCOMPARE(b.plan.entriesToRemove.size(), 1);
    QVERIFY(samePeople(a.entries(), b.entries()));
    QCOMPARE(backend->cards().size(), 3);
    settled(a, *backend);
    settled(b, *backend);
}

void TestSyncScenarios::movingAndSortingChangeNothing() {
    const auto backend = makeBackend();
    SyncDevice a({person("Ann", "Lee"), person("Bob", "Marr"), person("Ann", "Lee")});
    QVERIFY(a.sync(backend->server()));
    QCOMPARE(backend->cards().size(), 3); // two equal entries are two cards
    a.change([](AddressTable& t) {
        std::swap(t[1], t[2]);
        std::swap(t[2], t[3]);
    });
    settled(a, *backend);
}

void TestSyncScenarios::anEditedEntryKeepsItsCard() {
    const auto backend = makeBackend();
    SyncDevice a({person("Ann", "Lee", "1", "Köln"), person("Bob", "Marr", "2")});
    QVERIFY(a.sync(backend->server()));
    const QStringList hrefs = backend->cards().keys();
    a.change([](AddressTable& t) {
        t[1].setText(Field::tel, QStringLiteral("9"));
        t[1].setText(Field::ort, QStringLiteral("Bonn"));
        std::swap(t[1], t[2]);
    });
    QVERIFY(a.sync(backend->server()));
    QCOMPARE(a.plan.uploads.size(), 1);
    QVERIFY(a.plan.removals.isEmpty());
    QCOMPARE(backend->cards().keys(), hrefs); // the same card, changed
    settled(a, *backend);
}

void TestSyncScenarios::anotherClientsCardKeepsWhatAnEntryCannotHold() {
    const auto backend = makeBackend();
    const QString name = QStringLiteral("other-1.vcf");
    QByteArray other = kOtherClientsCard;
    other.replace("END:VCARD", "TEL;TYPE=WORK:030 55\r\nEMAIL;TYPE=HOME:dora@example.org\r\n"
                               "END:VCARD");
    QVERIFY(backend->putCard(name, other));
    SyncDevice b;
    QVERIFY(b.sync(backend->server()));
    b.change([](AddressTable& t) {
        t[1].setText(Field::vn, QStringLiteral("Dorothea"));
        t[1].setText(Field::ort, QStringLiteral("Graz"));
        t[1].setText(Field::tel,
                     QStringLiteral("mobile: 0170 1234;0171 9")); // the work phone gone, one added
    });
    QVERIFY(b.sync(backend->server()));
    const QByteArray card = backend->cards().value(backend->book() + name);
    for (const char* kept :
         {"UID:other-1", "ORG:Acme", "TITLE:Engineer", "Dorothea", "ADR:;;;Graz;;;",
          "TEL;TYPE=CELL:0170 1234", "TEL:0171 9", "EMAIL;TYPE=HOME:dora@example.org"})
        QVERIFY2(card.contains(kept), card.constData());
    QVERIFY2(!card.contains("030 55"), card.constData());
    settled(b, *backend);
}

void TestSyncScenarios::theServerLostMostCards_data() {
    QTest::addColumn<bool>("remade"); // the book deleted and made anew, else emptied
    QTest::addColumn<bool>("edited"); // a book of 8, one entry edited here meanwhile
    QTest::addColumn<int>("choice");  // SyncDevice::WhenMostGo
    using Go = SyncDevice::WhenMostGo;
    QTest::newRow("emptied, put back") << false << false << int(Go::PutBack);
    QTest::newRow("emptied, removed here too") << false << false << int(Go::Remove);
    QTest::newRow("remade, put back") << true << false << int(Go::PutBack);
    // The edited entry goes up whatever is chosen; the other seven still ask first.
    QTest::newRow("remade, one edited, put back") << true << true << int(Go::PutBack);
    QTest::newRow("emptied, one edited, removed here too") << false << true << int(Go::Remove);
}

void TestSyncScenarios::theServerLostMostCards() {
    // Another client empties the server's book, or the server is reinstalled: a plain yes
    // removes nothing, the report names the count, and the person's choice is carried out.
    QFETCH(bool, remade);
    QFETCH(bool, edited);
    QFETCH(int, choice);
    const auto backend = makeBackend();
    const int count = edited ? 8 : 12;
    QList<AddressRecord> people;
    for (int i = 0; i < count; ++i)
        people << person(QStringLiteral("P%1").arg(i), QStringLiteral("Q"), QString::number(i));
    SyncDevice a(people);
    QVERIFY2(a.sync(backend->server()), qPrintable(a.error + a.outcome.stoppedBy));
    if (remade)
        backend->remakeBook();
    else
        backend->wipeCards();
    if (edited)
        a.change([](AddressTable& t) { t[1].setText(Field::tel, QStringLiteral("0-edited")); });

    QVERIFY(!a.sync(backend->server())); // yes to the report alone
    QVERIFY2(a.report.contains(QStringLiteral("The server's address book is empty, but %1 "
                                              "entries were synced with it before.")
                                   .arg(count)),
             qPrintable(a.report));
    QCOMPARE(a.entries().size(), count);
    QVERIFY(backend->cards().isEmpty());

    a.whenMostGo = SyncDevice::WhenMostGo(choice);
    QVERIFY2(a.sync(backend->server()), qPrintable(a.error + a.outcome.stoppedBy));
    const bool putBack = a.whenMostGo == SyncDevice::WhenMostGo::PutBack;
    const int kept = putBack ? count : edited ? 1 : 0;
    QCOMPARE(a.entries().size(), kept);
    QCOMPARE(backend->cards().size(), kept);
    QVERIFY(!a.report.contains(QStringLiteral("address book is empty"))); // chosen: no question
    if (edited)
        QVERIFY(serverNames(*backend).contains(QStringLiteral("P0 Q")));
    else
        QVERIFY(a.report.contains(putBack ? QStringLiteral("12 new cards")
                                          : QStringLiteral("12 removed")));
    settled(a, *backend);
}

void TestSyncScenarios::aSyncIsUndone() {
    // Another device removes one entry and changes another; the sync brings both here;
    // undone, the book is byte for byte as before, and the next sync brings the server back.
    const auto backend = makeBackend();
    SyncDevice a({person("Ann", "Lee", "1"), person("Bob", "Marr", "2"), person("Cy", "Nox", "3")});
    QVERIFY(a.sync(backend->server()));
    SyncDevice b;
    QVERIFY(b.sync(backend->server()));
    b.change([](AddressTable& t) {
        t[1].setText(Field::tel, QStringLiteral("1-changed"));
        t[2] = t[3];
        t.count = 2;
    });
    QVERIFY(b.sync(backend->server()));
    const QByteArray before = fileBytes(a.dataPath);
    QVERIFY2(a.sync(backend->server()), qPrintable(a.error + a.outcome.stoppedBy));
    QCOMPARE(a.entries().size(), 2);
    for (int i = 0; i < 4; ++i) // later syncs that change nothing keep no copy over it
        QVERIFY(a.changesNothing(backend->server()));

    QCOMPARE(a.undo(), QString());
    QCOMPARE(fileBytes(a.dataPath), before);
    QVERIFY2(a.sync(backend->server()), qPrintable(a.error + a.outcome.stoppedBy));
    QCOMPARE(serverNames(*backend), (QStringList{"Ann Lee", "Bob Marr", "Cy Nox"}));
    QVERIFY(b.sync(backend->server()));
    QVERIFY(samePeople(a.entries(), b.entries()));
    settled(a, *backend);
}

// Each property's values by name, but for those a server or the sync sets itself.
static QMultiMap<QString, QString> valuesOf(const QByteArray& bytes) {
    QMultiMap<QString, QString> values;
    const VCardReadResult read = readVCards(bytes);
    if (read.cards.isEmpty())
        return values;
    for (const VCardProperty& property : read.cards[0].properties) {
        if (property.name != u"VERSION" && property.name != u"PRODID" && property.name != u"REV")
            values.insert(property.name, property.value);
    }
    return values;
}

void TestSyncScenarios::theServersTextsOutliveTheBooksCopy_data() {
    QTest::addColumn<QByteArray>("texts"); // properties of another client's card
    QTest::newRow("Cyrillic and Polish name")
        << QByteArray("FN:Пётр Łukasiewicz\r\nN:Łukasiewicz;Пётр;;;\r\n");
    QTest::newRow("emoji in the note")
        << QByteArray("FN:Ann Lee\r\nN:Lee;Ann;;;\r\nNOTE:call after 5 \xF0\x9F\x98\x80 ok\r\n");
    QTest::newRow("Cyrillic address and e-mail")
        << QByteArray("FN:Ann Lee\r\nN:Lee;Ann;;;\r\nADR:;;ул. Ленина 1;Москва;;;Россия\r\n"
                      "EMAIL:пётр@пример.рф\r\n");
    QTest::newRow("a note longer than the file holds")
        << QByteArray("FN:Ann Lee\r\nN:Lee;Ann;;;\r\nNOTE:" + QByteArray(40000, 'x') + "\r\n");
}

void TestSyncScenarios::theServersTextsOutliveTheBooksCopy() {
    // The book holds what its code page and field length allow of another client's
    // texts; an edit of the phone here must not put that copy in place of the original.
    QFETCH(QByteArray, texts);
    const auto backend = makeBackend();
    const QString name = QStringLiteral("other-1.vcf");
    QVERIFY(backend->putCard(name, "BEGIN:VCARD\r\nVERSION:3.0\r\nUID:other-1\r\n" + texts +
                                       "TEL:0170 1\r\nEND:VCARD\r\n"));
    const QMultiMap<QString, QString> before =
        valuesOf(backend->cards().value(backend->book() + name));
    SyncDevice b;
    QVERIFY(b.sync(backend->server()));
    QVERIFY2(b.report.contains(QStringLiteral("cannot hold exactly")), qPrintable(b.report));
    settled(b, *backend); // restarted, the book's copy is no change of its own
    b.change([](AddressTable& t) { t[1].setText(Field::tel, QStringLiteral("0170 2")); });
    QVERIFY2(b.sync(backend->server()), qPrintable(b.error + b.outcome.stoppedBy));
    QCOMPARE(b.plan.uploads.size(), 1);
    QMultiMap<QString, QString> after = valuesOf(backend->cards().value(backend->book() + name));
    QCOMPARE(after.values(QStringLiteral("TEL")), QStringList{QStringLiteral("0170 2")});
    after.remove(QStringLiteral("TEL"));
    QMultiMap<QString, QString> expected = before;
    expected.remove(QStringLiteral("TEL"));
    QCOMPARE(after, expected);
    settled(b, *backend);
}

void TestSyncScenarios::changedOnBothSidesKeepsBoth() {
    const auto backend = makeBackend();
    SyncDevice a({person("Ann", "Lee", "1")});
    QVERIFY(a.sync(backend->server()));
    SyncDevice b;
    QVERIFY(b.sync(backend->server()));
    a.change([](AddressTable& t) { t[1].setText(Field::tel, QStringLiteral("1-from-a")); });
    b.change([](AddressTable& t) {
        for (int i = 1; i <= t.count; ++i) {
            if (t[i].text(Field::vn) == u"Ann")
                t[i].setText(Field::tel, QStringLiteral("1-from-b"));
        }
    });
    QVERIFY(a.sync(backend->server()));
    QVERIFY(b.sync(backend->server()));
    QCOMPARE(b.plan.conflicts.size(), 1);
    QVERIFY(b.report.contains(QStringLiteral("Ann Lee")));
    QVERIFY(a.sync(backend->server()));
    const QList<AddressRecord> both{person("Ann", "Lee", "1-from-a"),
                                    person("Ann", "Lee", "1-from-b")};
    QVERIFY(samePeople(a.entries(), both));
    QVERIFY(samePeople(b.entries(), both));
    QCOMPARE(backend->cards().size(), 2);
    settled(a, *backend);
    settled(b, *backend);
}

void TestSyncScenarios::removedOnOneSideChangedOnTheOther_data() {
    QTest::addColumn<bool>("removerFirst");
    QTest::newRow("the removal reaches the server first") << true;
    QTest::newRow("the change reaches the server first") << false;
}

void TestSyncScenarios::removedOnOneSideChangedOnTheOther() {
    QFETCH(bool, removerFirst);
    const auto backend = makeBackend();
    SyncDevice a({person("Ann", "Lee", "1"), person("Bob", "Marr")});
    QVERIFY(a.sync(backend->server()));
    SyncDevice b;
    QVERIFY(b.sync(backend->server()));
    a.change([](AddressTable& t) { // Ann removed on a
        t[1] = t[2];
        t.count = 1;
    });
    b.change([](AddressTable& t) {
        for (int i = 1; i <= t.count; ++i) {
            if (t[i].text(Field::vn) == u"Ann")
                t[i].setText(Field::tel, QStringLiteral("1-changed"));
        }
    });
    SyncDevice& first = removerFirst ? a : b;
    SyncDevice& second = removerFirst ? b : a;
    QVERIFY(first.sync(backend->server()));
    QVERIFY(second.sync(backend->server()));
    QVERIFY(first.sync(backend->server()));
    const QList<AddressRecord> kept{person("Ann", "Lee", "1-changed"), person("Bob", "Marr")};
    QVERIFY(samePeople(a.entries(), kept));
    QVERIFY(samePeople(b.entries(), kept));
    QCOMPARE(backend->cards().size(), 2);
    settled(a, *backend);
    settled(b, *backend);
}

void TestSyncScenarios::interruptedInTheMiddle_data() {
    QTest::addColumn<int>("sentBeforeStop"); // -1: right after the report
    QTest::addColumn<bool>("personStops");   // else the server goes away
    QTest::addColumn<QString>("stoppedBy");  // empty: whatever the server's failure says
    QTest::newRow("the server goes away after the report") << -1 << false << QString();
    QTest::newRow("the server goes away after one card") << 1 << false << QString();
    QTest::newRow("the person stops after two cards")
        << 2 << true << QStringLiteral("The sync was stopped");
}

void TestSyncScenarios::interruptedInTheMiddle() {
    QFETCH(int, sentBeforeStop);
    QFETCH(bool, personStops);
    QFETCH(QString, stoppedBy);
    const auto backend = makeBackend();
    QVERIFY(backend->putCard(QStringLiteral("other-1.vcf"), kOtherClientsCard));
    SyncDevice a(
        {person("Ann", "Lee"), person("Bob", "Marr"), person("Cy", "Nox"), person("Di", "Oak")});
    const QList<AddressRecord> before = a.entries();
    const auto serverGoes = [&] { backend->stop(); };
    StopAfter stop(std::max(sentBeforeStop, 0), personStops ? std::function<void()>{} : serverGoes);
    const bool ranThrough = a.sync(
        backend->server(), sentBeforeStop < 0 ? nullptr : &stop, [] { return true; },
        sentBeforeStop < 0 ? std::function<void()>(serverGoes) : std::function<void()>{});
    QVERIFY(!ranThrough);
    QVERIFY(a.carriedOut);
    QVERIFY(!a.outcome.stoppedBy.isEmpty());
    if (!stoppedBy.isEmpty())
        QCOMPARE(a.outcome.stoppedBy, stoppedBy);
    QVERIFY(!a.outcome.bookChanged);
    QCOMPARE(a.entries(), before); // the book's part never began
    if (!personStops)
        backend->start();
    const int taken = std::max(sentBeforeStop, 0);
    QCOMPARE(backend->cards().size(), 1 + taken); // the other client's and ours taken
    QCOMPARE(a.state().cards.size(), taken);      // and the state knows them

    QVERIFY2(a.sync(backend->server()), qPrintable(a.error + a.outcome.stoppedBy));
    QCOMPARE(a.entries().size(), 5);
    QCOMPARE(backend->cards().size(), 5); // nothing doubled
    settled(a, *backend);
}

void TestSyncScenarios::aCardChangedMeanwhileIsLeftForTheNextSync() {
    const auto backend = makeBackend();
    SyncDevice a({person("Ann", "Lee", "1")});
    QVERIFY(a.sync(backend->server()));
    a.change([](AddressTable& t) { t[1].setText(Field::tel, QStringLiteral("2")); });
    // Another client changes the card between the report and the upload.
    const auto otherClientEdits = [&] {
        const auto cards = backend->cards();
        QByteArray card = cards.first();
        QByteArray got;
        const QString etag = backend->server().get(cards.firstKey(), got).etag;
        backend->server().put(cards.firstKey(), card.replace("TEL:1", "TEL:3"), etag);
    };
    QVERIFY(a.sync(
        backend->server(), nullptr, [] { return true; }, otherClientEdits));
    QCOMPARE(a.outcome.skipped, QStringList{QStringLiteral("Ann Lee")});
    QVERIFY(a.sync(backend->server())); // now both changes are seen: both versions kept
    QCOMPARE(a.plan.conflicts.size(), 1);
    QCOMPARE(a.entries().size(), 2);
    settled(a, *backend);
}

// A sync that runs by itself takes additions and changes from either side, and leaves
// removals, conflicts and the entry open in the editor for later; a sync the person
// agrees to then does the rest, the change list listed whole again.
void TestSyncScenarios::byItselfRemovalsConflictsAndTheEditedEntryWait() {
    const auto backend = makeBackend();
    SyncDevice a({person("Ann", "Lee", "1"), person("Bob", "Marr", "2"), person("Cy", "Nox", "3")});
    QVERIFY(a.sync(backend->server()));
    SyncDevice b;
    QVERIFY(b.sync(backend->server()));
    a.change([](AddressTable& t) {
        t[1].setText(Field::tel, QStringLiteral("1-from-a"));
        t[2].setText(Field::ort, QStringLiteral("Bonn"));
        t[3] = person("Dee", "Ott", "4"); // Cy removed, Dee new
    });
    b.change([](AddressTable& t) {
        for (int i = 1; i <= t.count; ++i) {
            if (t[i].text(Field::vn) == u"Ann")
                t[i].setText(Field::tel, QStringLiteral("1-from-b"));
        }
    });

    a.byItselfLeavingAlone = QList<int>{};
    QVERIFY2(a.sync(backend->server()), qPrintable(a.error));
    QCOMPARE(a.waiting, 1); // Cy's card stays until the person says so
    QCOMPARE(serverNames(*backend), (QStringList{"Ann Lee", "Bob Marr", "Cy Nox", "Dee Ott"}));

    const QList<AddressRecord> onB = b.entries();
    const auto bob = int(std::find_if(onB.cbegin(), onB.cend(),
                                      [](const AddressRecord& r) { return r.vn == u"Bob"; }) -
                         onB.cbegin()) +
                     1;
    b.byItselfLeavingAlone = QList<int>{bob}; // open with edits not stored yet
    QVERIFY2(b.sync(backend->server()), qPrintable(b.error));
    QCOMPARE(b.waiting, 1); // Ann, changed on both sides
    QVERIFY(samePeople(b.entries(), {person("Ann", "Lee", "1-from-b"), person("Bob", "Marr", "2"),
                                     person("Cy", "Nox", "3"), person("Dee", "Ott", "4")}));

    a.byItselfLeavingAlone.reset();
    b.byItselfLeavingAlone.reset();
    QVERIFY(a.sync(backend->server()));
    QCOMPARE(a.plan.removals.size(), 1);
    QVERIFY(b.sync(backend->server()));
    QCOMPARE(b.plan.conflicts.size(), 1);
    QCOMPARE(b.plan.entriesToRemove.size(), 1);
    QVERIFY(a.sync(backend->server()));
    AddressRecord bonn = person("Bob", "Marr", "2");
    bonn.ort = QStringLiteral("Bonn");
    const QList<AddressRecord> all{person("Ann", "Lee", "1-from-a"),
                                   person("Ann", "Lee", "1-from-b"), bonn,
                                   person("Dee", "Ott", "4")};
    QVERIFY(samePeople(a.entries(), all));
    QVERIFY(samePeople(b.entries(), all));
    settled(a, *backend);
    settled(b, *backend);
}

QTEST_GUILESS_MAIN(TestSyncScenarios)
#include "tst_sync_scenarios.moc"
