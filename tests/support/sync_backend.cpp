/*
 * Gives tests one interface to five servers: in memory, Radicale, scripted, Xandikos and SabreDAV.
 * The shared methods reach the cards only through server(), in the order find, list, fetch, then
 * put or remove, and carry what they learn from step to step in collection and side. The backend
 * classes add how their server is stopped, started and emptied, and the functions at the end make
 * one of them.
 */
#include "support/sync_backend.h"

#include "support/memory_server.h"
#include "support/radicale.h"
#include "support/sabredav.h"
#include "support/scripted_server.h"
#include "support/xandikos.h"

#include <QMap>

bool SyncBackend::putCard(const QString& name, const QByteArray& card) {
    QUrl collection; // a client puts cards only into the address book it found
    if (server().findAddressBook(collection).status != AddressBookServer::Reply::Status::Done)
        return false;
    // The empty etag asks for a new card, so a name already taken gives false. book() ends with a
    // slash, so name follows directly.
    return server().put(book() + name, card, {}).status == AddressBookServer::Reply::Status::Done;
}

// Fetches the card, passes its bytes through edit and puts the result back with the etag just
// read, so only that version is replaced.
bool SyncBackend::editCard(const QString& href, const std::function<QByteArray(QByteArray)>& edit) {
    QUrl collection;
    ServerSide side;
    QString token;
    server().findAddressBook(collection);
    server().listCards(collection, {}, {}, side, token);
    server().fetchCards(collection, {href}, side);
    // The three calls above are not checked one by one: if one fails, or the card does not exist,
    // href is missing here and edit is never called.
    if (!side.contents.contains(href))
        return false;
    return server().put(href, edit(side.contents.value(href)), side.etags.value(href)).status ==
           AddressBookServer::Reply::Status::Done;
}

// Removes the cards one by one as a client would, each at the version just listed; the address
// book itself stays, unlike with remakeBook().
void SyncBackend::wipeCards() {
    QUrl collection;
    ServerSide side;
    QString token;
    server().findAddressBook(collection);
    server().listCards(collection, {}, {}, side, token);
    for (auto it = side.etags.cbegin(); it != side.etags.cend(); ++it)
        server().remove(it.key(), it.value());
}

// The QMap puts the cards in href order, whatever order the server listed them in. A server that
// gives nothing looks the same as an empty book.
QMap<QString, QByteArray> SyncBackend::cards() {
    QUrl collection;
    ServerSide side;
    QString token;
    server().findAddressBook(collection);
    server().listCards(collection, {}, {}, side, token);
    server().fetchCards(collection, side.etags.keys(), side);
    QMap<QString, QByteArray> cards;
    for (auto it = side.contents.cbegin(); it != side.contents.cend(); ++it)
        cards.insert(it.key(), it.value());
    return cards;
}

namespace {

class MemoryBackend : public SyncBackend {
public:
    AddressBookServer& server() override { return m_server; }
    QString book() const override { return MemoryServer::kBook; }
    // No further request succeeds, but the cards stay, so start() brings the same book back.
    void stop() override { m_server.failAfter = 0; }
    void start() override { m_server.failAfter = -1; }
    void remakeBook() override { m_server.cards.clear(); }

private:
    MemoryServer m_server;
};

class RadicaleBackend : public SyncBackend {
public:
    AddressBookServer& server() override { return m_client; }
    QString book() const override { return radicale::kBook; }
    void stop() override { m_radicale.stop(); }
    void start() override { m_radicale.start(); }
    void remakeBook() override { m_radicale.remakeBook(); }

private:
    Radicale m_radicale;
    // Must stay declared after m_radicale: its account holds the port, which is known only once
    // the Radicale constructor has run. The client keeps that address, so a restart has to use the
    // same port.
    CardDavClient m_client{m_radicale.account()};
};

class ScriptedBackend : public SyncBackend {
public:
    AddressBookServer& server() override { return m_client; }
    QString book() const override { return QStringLiteral("/home/tester/book/"); }
    // The process keeps running and only changes its answers, so start() can still reach it with
    // the next mode.
    void stop() override { m_server.setMode("server=gone"); }
    void start() override { m_server.setMode("sane"); }
    void remakeBook() override { m_server.remakeBook(); }

private:
    ScriptedServer m_server;
    CardDavClient m_client{m_server.account()};
};

class XandikosBackend : public SyncBackend {
public:
    AddressBookServer& server() override { return m_client; }
    QString book() const override { return Xandikos::book(); }
    void stop() override { m_xandikos.stop(); }
    void start() override { m_xandikos.start(); }
    void remakeBook() override { m_xandikos.remakeBook(); }

private:
    Xandikos m_xandikos;
    CardDavClient m_client{m_xandikos.account()};
};

class SabreDavBackend : public SyncBackend {
public:
    AddressBookServer& server() override { return m_client; }
    QString book() const override { return SabreDav::book(); }
    void stop() override { m_sabre.stop(); }
    void start() override { m_sabre.start(); }
    // Restarts the server as part of the work, so it runs afterwards even if stop() came before;
    // Radicale's only changes the storage.
    void remakeBook() override { m_sabre.remakeBook(); }

private:
    SabreDav m_sabre;
    CardDavClient m_client{m_sabre.account()};
};

} // namespace

// Making the backend already sets up the database, starts PHP and waits until it listens.
std::unique_ptr<SyncBackend> sabreDavBackend() {
    return std::make_unique<SabreDavBackend>();
}
std::unique_ptr<SyncBackend> xandikosBackend() {
    return std::make_unique<XandikosBackend>();
}
std::unique_ptr<SyncBackend> scriptedBackend() {
    return std::make_unique<ScriptedBackend>();
}
// The one backend that needs no server process.
std::unique_ptr<SyncBackend> memoryBackend() {
    return std::make_unique<MemoryBackend>();
}
std::unique_ptr<SyncBackend> radicaleBackend() {
    return std::make_unique<RadicaleBackend>();
}
