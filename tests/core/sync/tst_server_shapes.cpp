// The shapes servers are set up in: behind a proxy that sends requests on, with several
// address books, with the address of one book given, with Digest sign-in. The client must
// find the book the person meant, and say which when it cannot know.
#include "core/dav/carddav_client.h"
#include "core/dav/dav_transport.h"
#include "support/people.h"
#include "support/sabredav.h"
#include "support/scripted_server.h"
#include "support/sync_device.h"
#include "support/xandikos.h"

#include <QJsonObject>
#include <QTest>
#include <QThread>
#include <QTimer>

namespace {

// Joins method and path of one logged request with a single blank, so an object with method REPORT
// and path /a/ gives "REPORT /a/". A value that is no object, or lacks a key, yields empty strings
// instead of failing, so a malformed entry shows up as a mismatch in the comparison.
QString requestLine(const QJsonValue& value) {
    const QJsonObject request = value.toObject();
    return request.value(QStringLiteral("method")).toString() + u' ' +
           request.value(QStringLiteral("path")).toString();
}

} // namespace

// Each test sets up its own server object, so a mode chosen in one test, or the requests it
// logged, cannot reach the next. A slot ending in _data fills the table with which QtTest runs the
// slot of the same name, once per row; a new test has to stand under the private slots to be run.
class TestServerShapes : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void redirectKeepsTheRequest_data();
    void redirectKeepsTheRequest();
    void theBookMeant_data();
    void theBookMeant();
    void severalBooksAreNamed();
    void wrongPasswordByDigest_data();
    void wrongPasswordByDigest();
    void aServerWithoutSignInIsSaid();
    void digestWithSabreDav();
    void anEndlessAnswerToASlowReader();
};

// Four statuses times two verbs make eight rows, named like "PROPFIND 301". 301 and 302 stand
// beside 307 and 308 because HTTP clients commonly turn a redirected POST into a GET for the first
// two, while the last two demand that the method stays.
void TestServerShapes::redirectKeepsTheRequest_data() {
    QTest::addColumn<QByteArray>("status");
    QTest::addColumn<QByteArray>("verb");
    for (const char* status : {"301", "302", "307", "308"}) {
        for (const char* verb : {"PROPFIND", "REPORT"})
            QTest::addRow("%s %s", verb, status) << QByteArray(status) << QByteArray(verb);
    }
}

void TestServerShapes::redirectKeepsTheRequest() {
    QFETCH(QByteArray, status);
    QFETCH(QByteArray, verb);
    ScriptedServer server;
    server.setMode("moved=" + status);
    const DavAccount account = server.account();
    DavTransport transport(account.server, account.user, account.password, {});
    const QByteArray body =
        verb == "PROPFIND" ? "<d:propfind xmlns:d=\"DAV:\"><d:prop><d:resourcetype/>"
                             "</d:prop></d:propfind>"
                           : "<d:sync-collection xmlns:d=\"DAV:\"><d:sync-token></d:sync-token>"
                             "<d:sync-level>1</d:sync-level><d:prop><d:getetag/></d:prop>"
                             "</d:sync-collection>";
    const DavAnswer answer =
        transport.send(verb, server.address(QStringLiteral("/dav/home/tester/book/")), body,
                       {{"Depth", "0"}, {"Content-Type", "application/xml"}},
                       DavTransport::Size::Listing, 1 << 20);
    QVERIFY2(answer.status == 207, qPrintable(QString::number(answer.status) + answer.error));
    // The answer carries the address it came from in the end, without the /dav it was asked under.
    QCOMPARE(answer.url, server.address(QStringLiteral("/home/tester/book/")));
    QStringList asked;
    for (const QJsonValue& request : server.log())
        asked << requestLine(request);
    // Keeps the order of first appearance, so the comparison below still proves that the /dav
    // address was asked first. As the verb is part of each line, a request sent on as GET would
    // remain as a line of its own and fail the test.
    asked.removeDuplicates(); // the first of each without the password, answered 401
    QCOMPARE(asked,
             (QStringList{QString::fromLatin1(verb) + QStringLiteral(" /dav/home/tester/book/"),
                          QString::fromLatin1(verb) + QStringLiteral(" /home/tester/book/")}));
}

// An empty bookPath means that no book was named, an empty before that nothing was synced yet. The
// found paths never carry /dav, even where the address does: the book is known by the place the
// redirect leads to.
void TestServerShapes::theBookMeant_data() {
    QTest::addColumn<QByteArray>("mode");
    QTest::addColumn<QString>("address"); // the server's address set up
    QTest::addColumn<QString>("bookPath");
    QTest::addColumn<QString>("before"); // the book synced last time
    QTest::addColumn<QString>("found");

    const QString book = QStringLiteral("/home/tester/book/");
    const QString family = QStringLiteral("/home/tester/family/");
    // QtTest stores a plain literal as a QString, which fits the last four columns; the mode
    // column is a QByteArray and needs its type spelled out.
    QTest::newRow("the root, one book") << QByteArray("sane") << "/"
                                        << ""
                                        << "" << book;
    QTest::newRow("behind a proxy, without the slash") << QByteArray("moved=301") << "/dav"
                                                       << ""
                                                       << "" << book;
    QTest::newRow("behind a proxy, with the slash") << QByteArray("moved=308") << "/dav/"
                                                    << ""
                                                    << "" << book;
    QTest::newRow("the address of the second book") << QByteArray("books=two") << family << ""
                                                    << "" << family;
    QTest::newRow("the address of the first book") << QByteArray("books=two") << book << ""
                                                   << "" << book;
    // The address names neither of the two books, so the one synced last time is what settles the
    // choice.
    QTest::newRow("the address of the principal, two books, one synced before")
        << QByteArray("books=two") << "/principals/tester/"
        << "" << family << family;
    // Given without a slash at either end, the path still has to lead to the book's address with
    // its closing slash.
    QTest::newRow("the book path within the proxy's") << QByteArray("moved=302") << "/dav/"
                                                      << "home/tester/book"
                                                      << "" << book;
    QTest::newRow("the book path from the root, under the proxy's")
        << QByteArray("moved=307") << "/dav/"
        << "/home/tester/book/"
        << "" << book;
    QTest::newRow("the book path named beside the root") << QByteArray("books=two") << "/"
                                                         << "/home/tester/family/"
                                                         << "" << family;
}

void TestServerShapes::theBookMeant() {
    QFETCH(QByteArray, mode);
    QFETCH(QString, address);
    QFETCH(QString, bookPath);
    QFETCH(QString, before);
    QFETCH(QString, found);
    ScriptedServer server;
    server.setMode(mode);
    DavAccount account = server.account();
    account.server = server.address(address);
    account.bookPath = bookPath;
    CardDavClient client(account);
    // Goes in as the book synced last time and comes out as the book found. With no earlier book
    // it is an empty QUrl, not the server's address with an empty path.
    QUrl collection = before.isEmpty() ? QUrl() : server.address(before);
    const AddressBookServer::Reply reply = client.findAddressBook(collection);
    // Checked before the address, so that a failed search prints the client's own error and not
    // just two differing URLs.
    QVERIFY2(reply.status == AddressBookServer::Reply::Status::Done, qPrintable(reply.error));
    QCOMPARE(collection, server.address(found));
}

void TestServerShapes::severalBooksAreNamed() {
    ScriptedServer server;
    server.setMode("books=two");
    CardDavClient client(server.account());
    QUrl collection;
    const AddressBookServer::Reply reply = client.findAddressBook(collection);
    QCOMPARE(reply.failure, DavFailure::SeveralBooks);
    QVERIFY2(reply.error.contains(QStringLiteral("Contacts (/home/tester/book/)")) &&
                 reply.error.contains(QStringLiteral("Familie (/home/tester/family/)")),
             qPrintable(reply.error));
    // Guards the indexing below: QCOMPARE leaves the test when the size differs.
    QCOMPARE(reply.books.size(), 2);
    QCOMPARE(reply.books[1].address, server.address(QStringLiteral("/home/tester/family/")));
    QCOMPARE(reply.books[1].name, QStringLiteral("Familie"));
    // With the choice open, no address is handed back that a caller could go on to sync with.
    QVERIFY(collection.isEmpty());
}

void TestServerShapes::wrongPasswordByDigest_data() {
    QTest::addColumn<QByteArray>("mode");
    QTest::newRow("MD5") << QByteArray("auth=digest-md5");
    QTest::newRow("SHA-256") << QByteArray("auth=digest-sha256");
}

void TestServerShapes::wrongPasswordByDigest() {
    QFETCH(QByteArray, mode);
    ScriptedServer server;
    server.setMode(mode);
    DavAccount account = server.account();
    account.password = QStringLiteral("not the pass");
    CardDavClient client(account);
    QUrl collection;
    const AddressBookServer::Reply reply = client.findAddressBook(collection);
    QCOMPARE(reply.failure, DavFailure::Unauthorized);
    QVERIFY2(reply.error.contains(QStringLiteral("refused the user name or password (401)")),
             qPrintable(reply.error));
    // Asked once, answered once with the password, and then given up: no loop.
    QCOMPARE(server.log().size(), 2);
}

void TestServerShapes::aServerWithoutSignInIsSaid() {
    // Xandikos as it comes takes any user and password: the sync runs, and the report says
    // so; a server that asks for the password is not said to.
    const QString notice = QStringLiteral("The server asked for no password");
    Xandikos open;
    CardDavClient anyone(open.account());
    SyncDevice a({person("Ann", "Lee")});
    QVERIFY2(a.sync(anyone), qPrintable(a.error));
    // The notice has to open the report here, while the guarded server's report may not hold it
    // anywhere.
    QVERIFY2(a.report.startsWith(notice), qPrintable(a.report));
    ScriptedServer guarded;
    CardDavClient tester(guarded.account());
    SyncDevice b({person("Bob", "Marr")});
    QVERIFY2(b.sync(tester), qPrintable(b.error));
    QVERIFY2(!b.report.contains(notice), qPrintable(b.report));
    QVERIFY(tester.signInAsked());
}

void TestServerShapes::digestWithSabreDav() {
    // SabreDAV asks for Digest: the right password syncs, a wrong one is said as refused.
    SabreDav server;
    {
        // This client and device end with the block. The ones below start afresh, but against the
        // same server, so a refused sign-in must not spoil the right one that follows.
        CardDavClient client(server.account(QStringLiteral("wrong pass")));
        SyncDevice a({person("Ann", "Lee")});
        QVERIFY(!a.sync(client));
        QVERIFY2(a.error.contains(QStringLiteral("refused the user name or password (401)")),
                 qPrintable(a.error));
    }
    CardDavClient client(server.account());
    SyncDevice a({person("Ann", "Lee")});
    QVERIFY2(a.sync(client), qPrintable(a.error));
    QVERIFY2(a.report.contains(SabreDav::book()), qPrintable(a.report));
    QVERIFY(a.changesNothing(client));
}

void TestServerShapes::anEndlessAnswerToASlowReader() {
    // A server that sends without end while the sync's thread is held up (a loaded
    // machine): the answer is cut off at the limit all the same, and the server is left
    // free (its state answers, the answer ends).
    ScriptedServer server;
    server.setMode("answers=endless");
    const DavAccount account = server.account();
    // Declared before the timer because the lambda holds it by reference and must not outlive it.
    int held = 0; // the thread held up for 20 ms whenever it comes to its events
    QTimer slow;
    QObject::connect(&slow, &QTimer::timeout, [&held] {
        ++held;
        QThread::msleep(20);
    });
    // An interval of 0 fires on every pass of the event loop, so the reader is slowed only while
    // send lets this thread handle events.
    slow.start(0);
    DavTransport transport(account.server, account.user, account.password, {});
    // The last argument is the limit in bytes: 8 << 20 is 8388608, which the error text below
    // gives as 8 MB.
    const DavAnswer answer = transport.send(
        "REPORT", server.address(QStringLiteral("/home/tester/book/")),
        "<d:sync-collection xmlns:d=\"DAV:\"><d:sync-token></d:sync-token></d:sync-collection>",
        {{"Content-Type", "application/xml"}}, DavTransport::Size::Listing, 8 << 20);
    // Stopped before the wait at the end, which runs the event loop too and would otherwise be
    // held up by 20 ms a pass.
    slow.stop();
    // Without this the test could pass with a reader that was never slow.
    QVERIFY(held > 0);
    QCOMPARE(answer.failure, DavFailure::TooLarge);
    QVERIFY2(answer.error.contains(QStringLiteral("larger than 8 MB")), qPrintable(answer.error));
    // The server may notice the cut only after send has returned, so the count is polled for up to
    // a minute instead of being read once.
    QTRY_COMPARE_WITH_TIMEOUT(server.endlessAnswersWritten(), 0, 60000);
}

// Runs on a QCoreApplication, without a display, which is enough for the timer and event loop used
// above. The moc file is included below because the Q_OBJECT class is defined in this source file
// and not in a header.
QTEST_GUILESS_MAIN(TestServerShapes)
#include "tst_server_shapes.moc"
