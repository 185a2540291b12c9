#pragma once

#include "core/dav/address_book_server.h"
#include "core/dav/dav_transport.h"

#include <QUrl>

#include <optional>

// Where the address book is on a CardDAV server and who asks.
struct DavAccount {
    QUrl server; // "https://dav.example.org" or the address book's own address
    QString user;
    QString password; // held in memory only, for the run
    // The address book's path, absolute or within the server's; empty: the server address
    // when it is an address book, else found through discovery.
    QString bookPath;
    DavLimits limits = {};
    // The SHA-256 fingerprint of the certificate the person trusts for this server where
    // the system does not; empty: none.
    QString trustedCertificate = {};
};

// A CardDAV client (RFC 6352) for one address book: discovery (RFC 6764), the change
// list (RFC 6578 sync-collection, or a listing of versions where a server lacks it),
// fetching cards, and changing them only in the version seen (If-Match /
// If-None-Match). Each request waits for its answer. What the server names is checked
// before it is followed: discovery stays on the server set up, cards inside the address
// book, and every href is kept in its normal form.
class CardDavClient : public AddressBookServer {
public:
    explicit CardDavClient(const DavAccount& account);

    // While a progress is set, its stop ends the request waited for.
    void setProgress(SyncProgress* progress) override { m_transport.setProgress(progress); }

    bool signInAsked() const override { return m_transport.signInAsked(); }

    // From bookPath or by discovery.
    Reply findAddressBook(QUrl& collection) override;
    Reply listCards(const QUrl& collection, const QString& syncToken,
                    const QHash<QString, QString>& known, ServerSide& side,
                    QString& newToken) override;
    Reply fetchCards(const QUrl& collection, const QStringList& hrefs, ServerSide& side) override;

    Reply put(const QString& href, const QByteArray& card, const QString& etag) override;
    Reply remove(const QString& href, const QString& etag) override;
    Reply get(const QString& href, QByteArray& card) override;

private:
    using Headers = QList<QPair<QByteArray, QByteArray>>;
    DavAnswer propfind(const QUrl& url, const QByteArray& props, const QByteArray& depth,
                       DavTransport::Size size = DavTransport::Size::Listing);
    DavAnswer sendToCard(const QByteArray& verb, const QString& href, const QByteArray& body,
                         const Headers& headers);
    Reply failure(const DavAnswer& answer, const QString& what) const;
    // before: the book synced last time, taken again among several.
    Reply findByDiscovery(const QUrl& before, QUrl& collection);
    Reply chooseBook(const QList<FoundBook>& books, const QUrl& before, QUrl& collection);
    // The book path set up: tried within the server's path, then as given.
    Reply findNamedBook(QUrl& collection);
    QStringList namedBookPaths() const;
    static QUrl asCollection(QUrl url); // with the slash a collection's path ends with
    Reply listByVersions(const QUrl& collection, ServerSide& side);
    // Whether a known card that a change list left alone (the same version in now) is
    // still there in that version; remade when it is not.
    Reply knownCardStillThere(const QHash<QString, QString>& known,
                              const QHash<QString, QString>& now, bool& remade);
    Reply fetchBatch(const QUrl& collection, const QStringList& hrefs, ServerSide& side);
    // A listed href: the card's in normal form, empty for the book itself, nothing when
    // it lies outside the book.
    static std::optional<QString> memberOf(const QUrl& collection, const QString& href);

    QUrl m_server;
    QString m_bookPath;
    DavTransport m_transport;
    QUrl m_collection; // where cards may be, once found
};
