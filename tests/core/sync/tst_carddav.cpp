// What only a real CardDAV server shows: Radicale from Debian's package on 127.0.0.1, with
// a throw-away storage folder and a test user, started and stopped by each test. The
// scenarios of devices syncing run against it in tst_sync_scenarios_radicale.
#include "core/sync/sync_state.h"
#include "support/bytes.h"
#include "support/people.h"
#include "support/radicale.h"
#include "support/sync_device.h"
#include "support/sync_terminal.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

using namespace radicale;

namespace {

// No desktop session: no secret store, so the password is read from the input.
QProcessEnvironment noDesktopEnvironment() {
    // The rest of the environment is kept, so programs and libraries are still found. The bus
    // address is overridden, not removed: with the variable unset, a D-Bus client may look for the
    // session bus in its default place.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
               QStringLiteral("unix:path=/nonexistent"));
    return env;
}

} // namespace

// Qt Test calls initTestCase first and then the other slots, running refusals once for each row of
// refusals_data. The slots share no members, so none relies on what another left behind.
class TestCardDav : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void aForgottenChangeListIsListedWhole();
    void refusals_data();
    void refusals();
    void fromTheTerminal();
    void theBookNamed();
    void aCertificateTrustedOnce();
};

void TestCardDav::initTestCase() {
    // A failure in initTestCase keeps Qt Test from running the other slots, so a missing server
    // shows as one clear message instead of a failure in each test.
    if (QStandardPaths::findExecutable(QStringLiteral("radicale")).isEmpty())
        QFAIL("radicale is not installed (scripts/install-deps.sh installs it)");
}

void TestCardDav::aForgottenChangeListIsListedWhole() {
    Radicale server;
    SyncDevice a({person("Ann", "Lee")});
    CardDavClient client(server.account());
    QVERIFY(a.sync(client));
    SyncState state;
    readSyncState(syncStatePath(a.dataPath), state);
    QVERIFY(!state.syncToken.isEmpty()); // Radicale keeps a change list
    // A token the server never issued stands for one it has dropped. The rest of the state goes
    // back as it was read, so only the change list is in question.
    state.syncToken = QStringLiteral("http://radicale.org/ns/sync/0000forgotten");
    writeSyncState(syncStatePath(a.dataPath), state);
    // The sync has to fall back on a full listing and recognise the card in it. Taking that card
    // for a new one would show as a change here or as a second file below.
    QVERIFY(a.changesNothing(client));
    QCOMPARE(server.cardFiles().size(), 1);
}

// Each row makes one thing wrong and gives a piece of the error text it must lead to.
void TestCardDav::refusals_data() {
    QTest::addColumn<bool>("tls");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("book");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("otherScheme"); // https to a plain port, http to a TLS one
    QTest::newRow("wrong password")
        << false << QStringLiteral("wrong") << kBook << QStringLiteral("401") << false;
    QTest::newRow("self-signed certificate")
        << true << kPassword << kBook << QStringLiteral("certificate") << false;
    // The expected text is the path itself: the error has to name the book that was asked for.
    QTest::newRow("no address book there")
        << false << kPassword << QStringLiteral("/tester/nothing/")
        << QStringLiteral("/tester/nothing/") << false;
    QTest::newRow("https to a plain port")
        << false << kPassword << kBook << QStringLiteral("does not speak TLS at this port") << true;
    QTest::newRow("http to a TLS port")
        << true << kPassword << kBook << QStringLiteral("its address starts with https://") << true;
}

void TestCardDav::refusals() {
    QFETCH(bool, tls);
    QFETCH(QString, password);
    QFETCH(QString, book);
    QFETCH(QString, expected);
    QFETCH(bool, otherScheme);
    Radicale server(tls);
    SyncDevice a({person("Ann", "Lee")});
    DavAccount account = server.account(password, book);
    // Only the scheme changes, host and port stay. With tls false the client speaks https to the
    // plain port, with tls true http to the TLS port.
    if (otherScheme)
        account.server.setScheme(tls ? QStringLiteral("http") : QStringLiteral("https"));
    CardDavClient client(account);
    QVERIFY(!a.sync(client));
    QVERIFY2(a.error.contains(expected), qPrintable(a.error));
    // A refused sync leaves nothing behind on either side. A state file would record an agreement
    // with the server that never took place.
    QVERIFY(server.cardFiles().isEmpty());
    QVERIFY(!QFile::exists(syncStatePath(a.dataPath)));
}

// One story on one server and one data folder: each run starts from what the run before left, so
// the order of the steps matters.
void TestCardDav::fromTheTerminal() {
    Radicale server;
    const SyncTerminal terminal(server, {person("Ann", "Lee", "1"), person("Bob", "Marr")});
    const QProcessEnvironment noDesktop = noDesktopEnvironment();
    const auto run = [&](const QStringList& arguments, const QByteArray& input) {
        return terminal.run(arguments, input, noDesktop);
    };
    // The line break ends the password, as Enter would at a prompt.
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

    // The same command again: it finds nothing to do only if the run before recorded both cards as
    // agreed.
    result = run({QStringLiteral("--sync"), QStringLiteral("--yes")}, password);
    QCOMPARE(result.status, 0);
    QVERIFY(result.out.contains(QStringLiteral("Nothing to do")));

    // A report only leaves the sync state as it is (it holds no lock: the window may be
    // writing it). The state is marked by one more line break than it is written with.
    const QString statePath = terminal.dataFolder() + QStringLiteral("/Velmora.sync");
    const QByteArray marked = bytes::readFile(statePath) + '\n';
    bytes::writeFile(statePath, marked);
    result = run({QStringLiteral("--sync")}, password);
    // A report with nothing to do ends with 0, while the first report, with two cards waiting,
    // ended with 1.
    QCOMPARE(result.status, 0);
    QVERIFY(result.out.contains(QStringLiteral("Nothing to do")));
    QCOMPARE(bytes::readFile(statePath), marked);

    result = run({QStringLiteral("--sync")}, "wrong\n");
    // A refusal by the server has its own status, apart from the 1 of a report that waits for
    // consent.
    QCOMPARE(result.status, 5);
    QVERIFY(result.err.contains(QStringLiteral("401")));

    // The server reinstalled: --yes alone changes nothing, the choice must be given.
    server.remakeBook();
    // The state still knows 2 cards and the book has none. Read as deletions, that would empty the
    // table here, so the run stops and asks.
    result = run({QStringLiteral("--sync"), QStringLiteral("--yes")}, password);
    QCOMPARE(result.status, 1);
    QVERIFY2(result.out.contains(QStringLiteral("address book is empty, but 2 entries")),
             qPrintable(result.out));
    QVERIFY(result.out.contains(QStringLiteral("--yes --put-back")));
    QVERIFY(server.cardFiles().isEmpty());
    // The choice is now given: both entries are stored again, and the run after this one must find
    // the two sides agreed.
    result = run({QStringLiteral("--sync"), QStringLiteral("--yes"), QStringLiteral("--put-back")},
                 password);
    QCOMPARE(result.status, 0);
    QCOMPARE(server.cardFiles().size(), 2);
    result = run({QStringLiteral("--sync"), QStringLiteral("--yes")}, password);
    QVERIFY(result.out.contains(QStringLiteral("Nothing to do")));
}

void TestCardDav::theBookNamed() {
    // Two address books: the address of one syncs that one; without it the terminal
    // names both and takes the one given with --book.
    const QString family = QStringLiteral("/tester/family/");
    Radicale server;
    server.addBook(family, QStringLiteral("Familie"));
    SyncDevice a({person("Ann", "Lee")});
    DavAccount account = server.account(kPassword, {});
    // The path is absolute, so resolving it replaces the path of the server's address and keeps
    // scheme, host and port. The book argument above is empty, which leaves the address alone to
    // name the book.
    account.server = server.address().resolved(QUrl(family));
    CardDavClient client(account);
    QVERIFY2(a.sync(client), qPrintable(a.error));
    QVERIFY2(a.report.startsWith(QStringLiteral("Address book: ") +
                                 server.address().resolved(QUrl(family)).toDisplayString()),
             qPrintable(a.report));
    QCOMPARE(server.cardFiles(family).size(), 1);
    QVERIFY(server.cardFiles().isEmpty());

    const SyncTerminal terminal(server, {person("Bob", "Marr")});
    // With no book path set, the terminal has to find the books itself and meets two of them.
    terminal.setBookPath({});
    const QProcessEnvironment noDesktop = noDesktopEnvironment();
    const QByteArray password = kPassword.toUtf8() + '\n';
    SyncTerminal::Result result = terminal.run({QStringLiteral("--sync")}, password, noDesktop);
    // Several books and none chosen ends with 2. The error lists each path after two spaces,
    // followed by the book's name where it has one.
    QCOMPARE(result.status, 2);
    QVERIFY2(result.err.contains(QStringLiteral("  /tester/book/")) &&
                 result.err.contains(QStringLiteral("  /tester/family/  Familie")) &&
                 result.err.contains(QStringLiteral("--book")),
             qPrintable(result.err));
    result = terminal.run(
        {QStringLiteral("--sync"), QStringLiteral("--yes"), QStringLiteral("--book"), family},
        password, noDesktop);
    QVERIFY2(result.status == 0, qPrintable(result.out + result.err));
    // One card from the device above and one from the terminal, both in the book named; the other
    // book stays empty.
    QCOMPARE(server.cardFiles(family).size(), 2);
    QVERIFY(server.cardFiles().isEmpty());
    QVERIFY2(terminal.syncSettings().contains(QStringLiteral("addressBook=/tester/family/")),
             qPrintable(terminal.syncSettings()));
    // No --book this time: the book comes from the settings saved by the run before.
    result = terminal.run({QStringLiteral("--sync")}, password, noDesktop);
    QVERIFY2(result.out.contains(QStringLiteral("Nothing to do")) && result.out.contains(family),
             qPrintable(result.out + result.err));
}

void TestCardDav::aCertificateTrustedOnce() {
    // A server of one's own with a self-signed certificate: refused with its fingerprint,
    // taken once exactly that one is trusted, refused again when another is presented.
    Radicale server(true);
    const QString printed = server.certificateFingerprint(); // by openssl
    // Without this check a text lacking the equals sign would give an empty fingerprint, and every
    // contains(fingerprint) below would hold for any text.
    QVERIFY2(printed.contains(u'='), qPrintable(printed));
    // Everything after the first equals sign, in capitals: "sha256 Fingerprint=ab:cd" becomes
    // "AB:CD".
    const QString fingerprint = printed.section(u'=', 1).toUpper();
    SyncDevice a({person("Ann", "Lee")});
    DavAccount account = server.account();
    {
        CardDavClient client(account);
        QUrl book;
        const AddressBookServer::Reply reply = client.findAddressBook(book);
        QCOMPARE(reply.failure, DavFailure::Untrusted);
        QVERIFY2(reply.error.contains(fingerprint), qPrintable(reply.error));
        // Must come before the two checks below, which dereference the certificate; QVERIFY leaves
        // the test when it fails.
        QVERIFY(reply.certificate);
        QCOMPARE(reply.certificate->fingerprint, fingerprint);
        QVERIFY2(reply.certificate->subject.contains(QStringLiteral("127.0.0.1")),
                 qPrintable(reply.certificate->subject));
    }
    // The whole line is given, label included, so the comparison has to cope with more than the
    // bare fingerprint.
    account.trustedCertificate = printed; // as openssl prints it, "sha256 Fingerprint=..."
    {
        CardDavClient client(account);
        QVERIFY2(a.sync(client), qPrintable(a.error));
        QCOMPARE(server.cardFiles().size(), 1);
    }
    // 31 times "AB:" and a last "AB" make 32 pairs, the length of a SHA-256 fingerprint: well
    // formed, but another certificate's.
    account.trustedCertificate = QStringLiteral("AB:").repeated(31) + QStringLiteral("AB");
    {
        CardDavClient client(account);
        // The earlier successful sync does not help: trust is decided anew for this client, and
        // the error names both the fingerprint presented and the one trusted.
        QVERIFY(!a.sync(client));
        QVERIFY2(a.error.contains(fingerprint) && a.error.contains(account.trustedCertificate) &&
                     a.error.contains(QStringLiteral("not the one trusted")),
                 qPrintable(a.error));
    }

    // From the terminal: the fingerprint named, trusted with --trust-certificate and kept.
    const SyncTerminal terminal(server, {person("Bob", "Marr")});
    const QProcessEnvironment noDesktop = noDesktopEnvironment();
    const QByteArray password = kPassword.toUtf8() + '\n';
    SyncTerminal::Result result = terminal.run({QStringLiteral("--sync")}, password, noDesktop);
    QCOMPARE(result.status, 5);
    // The error spells out the option with the fingerprint, ready to be passed on as the next run
    // does.
    QVERIFY2(result.err.contains(QStringLiteral("--trust-certificate ") + fingerprint),
             qPrintable(result.err));
    result = terminal.run({QStringLiteral("--sync"), QStringLiteral("--yes"),
                           QStringLiteral("--trust-certificate"), fingerprint},
                          password, noDesktop);
    QVERIFY2(result.status == 0, qPrintable(result.out + result.err));
    // One card from the device above, one from the terminal's own entry.
    QCOMPARE(server.cardFiles().size(), 2);
    QVERIFY2(terminal.syncSettings().contains(fingerprint), qPrintable(terminal.syncSettings()));
    // Run without --trust-certificate, so it succeeds only through the fingerprint kept in the
    // settings.
    result = terminal.run({QStringLiteral("--sync")}, password, noDesktop);
    QVERIFY2(result.status == 0 && result.out.contains(QStringLiteral("Nothing to do")),
             qPrintable(result.out + result.err));
}

// The guiless main creates a QCoreApplication, so the tests need no display. The moc file is
// included below because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestCardDav)
#include "tst_carddav.moc"
