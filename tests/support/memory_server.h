#pragma once

#include "core/dav/address_book_server.h"

#include <QMap>

#include <optional>

// A CardDAV server's address book in memory, with the same version rules: a put with an
// etag replaces only that version, a put without one makes a card only where none is. It
// keeps no change list, as some servers do not: every listing is whole. Like the CardDAV
// client it sends nothing once the person pressed Stop.
class MemoryServer : public AddressBookServer {
public:
    inline static const QString kBook = QStringLiteral("/book/");

    struct Card {
        QString etag;
        QByteArray bytes;
    };
    QMap<QString, Card> cards;
    int failAfter = -1; // the number of requests that still succeed; -1: all

    // Puts a card straight in, as another client would; returns its version.
    QString store(const QString& href, const QByteArray& bytes);

    void setProgress(SyncProgress* progress) override { m_progress = progress; }
    Reply findAddressBook(QUrl& collection) override;
    Reply listCards(const QUrl& collection, const QString& syncToken,
                    const QHash<QString, QString>& known, ServerSide& side,
                    QString& newToken) override;
    Reply fetchCards(const QUrl& collection, const QStringList& hrefs, ServerSide& side) override;
    Reply put(const QString& href, const QByteArray& card, const QString& etag) override;
    Reply remove(const QString& href, const QString& etag) override;
    Reply get(const QString& href, QByteArray& card) override;

private:
    std::optional<Reply> fail();
    int m_versions = 0;
    SyncProgress* m_progress = nullptr;
};
