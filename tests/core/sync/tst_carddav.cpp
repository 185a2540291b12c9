// Syncing with a real CardDAV server: Radicale from Debian's package on 127.0.0.1, with a
// throw-away storage folder and a test user, started and stopped by each test.
#include "core/data/address_table.h"
#include "core/data/data_file.h"
#include "support/people.h"
#include "support/radicale.h"
#include "support/sync_terminal.h"
#include "core/sync/carddav_client.h"
#include "core/sync/sync_progress.h"
#include "core/sync/sync_run.h"
#include "core/sync/sync_state.h"
#include "core/vcard/vcard_reader.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

using namespace radicale;

// One device: a data folder with its data file and sync state.
struct Device {
    QTemporaryDir folder;
    QString dataPath = folder.filePath(QStringLiteral("Velmora.dat"));
    SyncRun last;

    explicit Device(const QList<AddressRecord>& entries = {}) {
        auto table = std::make_unique<AddressTable>();
        for (int i = 0; i < entries.size(); ++i)
            (*table)[i + 1] = entries[i];
        table->count = std::max<int>(1, int(entries.size()));
        table->dataChanged = true;
        speichern(*table, dataPath);
    }

    std::unique_ptr<AddressTable> book() const {
        auto table = std::make_unique<AddressTable>();
        readAddressFile(dataPath, *table);
        return table;
    }
    QList<AddressRecord> entries() const {
        const auto table = book();
        QList<AddressRecord> out;
        for (int i = 1; i <= table->count; ++i) {
            if (!((*table)[i] == AddressRecord{}))
                out << (*table)[i];
        }
        return out;
    }
    void change(const std::function<void(AddressTable&)>& edit) {
        auto table = book();
        edit(*table);
        table->dataChanged = true;
        speichern(*table, dataPath);
    }

    // One sync as the program runs it: the book and the state read, synced, written.
    bool sync(
        const DavAccount& account,
        const std::function<bool(const QString&)>& confirm = [](const QString&) { return true; },
        SyncProgress* progress = nullptr) {
        auto table = book();
        SyncState state;
        const QString statePath = syncStatePath(dataPath);
        if (!readSyncState(statePath, state).isEmpty())
            return false;
        CardDavClient client(account);
        last = runSync(client, *table, state, folder.path(), confirm, {}, progress);
        if (!last.error.isEmpty() || !last.confirmed)
            return false;
        if (last.outcome.bookChanged) {
            table->dataChanged = true;
            speichern(*table, dataPath);
        }
        return writeSyncState(statePath, state).isEmpty() && last.outcome.stoppedBy.isEmpty();
    }
    bool changesNothing(const DavAccount& account) {
        return sync(account) && last.plan.changesNothing();
    }
};

// The person presses Stop when the given number of changes has gone to the server.
class StopAfter : public SyncProgress {
public:
    explicit StopAfter(int sent) : m_sent(sent) {}
    void show(const QString& what, int done, int) override {
        m_stopped = m_stopped || (what.startsWith(QStringLiteral("Sending")) && done >= m_sent);
    }
    bool stopped() const override { return m_stopped; }

private:
    int m_sent;
    bool m_stopped = false;
};

const QByteArray kOtherClientsCard = "BEGIN:VCARD\r\nVERSION:3.0\r\nUID:other-1\r\n"
                                     "FN:Dora Dahl\r\nN:Dahl;Dora;;;\r\nORG:Acme\r\n"
                                     "TEL;TYPE=CELL:0170 1234\r\nEND:VCARD\r\n";

} // namespace

class TestCardDav : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void firstSyncUpThenDownOnAnotherDevice();
    void twoDevicesEditAddAndRemove();
    void anotherClientsCard();
    void changedOnBothSidesKeepsBoth();
    void removedHereChangedThere();
    void interruptedInTheMiddle_data();
    void interruptedInTheMiddle();
    void aForgottenChangeListIsListedWhole();
    void refusals_data();
    void refusals();
    void fromTheTerminal();
};

void TestCardDav::initTestCase() {
    if (QStandardPaths::findExecutable(QStringLiteral("radicale")).isEmpty())
        QFAIL("radicale is not installed (scripts/install-deps.sh installs it)");
}

void TestCardDav::firstSyncUpThenDownOnAnotherDevice() {
    Radicale server;
    Device a({person("Ann", "Lee", "1"), person("Bob", "Marr"), person("Zoë", "Ünal", "3")});
    QVERIFY2(a.sync(server.account()), qPrintable(a.last.error + a.last.outcome.stoppedBy));
    QCOMPARE(server.cardFiles().size(), 3);
    Device b;
    QVERIFY(b.sync(server.account()));
    QVERIFY(samePeople(a.entries(), b.entries()));
    QVERIFY(a.changesNothing(server.account()));
    QVERIFY(b.changesNothing(server.account()));
}

void TestCardDav::twoDevicesEditAddAndRemove() {
    Radicale server;
    Device a({person("Ann", "Lee", "1"), person("Bob", "Marr", "2"), person("Cy", "Nox", "3")});
    QVERIFY(a.sync(server.account()));
    Device b;
    QVERIFY(b.sync(server.account()));
    a.change([](AddressTable& t) {
        t[2].tel = QStringLiteral("2-new");
        t[3] = person("Dee", "Ott", "4");
        std::swap(t[1], t[2]);
    });
    QVERIFY(a.sync(server.account()));
    QVERIFY(b.sync(server.account()));
    QVERIFY(samePeople(a.entries(), b.entries()));
    QCOMPARE(server.cardFiles().size(), 3);
    QVERIFY(a.changesNothing(server.account()));
    QVERIFY(b.changesNothing(server.account()));
}

void TestCardDav::anotherClientsCard() {
    Radicale server;
    CardDavClient other(server.account());
    QCOMPARE(other.put(kBook + QStringLiteral("other-1.vcf"), kOtherClientsCard, {}).status,
             CardStore::Reply::Status::Done);
    Device b;
    QVERIFY(b.sync(server.account()));
    QCOMPARE(b.entries().size(), 1);
    QCOMPARE(b.entries()[0].tel, QStringLiteral("0170 1234"));
    QVERIFY(b.last.report.contains(QStringLiteral("ORG on 1 card(s)")));
    b.change([](AddressTable& t) { t[1].vn = QStringLiteral("Dorothea"); });
    QVERIFY(b.sync(server.account()));
    QByteArray card;
    QCOMPARE(other.get(kBook + QStringLiteral("other-1.vcf"), card).status,
             CardStore::Reply::Status::Done);
    QVERIFY2(card.contains("ORG:Acme") && card.contains("Dorothea") && card.contains("UID:other-1"),
             card.constData());
    QVERIFY(b.changesNothing(server.account()));
}

void TestCardDav::changedOnBothSidesKeepsBoth() {
    Radicale server;
    Device a({person("Ann", "Lee", "1")});
    QVERIFY(a.sync(server.account()));
    Device b;
    QVERIFY(b.sync(server.account()));
    a.change([](AddressTable& t) { t[1].tel = QStringLiteral("from a"); });
    b.change([](AddressTable& t) { t[1].tel = QStringLiteral("from b"); });
    QVERIFY(a.sync(server.account()));
    QVERIFY(b.sync(server.account()));
    QCOMPARE(b.last.plan.conflicts.size(), 1);
    QVERIFY(a.sync(server.account()));
    const QList<AddressRecord> both{person("Ann", "Lee", "from a"), person("Ann", "Lee", "from b")};
    QVERIFY(samePeople(a.entries(), both));
    QVERIFY(samePeople(b.entries(), both));
    QVERIFY(a.changesNothing(server.account()));
    QVERIFY(b.changesNothing(server.account()));
}

void TestCardDav::removedHereChangedThere() {
    Radicale server;
    Device a({person("Ann", "Lee", "1"), person("Bob", "Marr")});
    QVERIFY(a.sync(server.account()));
    Device b;
    QVERIFY(b.sync(server.account()));
    a.change([](AddressTable& t) {
        t[1] = t[2];
        t.count = 1;
    });
    b.change([](AddressTable& t) {
        for (int i = 1; i <= t.count; ++i) {
            if (t[i].vn == u"Ann")
                t[i].tel = QStringLiteral("changed");
        }
    });
    QVERIFY(b.sync(server.account()));
    QVERIFY(a.sync(server.account())); // removed here, changed there: it comes back
    const QList<AddressRecord> kept{person("Ann", "Lee", "changed"), person("Bob", "Marr")};
    QVERIFY(samePeople(a.entries(), kept));
    QVERIFY(a.changesNothing(server.account()));
    QVERIFY(b.changesNothing(server.account()));
    QVERIFY(samePeople(b.entries(), kept));
}

void TestCardDav::interruptedInTheMiddle_data() {
    QTest::addColumn<bool>("serverStops");
    QTest::addColumn<int>("cardsMeanwhile");
    // The server goes away after the report, before anything is carried out.
    QTest::newRow("the server stops after the report") << true << 1;
    QTest::newRow("the person stops after two cards") << false << 3;
}

void TestCardDav::interruptedInTheMiddle() {
    QFETCH(bool, serverStops);
    QFETCH(int, cardsMeanwhile);
    Radicale server;
    CardDavClient other(server.account());
    other.put(kBook + QStringLiteral("other-1.vcf"), kOtherClientsCard, {});
    Device a({person("Ann", "Lee"), person("Bob", "Marr"), person("Cy", "Nox"),
              person("Di", "Oak")});
    const QList<AddressRecord> before = a.entries();
    StopAfter stop(2);
    QVERIFY(!a.sync(
        server.account(),
        [&](const QString&) {
            if (serverStops)
                server.stop();
            return true;
        },
        serverStops ? nullptr : &stop));
    QVERIFY(!a.last.outcome.stoppedBy.isEmpty());
    if (!serverStops)
        QCOMPARE(a.last.outcome.stoppedBy, QStringLiteral("The sync was stopped"));
    QCOMPARE(server.cardFiles().size(), cardsMeanwhile); // the other client's and ours taken
    QCOMPARE(a.entries(), before);                       // the book's part never began
    if (serverStops)
        server.start();
    QVERIFY(a.sync(server.account()));
    QCOMPARE(a.entries().size(), 5);
    QCOMPARE(server.cardFiles().size(), 5); // nothing doubled
    QVERIFY(a.changesNothing(server.account()));
}

void TestCardDav::aForgottenChangeListIsListedWhole() {
    Radicale server;
    Device a({person("Ann", "Lee")});
    QVERIFY(a.sync(server.account()));
    SyncState state;
    readSyncState(syncStatePath(a.dataPath), state);
    QVERIFY(!state.syncToken.isEmpty()); // Radicale keeps a change list
    state.syncToken = QStringLiteral("http://radicale.org/ns/sync/0000forgotten");
    writeSyncState(syncStatePath(a.dataPath), state);
    QVERIFY(a.changesNothing(server.account()));
    QCOMPARE(server.cardFiles().size(), 1);
}

void TestCardDav::refusals_data() {
    QTest::addColumn<bool>("tls");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("book");
    QTest::addColumn<QString>("expected");
    QTest::newRow("wrong password")
        << false << QStringLiteral("wrong") << kBook << QStringLiteral("401");
    QTest::newRow("self-signed certificate")
        << true << kPassword << kBook << QStringLiteral("certificate");
    QTest::newRow("no address book there")
        << false << kPassword << QStringLiteral("/tester/nothing/")
        << QStringLiteral("/tester/nothing/");
}

void TestCardDav::refusals() {
    QFETCH(bool, tls);
    QFETCH(QString, password);
    QFETCH(QString, book);
    QFETCH(QString, expected);
    Radicale server(tls);
    Device a({person("Ann", "Lee")});
    QVERIFY(!a.sync(server.account(password, book)));
    QVERIFY2(a.last.error.contains(expected), qPrintable(a.last.error));
    QVERIFY(server.cardFiles().isEmpty());
    QVERIFY(!QFile::exists(syncStatePath(a.dataPath)));
}

void TestCardDav::fromTheTerminal() {
    Radicale server;
    const SyncTerminal terminal(server, {person("Ann", "Lee", "1"), person("Bob", "Marr")});
    // No desktop session: no secret store, so the password is read from the input.
    QProcessEnvironment noDesktop = QProcessEnvironment::systemEnvironment();
    noDesktop.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                     QStringLiteral("unix:path=/nonexistent"));
    const auto run = [&](const QStringList& arguments, const QByteArray& input) {
        return terminal.run(arguments, input, noDesktop);
    };
    const QByteArray password = kPassword.toUtf8() + '\n';

    SyncTerminal::Result result = run({QStringLiteral("--sync")}, password);
    QCOMPARE(result.status, 1); // a report only
    QVERIFY2(result.out.contains(QStringLiteral("To the server: 2 new cards")),
             qPrintable(result.out + result.err));
    QVERIFY(server.cardFiles().isEmpty());

    result = run({QStringLiteral("--sync"), QStringLiteral("--yes")}, password);
    QCOMPARE(result.status, 0);
    QCOMPARE(server.cardFiles().size(), 2);
    QVERIFY(QFile::exists(terminal.dataFolder() + QStringLiteral("/Velmora.sync")));

    result = run({QStringLiteral("--sync"), QStringLiteral("--yes")}, password);
    QCOMPARE(result.status, 0);
    QVERIFY(result.out.contains(QStringLiteral("Nothing to do")));

    result = run({QStringLiteral("--sync")}, "wrong\n");
    QCOMPARE(result.status, 5);
    QVERIFY(result.err.contains(QStringLiteral("401")));
}

QTEST_GUILESS_MAIN(TestCardDav)
#include "tst_carddav.moc"
