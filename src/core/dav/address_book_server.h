#pragma once

#include "core/dav/dav_certificate.h"
#include "core/dav/dav_failure.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>

class SyncProgress;

// The server's side as a sync sees it: every card there now with its version, and the
// content of the cards that are new or changed since the last sync.
// Hrefs are in one spelling (see dav_href.h), so that the same card is always the same key.
struct ServerSide {
    QHash<QString, QString> etags;       // href -> etag, every card on the server
    QHash<QString, QByteArray> contents; // href -> the card, for those fetched
    QHash<QString, QString> refused;     // href -> why its content was not taken
};

// An address book a server has, for the person to choose among several.
struct FoundBook {
    QUrl address;
    QString name; // its display name; empty when the server gives none
};

// An address book on a server, as a sync asks it: where the book is, what changed, the
// cards' content, and changes made only to the version seen. The CardDAV client is one;
// the tests run the same sync against one kept in memory.
class AddressBookServer {
public:
    struct Reply {
        enum class Status { Done, Changed, Failed };
        Status status = Status::Failed;        // Changed: the card is not the version asked for
        QString etag;                          // the card's version after a put or a get
        QString error;                         // why it failed, for the person
        DavFailure failure = DavFailure::None; // the kind of the failure, Changed included
        QList<FoundBook> books = {};           // SeveralBooks: the ones to choose among
        std::optional<ServerCertificate> certificate = {}; // Untrusted: the one shown

        static Reply done(const QString& etag = {}) { return {Status::Done, etag, {}}; }
        static Reply changed() { return {Status::Changed, {}, {}, DavFailure::Changed}; }
        static Reply failed(DavFailure kind, const QString& error) {
            return {Status::Failed, {}, error, kind};
        }
    };

    virtual ~AddressBookServer() = default;

    // Whether the server asked for the password at all; one that did not takes anyone.
    virtual bool signInAsked() const { return true; }

    // Told how far listing and fetching have come; its stop ends the request waited for.
    virtual void setProgress(SyncProgress* progress) = 0;

    // The address book's address. collection comes in as the book synced last time (or
    // empty), which is taken again when the server has several and none was named.
    virtual Reply findAddressBook(QUrl& collection) = 0;

    // Every card on the server with its version. With the token of the last sync only the
    // changes are asked for and laid over known (href -> etag of the last sync);
    // newToken is where the server's change list stands now (empty when it keeps none).
    virtual Reply listCards(const QUrl& collection, const QString& syncToken,
                            const QHash<QString, QString>& known, ServerSide& side,
                            QString& newToken) = 0;

    // The content of cards, laid into side (with the version that goes with it).
    virtual Reply fetchCards(const QUrl& collection, const QStringList& hrefs,
                             ServerSide& side) = 0;

    // etag: replace only that version; empty: make the card only if href is free.
    virtual Reply put(const QString& href, const QByteArray& card, const QString& etag) = 0;
    virtual Reply remove(const QString& href, const QString& etag) = 0;
    virtual Reply get(const QString& href, QByteArray& card) = 0;
};
