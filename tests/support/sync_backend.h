#pragma once

#include "core/dav/address_book_server.h"

#include <QList>
#include <QMap>

#include <functional>

#include <memory>

// A server the sync scenarios run against: the same list of scenarios runs once against
// the server in memory and once against Radicale.
class SyncBackend {
public:
    virtual ~SyncBackend() = default;

    // The address book as a program's sync reaches it.
    virtual AddressBookServer& server() = 0;
    // The address book's path, where cards go.
    virtual QString book() const = 0;
    // The server goes away, and comes back.
    virtual void stop() = 0;
    virtual void start() = 0;

    // Another client removes every card.
    void wipeCards();
    // The address book is deleted and made anew at the same path (a server reinstalled).
    virtual void remakeBook() = 0;

    // Puts a card as another client would, under the given name in the book.
    bool putCard(const QString& name, const QByteArray& card);
    // Another client changes the card at href: edit gets its bytes and gives them back
    // changed, which replace the card.
    bool editCard(const QString& href, const std::function<QByteArray(QByteArray)>& edit);
    // Every card on the server, by href.
    QMap<QString, QByteArray> cards();
};

std::unique_ptr<SyncBackend> memoryBackend();
std::unique_ptr<SyncBackend> radicaleBackend();
// The tests' scripted server (scripted_dav.py), answering as a sane server does.
std::unique_ptr<SyncBackend> scriptedBackend();
// Xandikos, which asks for no sign-in.
std::unique_ptr<SyncBackend> xandikosBackend();
// SabreDAV, which asks for Digest sign-in and keeps no change list.
std::unique_ptr<SyncBackend> sabreDavBackend();
