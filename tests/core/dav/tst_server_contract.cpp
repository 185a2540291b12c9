// What the sync may rely on from every address book server: the same answers from the
// server kept in memory (which the sync scenarios use), from Radicale through the CardDAV
// client, and from the tests' scripted server (sane mode) through the client.
#include "core/dav/address_book_server.h"
#include "core/dav/carddav_client.h"
#include "core/dav/sync_progress.h"
#include "support/memory_server.h"
#include "support/radicale.h"
#include "support/scripted_server.h"

#include <QTest>

#include <memory>

using Reply = AddressBookServer::Reply;
using Status = Reply::Status;

namespace {

// One server as the contract reaches it; the servers behind it live as long as it does.
struct Contracted {
    std::unique_ptr<Radicale> radicale;
    std::unique_ptr<ScriptedServer> scripted;
    std::unique_ptr<AddressBookServer> server;
};

Contracted serverNamed(const QString& name) {
    Contracted c;
    if (name == u"memory") {
        c.server = std::make_unique<MemoryServer>();
    } else if (name == u"Radicale") {
        c.radicale = std::make_unique<Radicale>();
        c.server = std::make_unique<CardDavClient>(c.radicale->account());
    } else {
        c.scripted = std::make_unique<ScriptedServer>();
        c.server = std::make_unique<CardDavClient>(c.scripted->account());
    }
    return c;
}

QByteArray card(const QByteArray& uid, const QByteArray& name) {
    return "BEGIN:VCARD\r\nVERSION:3.0\r\nUID:" + uid + "\r\nFN:" + name + "\r\nN:" + name +
           ";;;;\r\nEND:VCARD\r\n";
}

class Stopped : public SyncProgress {
public:
    Stopped() { stop(); }
    void show(const QString&, int, int) override {}
};

QString said(const Reply& reply) {
    return QStringLiteral("status %1, failure %2: %3")
        .arg(int(reply.status))
        .arg(int(reply.failure))
        .arg(reply.error);
}

} // namespace

class TestServerContract : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void contract_data();
    void contract();
};

void TestServerContract::contract_data() {
    QTest::addColumn<QString>("server");
    QTest::newRow("memory") << "memory";
    QTest::newRow("Radicale") << "Radicale";
    QTest::newRow("scripted") << "scripted";
}

void TestServerContract::contract() {
    QFETCH(QString, server);
    Contracted c = serverNamed(server);
    AddressBookServer& s = *c.server;

    QUrl collection;
    QCOMPARE(s.findAddressBook(collection).status, Status::Done);
    const QString href = collection.path() + QStringLiteral("contract-1.vcf");
    ServerSide before;
    QString token;
    QCOMPARE(s.listCards(collection, {}, {}, before, token).status, Status::Done);
    QVERIFY(!before.etags.contains(href));

    // Put new: done, with the card's version.
    Reply put = s.put(href, card("contract-1", "Ann"), {});
    QVERIFY2(put.status == Status::Done && !put.etag.isEmpty(), qPrintable(said(put)));
    const QString first = put.etag;

    // Put new where a card is: changed meanwhile, nothing replaced.
    Reply again = s.put(href, card("contract-1", "Bob"), {});
    QVERIFY2(again.status == Status::Changed && again.failure == DavFailure::Changed,
             qPrintable(said(again)));

    // Put over the version seen: done, a new version.
    put = s.put(href, card("contract-1", "Cy"), first);
    QVERIFY2(put.status == Status::Done && !put.etag.isEmpty() && put.etag != first,
             qPrintable(said(put)));
    const QString second = put.etag;

    // Put or remove with a stale version: changed meanwhile, the card as it was.
    Reply stale = s.put(href, card("contract-1", "Dee"), first);
    QVERIFY2(stale.status == Status::Changed && stale.failure == DavFailure::Changed,
             qPrintable(said(stale)));
    stale = s.remove(href, first);
    QVERIFY2(stale.status == Status::Changed && stale.failure == DavFailure::Changed,
             qPrintable(said(stale)));
    QByteArray got;
    const Reply get = s.get(href, got);
    QVERIFY2(get.status == Status::Done, qPrintable(said(get)));
    QVERIFY2(got.contains("FN:Cy"), got.constData());
    QCOMPARE(get.etag, second);

    // The listing after the change, from the token of before: the card in its version.
    ServerSide after;
    QString newToken;
    QCOMPARE(s.listCards(collection, token, before.etags, after, newToken).status, Status::Done);
    QCOMPARE(after.etags.value(href), second);
    ServerSide fetched;
    QCOMPARE(s.fetchCards(collection, {href}, fetched).status, Status::Done);
    QVERIFY(fetched.contents.value(href).contains("FN:Cy"));

    // Remove the version seen: done, and gone from the listing and from a get.
    const Reply removed = s.remove(href, second);
    QVERIFY2(removed.status == Status::Done, qPrintable(said(removed)));
    ServerSide gone;
    QCOMPARE(s.listCards(collection, {}, {}, gone, newToken).status, Status::Done);
    QVERIFY(!gone.etags.contains(href));
    const Reply missing = s.get(href, got);
    QVERIFY2(missing.status == Status::Changed && missing.failure == DavFailure::Changed,
             qPrintable(said(missing)));

    // Stopped: every request fails as stopped and the server keeps what it had.
    Stopped stop;
    s.setProgress(&stop);
    const Reply refused = s.put(href, card("contract-1", "Eve"), {});
    QVERIFY2(refused.status == Status::Failed && refused.failure == DavFailure::Stopped,
             qPrintable(said(refused)));
    ServerSide listed;
    QCOMPARE(s.listCards(collection, {}, {}, listed, newToken).failure, DavFailure::Stopped);
    s.setProgress(nullptr);
    ServerSide last;
    QCOMPARE(s.listCards(collection, {}, {}, last, newToken).status, Status::Done);
    QVERIFY(!last.etags.contains(href));
}

QTEST_GUILESS_MAIN(TestServerContract)
#include "tst_server_contract.moc"
