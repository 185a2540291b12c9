#pragma once

#include "core/sync/sync_apply.h"
#include "core/sync/sync_plan.h"
#include "core/sync/sync_progress.h"

#include <QNetworkAccessManager>
#include <QUrl>

// Where the address book is on a CardDAV server and who asks.
struct DavAccount {
    QUrl server; // "https://dav.example.org" or the address book's own address
    QString user;
    QString password; // held in memory only, for the run
    QString bookPath; // the address book's path; empty: found through discovery
};

// A CardDAV client (RFC 6352) for one address book: discovery (RFC 6764), the change
// list (RFC 6578 sync-collection, or a listing of versions where a server lacks it),
// fetching cards, and changing them only in the version seen (If-Match /
// If-None-Match). Each request waits for its answer. TLS certificates are checked by
// the system's rules; a certificate error fails the request and is reported, never
// passed over.
class CardDavClient : public AddressBookServer {
public:
    explicit CardDavClient(DavAccount account);

    // While a progress is set, waiting takes user input, so that the person can press Stop.
    void setProgress(SyncProgress* progress) override { m_progress = progress; }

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
    struct Answer {
        int status = 0;
        QByteArray body;
        QString etag;
        QUrl url;      // after redirects
        QString error; // network or TLS failure
    };
    Answer send(const QByteArray& verb, const QUrl& url, const QByteArray& body,
                const QList<QPair<QByteArray, QByteArray>>& headers);
    void wait(QNetworkReply& reply);
    QUrl urlOf(const QString& href) const;
    Reply failure(const Answer& answer, const QString& what) const;
    Reply listByVersions(const QUrl& collection, ServerSide& side);

    DavAccount m_account;
    QNetworkAccessManager m_network;
    SyncProgress* m_progress = nullptr;
};
