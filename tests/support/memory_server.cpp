/*
 * Plays the server's side of a sync on a map from href to card. Each request first asks fail()
 * whether it may go through, and a refused one leaves the cards as they were. Every stored card
 * gets a fresh version, and put and remove compare the caller's version with it, so a change made
 * in between through store() comes back as changed() instead of being overwritten.
 */
#include "support/memory_server.h"

#include "core/dav/sync_progress.h"

QString MemoryServer::store(const QString& href, const QByteArray& bytes) {
    // The counter only grows, so a version is never reused, not even for a card that was removed
    // and stored again. The quotes are part of the etag: the first one is "1" with its quotes.
    cards[href] = Card{QStringLiteral("\"%1\"").arg(++m_versions), bytes};
    return cards[href].etag;
}

AddressBookServer::Reply MemoryServer::findAddressBook(QUrl& collection) {
    if (const auto failed = fail())
        return *failed;
    collection = QUrl(QStringLiteral("memory:") + kBook);
    return Reply::done();
}

AddressBookServer::Reply MemoryServer::listCards(const QUrl&, const QString&,
                                                 const QHash<QString, QString>&, ServerSide& side,
                                                 QString& newToken) {
    if (const auto failed = fail())
        return *failed;
    for (auto it = cards.cbegin(); it != cards.cend(); ++it)
        side.etags.insert(it.key(), it->etag);
    // An empty token leaves the caller nothing to continue from, in keeping with a listing that is
    // always whole.
    newToken.clear();
    return Reply::done();
}

AddressBookServer::Reply MemoryServer::fetchCards(const QUrl&, const QStringList& hrefs,
                                                  ServerSide& side) {
    if (const auto failed = fail())
        return *failed;
    for (const QString& href : hrefs) {
        // An href with no card is passed over without an error; the caller notices only that it is
        // missing from side.
        if (const auto found = cards.constFind(href); found != cards.cend()) {
            side.etags.insert(href, found->etag);
            side.contents.insert(href, found->bytes);
        }
    }
    return Reply::done();
}

AddressBookServer::Reply MemoryServer::put(const QString& href, const QByteArray& card,
                                           const QString& etag) {
    if (const auto failed = fail())
        return *failed;
    const bool exists = cards.contains(href);
    // Without an etag the card must not exist yet; with one it must exist in just that version. If
    // the card is at "3", a put with "2" or with none is turned away.
    if (etag.isEmpty() ? exists : (!exists || cards[href].etag != etag))
        return Reply::changed();
    return Reply::done(store(href, card));
}

AddressBookServer::Reply MemoryServer::remove(const QString& href, const QString& etag) {
    if (const auto failed = fail())
        return *failed;
    // A card already gone is answered like one in another version, so removing twice gives
    // changed() the second time.
    if (!cards.contains(href) || cards[href].etag != etag)
        return Reply::changed();
    cards.remove(href);
    return Reply::done();
}

AddressBookServer::Reply MemoryServer::get(const QString& href, QByteArray& card) {
    if (const auto failed = fail())
        return *failed;
    if (!cards.contains(href))
        return Reply::changed();
    card = cards[href].bytes;
    return Reply::done(cards[href].etag);
}

std::optional<AddressBookServer::Reply> MemoryServer::fail() {
    // Looked at before the count, so a stopped request does not use up one of the allowed ones.
    if (m_progress && m_progress->stopped())
        return Reply::failed(DavFailure::Stopped, QStringLiteral("The sync was stopped"));
    if (failAfter == 0)
        return Reply::failed(DavFailure::Network, QStringLiteral("the server went away"));
    // With failAfter at 2, two requests pass and the third and all later ones fail, since the
    // count stays at 0. A negative value is never counted down.
    if (failAfter > 0)
        --failAfter;
    return std::nullopt;
}
