// The sync against servers that answer as broken, misconfigured or hostile ones do. Each
// row brings the same book into agreement with a sane server, lets the server answer in
// one wrong way for one sync, and then sanely again: the password never goes elsewhere,
// no entry is removed or doubled, the person reads why, and the next sync settles.
#include "core/sync/sync_state.h"
#include "support/people.h"
#include "support/scripted_server.h"
#include "support/sync_device.h"

#include <QElapsedTimer>
#include <QJsonObject>
#include <QTest>

#include <sys/stat.h>

namespace {

QByteArray card(const QString& uid, const QString& first, const QString& last,
                const QByteArray& extra = {}) {
    return "BEGIN:VCARD\r\nVERSION:3.0\r\nUID:" + uid.toUtf8() + "\r\nFN:" + first.toUtf8() + ' ' +
           last.toUtf8() + "\r\nN:" + last.toUtf8() + ';' + first.toUtf8() + ";;;\r\n" + extra +
           "END:VCARD\r\n";
}

QStringList names(const QList<AddressRecord>& entries) {
    QStringList out;
    for (const AddressRecord& entry : entries)
        out << entry.vn + u' ' + entry.nn;
    out.sort();
    return out;
}

// The requests that carried the password anywhere but the server set up, or that asked
// for something outside the server's own paths.
QStringList strayRequests(const ScriptedServer& server) {
    QStringList stray;
    for (const QJsonValue& value : server.log()) {
        const QJsonObject request = value.toObject();
        const QString path = request.value(QStringLiteral("path")).toString();
        const bool here = request.value(QStringLiteral("host")).toString() == u"127.0.0.1";
        const bool known = path == u"/" || path.startsWith(u"/.well-known/") ||
                           path.startsWith(u"/principals/tester/") ||
                           path.startsWith(u"/home/tester/") || path.startsWith(u"/dav");
        if (!here || !known)
            stray << request.value(QStringLiteral("method")).toString() + u' ' +
                         request.value(QStringLiteral("host")).toString() + path;
    }
    return stray;
}

// The names of the book when the row starts, agreed with the server.
const QStringList kAgreed = {QStringLiteral("Ann Alder"), QStringLiteral("Bob Birch"),
                             QStringLiteral("Cora Cole"), QStringLiteral("Dan Dunn"),
                             QStringLiteral("Eve Esk")};

} // namespace

class TestHostileServer : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void oneWrongAnswer_data();
    void oneWrongAnswer();
    void oldStateHrefsAreRespelt();
};

void TestHostileServer::oneWrongAnswer_data() {
    // Where the server goes wrong, and how: "hrefs=absolute" (see scripted_dav.py).
    QTest::addColumn<QByteArray>("mode");
    QTest::addColumn<QByteArray>("newCard"); // what another client put meanwhile
    QTest::addColumn<bool>("runsThrough");
    QTest::addColumn<QString>("said"); // in the error, or in the report when it runs through
    QTest::addColumn<bool>("taken");   // the new card is an entry in the end

    const auto fay = [](const QByteArray& extra = {},
                        const QString& uid = QStringLiteral("other-4")) {
        return card(uid, QStringLiteral("Fay"), QStringLiteral("Fern"), extra);
    };
    const auto row = [&](const char* name, const char* mode, bool runsThrough, const char* said,
                         const QByteArray& added, bool taken = true) {
        QTest::newRow(name) << QByteArray(mode) << added << runsThrough << QString::fromUtf8(said)
                            << taken;
    };
    const char* oneNew = "1 new entries";
    const char* outside = "names a card outside the address book";
    const char* brokeOff = "broke off";
    row("a sane server", "sane", true, oneNew, fay());
    row("principal on another host", "principal=elsewhere", false,
        "names its user principal at http://127.0.0.2", fay());
    row("home on another host", "home=elsewhere", false,
        "names the address books' home at http://127.0.0.2", fay());
    row("redirect to another host", "redirect=elsewhere", false,
        "sent the request on to http://127.0.0.2", fay());
    row("redirect to https on the same host", "redirect=https", false,
        "sent the request on to https://127.0.0.1", fay());
    // A redirect that is not followed is said as one, not as a bare "answered 307".
    row("a redirect naming no place", "redirect=nowhere", false,
        "sent the request on to another place (307)", fay());
    row("hrefs that climb out of the book", "hrefs=climbing", false, outside, fay());
    row("hrefs on another host", "hrefs=elsewhere", false, outside, fay());
    row("a fetched card on another host", "multiget=elsewhere", false, outside, fay());
    row("hrefs as absolute URLs", "hrefs=absolute", true, oneNew, fay());
    row("hrefs spelt otherwise", "hrefs=respelt", true, oneNew, fay());
    row("a listing cut off", "listing=cut", false, brokeOff, fay());
    row("a change list cut off", "sync=cut", false, brokeOff, fay());
    // Qt does not always tell a chunked answer cut short: then the XML's end shows it.
    row("a chunked answer cut off", "answers=chunked-cut", false, "Listing the cards: the server's",
        fay());
    row("a fetch cut off", "multiget=cut", false, brokeOff, fay());
    row("XML cut off inside a whole answer", "answers=malformed", false,
        "no well-formed WebDAV answer", fay());
    row("an answer without end", "answers=endless", false, "larger than 64 MB", fay());
    row("an answer a byte at a time", "answers=trickle", false, "took longer than 15 seconds",
        fay());
    row("the password refused for good", "auth=refuse", false, "refused the user name or password",
        fay());
    // Digest sign-in, as SabreDAV asks for it.
    row("sign-in by Digest with MD5", "auth=digest-md5", true, oneNew, fay());
    row("sign-in by Digest with SHA-256", "auth=digest-sha256", true, oneNew, fay());
    // As behind a proxy: the well-known address and the root sent on to /dav/; a PROPFIND
    // must stay one on the way.
    for (const char* status : {"301", "302", "307", "308"})
        row(qPrintable(QStringLiteral("discovery moved by %1").arg(QLatin1String(status))),
            qPrintable(QStringLiteral("moved=%1").arg(QLatin1String(status))), true, oneNew, fay());
    row("a failure in the middle of storing", "put=fail-every-second", false, "answered 500",
        fay());
    row("a card changed between listing and fetch", "fetch=changed-meanwhile", true, oneNew, fay());
    row("a second card with a known UID", "sane", true, "has the UID of", fay({}, "other-1"),
        false);
    row("a 20 MB card", "sane", true, oneNew, fay("NOTE:" + QByteArray(20 << 20, 'n') + "\r\n"));
    row("a card larger than a card can be", "sane", true, "larger than 24 MB",
        fay("NOTE:" + QByteArray(25 << 20, 'n') + "\r\n"), false);
    row("a picture naming /dev/zero", "photo=/dev/zero", true, oneNew, fay());
    row("a picture naming a pipe", "photo=fifo", true, oneNew, fay());
}

void TestHostileServer::oneWrongAnswer() {
    QFETCH(QByteArray, mode);
    QFETCH(QByteArray, newCard);
    QFETCH(bool, runsThrough);
    QFETCH(QString, said);
    QFETCH(bool, taken);

    ScriptedServer server;
    server.storeCard(
        QStringLiteral("other-1.vcf"),
        card(QStringLiteral("other-1"), QStringLiteral("Cora"), QStringLiteral("Cole")));
    server.storeCard(
        QStringLiteral("other-2.vcf"),
        card(QStringLiteral("other-2"), QStringLiteral("Dan"), QStringLiteral("Dunn")));
    server.storeCard(QStringLiteral("other-3.vcf"),
                     card(QStringLiteral("other-3"), QStringLiteral("Eve"), QStringLiteral("Esk")));
    DavLimits limits;
    limits.totalMs = limits.listingTotalMs = 15000; // so that a trickle ends soon
    CardDavClient client(server.account(limits));
    SyncDevice device(
        {person(QStringLiteral("Ann"), QStringLiteral("Alder"), QStringLiteral("1")),
         person(QStringLiteral("Bob"), QStringLiteral("Birch"), QStringLiteral("2"))});
    QVERIFY2(device.sync(client), qPrintable(device.error));
    QCOMPARE(names(device.entries()), kAgreed);

    // Meanwhile: two entries changed here, a card added by another client.
    server.storeCard(QStringLiteral("other-4.vcf"), newCard);
    device.change([](AddressTable& table) {
        table[1].setText(Field::tel, QStringLiteral("11"));
        table[2].setText(Field::tel, QStringLiteral("22"));
    });
    const QString pipe = device.folder.filePath(QStringLiteral("pipe"));
    QCOMPARE(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    server.setPicturePath(pipe);

    server.setMode(mode);
    QElapsedTimer took;
    took.start();
    QCOMPARE(device.sync(client), runsThrough);
    const QString told = runsThrough ? device.report : device.error + device.outcome.stoppedBy;
    QVERIFY2(told.contains(said), qPrintable(told));
    QVERIFY2(took.elapsed() < 60000, "a wrong answer held the sync");
    QCOMPARE(strayRequests(server), QStringList());
    QStringList now = names(device.entries());
    now.removeAll(QStringLiteral("Fay Fern"));
    QCOMPARE(now, kAgreed); // nothing removed, nothing doubled
    for (const AddressRecord& entry : device.entries())
        QVERIFY2(!entry.bild.startsWith(u"/dev/") && entry.bild != pipe, qPrintable(entry.bild));

    // A sane answer again: what was left goes through, and then there is nothing to do.
    server.setMode("sane");
    QVERIFY2(device.sync(client), qPrintable(device.error));
    QVERIFY2(device.sync(client), qPrintable(device.error));
    QVERIFY2(device.plan.changesNothing(), qPrintable(device.report));
    now = names(device.entries());
    QCOMPARE(now.removeAll(QStringLiteral("Fay Fern")), taken ? 1 : 0);
    QCOMPARE(now, kAgreed);
    const auto table = device.book();
    QCOMPARE((*table)[1].text(Field::tel), QStringLiteral("11"));
    QCOMPARE((*table)[2].text(Field::tel), QStringLiteral("22"));
    QCOMPARE(strayRequests(server), QStringList());
    QCOMPARE(server.cards().size(), 6);
}

void TestHostileServer::oldStateHrefsAreRespelt() {
    // A state written before hrefs had one spelling: the server names its cards by
    // absolute URL now and then; the next sync knows them all and doubles none.
    ScriptedServer server;
    server.storeCard(QStringLiteral("a b.vcf"),
                     card(QStringLiteral("ab"), QStringLiteral("Cora"), QStringLiteral("Cole")));
    CardDavClient client(server.account());
    SyncDevice device;
    QVERIFY2(device.sync(client), qPrintable(device.error));
    SyncState state = device.state();
    QVERIFY2(state.cards.size() == 1, qPrintable(device.report));
    QCOMPARE(state.cards[0].href, QStringLiteral("/home/tester/book/a%20b.vcf"));
    QByteArray old = encodeSyncState(state);
    old.replace("\"format\":3", "\"format\":1");
    old.replace("/home/tester/book/a%20b.vcf", "/home/tester/./book/a%20b.vcf");
    QFile file(syncStatePath(device.dataPath));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(old);
    file.close();
    QCOMPARE(device.state().cards[0].href, QStringLiteral("/home/tester/book/a%20b.vcf"));

    server.setMode("hrefs=absolute");
    QVERIFY2(device.sync(client), qPrintable(device.error));
    QVERIFY2(device.plan.changesNothing(), qPrintable(device.report));
    QCOMPARE(names(device.entries()), QStringList{QStringLiteral("Cora Cole")});
}

QTEST_GUILESS_MAIN(TestHostileServer)
#include "tst_hostile_server.moc"
