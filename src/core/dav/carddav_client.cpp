/*
 * Speaks CardDAV to one server: finds the address book, lists its cards with their versions,
 * fetches their content, and stores, removes or reads single cards. Requests go out through
 * m_transport; a 207 body is read by parseMultiStatus, and other answers mostly end in failure(),
 * which words them for the person. A successful findAddressBook has to come first, because it sets
 * m_collection, against which sendToCard checks each href before put, remove, get and the probe
 * inside listCards. Hrefs the server sends pass through memberOf, so the keys in ServerSide keep
 * one spelling. The listings fill side at the very end, while fetching adds to it card by card.
 */
#include "core/dav/carddav_client.h"

#include "core/dav/dav_href.h"
#include "core/dav/dav_xml.h"
#include "core/dav/sync_progress.h"

#include <QCoreApplication>
#include <QHostAddress>
#include <QSet>

namespace {

using Status = AddressBookServer::Reply::Status;
using Size = DavTransport::Size;

const QByteArray kXml = "application/xml; charset=utf-8";

// props goes in as raw XML, so it has to be well-formed and may use the prefixes d: and c:, which
// are declared here.
QByteArray propfindBody(const QByteArray& props) {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
           "<d:propfind xmlns:d=\"DAV:\" xmlns:c=\"urn:ietf:params:xml:ns:carddav\"><d:prop>" +
           props + "</d:prop></d:propfind>";
}

// Sync tokens and hrefs are the server's own text and may hold characters that would break the
// request's XML: "/dav/a&b.vcf" goes out as "/dav/a&amp;b.vcf".
QByteArray escapeXml(const QString& text) {
    return text.toHtmlEscaped().toUtf8();
}

bool isSuccess(int status) {
    return status >= 200 && status < 300;
}

// An answer no server should give, or a place the client does not go.
AddressBookServer::Reply failed(const QString& error) {
    return AddressBookServer::Reply::failed(DavFailure::Protocol, error);
}

AddressBookServer::Reply notWellFormed(const QString& what) {
    return failed(what +
                  QCoreApplication::translate(
                      "CardDavClient", ": the server's answer is no well-formed WebDAV answer"));
}

// One href outside the book ends the whole call instead of being skipped, so a listing is not
// built from an answer that speaks of other places.
AddressBookServer::Reply outsideBook(const QUrl& collection, const QString& href) {
    return failed(QCoreApplication::translate(
                      "CardDavClient", "The server names a card outside the address book %1: %2")
                      .arg(collection.toDisplayString(), href));
}

} // namespace

CardDavClient::CardDavClient(const DavAccount& account)
    : m_server(account.server), m_bookPath(account.bookPath),
      m_transport(account.server, account.user, account.password, account.limits,
                  account.trustedCertificate) {}

// Depth "0" asks about the address itself, "1" also about what lies directly in it. The answer is
// bounded by answerBytes, not by the smaller purpose of a single card as in sendToCard.
DavAnswer CardDavClient::propfind(const QUrl& url, const QByteArray& props, const QByteArray& depth,
                                  Size size) {
    return m_transport.send("PROPFIND", url, propfindBody(props),
                            {{"Depth", depth}, {"Content-Type", kXml}}, size,
                            m_transport.limits().answerBytes);
}

// Resolves href against m_collection, not against an address from the caller, so the book must
// have been found before. A refused href comes back as an answer with an error text and no request
// made; callers hand it to failure() like a transport error.
DavAnswer CardDavClient::sendToCard(const QByteArray& verb, const QString& href,
                                    const QByteArray& body, const Headers& headers) {
    const std::optional<QString> normal = memberOf(m_collection, href);
    // An empty result means the book itself. Without this test a DELETE meant for one card could
    // be sent to the whole collection.
    if (!normal || normal->isEmpty()) {
        DavAnswer refused;
        refused.error =
            QCoreApplication::translate("CardDavClient", "%1 is no card of the address book")
                .arg(href);
        return refused;
    }
    return m_transport.send(verb, urlOnOrigin(m_server, *normal), body, headers, Size::One,
                            m_transport.limits().cardBytes);
}

// Has three outcomes: an empty string for the collection itself, the card's href in its one
// spelling, or nothing when the href lies elsewhere. With the book at "/dav/anna/", that same path
// gives "", and "/dav/anna/1.vcf" gives the card's href. Callers must test for nothing before they
// test for empty.
std::optional<QString> CardDavClient::memberOf(const QUrl& collection, const QString& href) {
    const std::optional<QUrl> url = hrefOnOrigin(collection, href);
    if (url && url->path(QUrl::FullyEncoded) == collection.path(QUrl::FullyEncoded))
        return QString();
    return cardHref(collection, href);
}

// The order of the tests matters: a stop and a transport error are looked at before the status, so
// the status decides only when the exchange itself gave no error. Call it for answers already
// known to be unusable; even a 200 ends up as a failure here.
AddressBookServer::Reply CardDavClient::failure(const DavAnswer& answer,
                                                const QString& what) const {
    if (answer.failure == DavFailure::Stopped)
        return Reply::failed(DavFailure::Stopped,
                             QCoreApplication::translate("CardDavClient", "The sync was stopped"));
    if (!answer.error.isEmpty()) {
        // The transport's own kind is kept, since fetchCards looks for TooLarge to shrink its
        // batch. The certificate goes along so that the person can be shown the one the server
        // presented.
        Reply reply = Reply::failed(answer.failure, what + QStringLiteral(": ") + answer.error);
        reply.certificate = answer.certificate;
        return reply;
    }
    if (answer.status == 401)
        return Reply::failed(
            DavFailure::Unauthorized,
            what + QCoreApplication::translate(
                       "CardDavClient", ": the server refused the user name or password (401)"));
    if (answer.status == 403)
        return Reply::failed(DavFailure::Unauthorized,
                             what + QCoreApplication::translate(
                                        "CardDavClient", ": the server does not allow it (403)"));
    if (answer.status >= 300 && answer.status < 400)
        return failed(
            what + QCoreApplication::translate("CardDavClient",
                                               ": the server sent the request on to %1 (%2), which "
                                               "is not followed; set up that address if it is the "
                                               "right one")
                       .arg(answer.location.isEmpty()
                                ? QCoreApplication::translate("CardDavClient", "another place")
                                : answer.location)
                       .arg(answer.status));
    return failed(what + QCoreApplication::translate("CardDavClient", ": the server answered %1")
                             .arg(answer.status));
}

AddressBookServer::Reply CardDavClient::findAddressBook(QUrl& collection) {
    const QString scheme = m_server.scheme();
    const bool loopback =
        QHostAddress(m_server.host()).isLoopback() || m_server.host() == u"localhost";
    if (scheme != u"https" && !(scheme == u"http" && loopback))
        return failed(QCoreApplication::translate("CardDavClient",
                                                  "The server's address must start with https:// "
                                                  "(the password would travel in the clear)"));
    // collection is both input and output. The old book is kept aside for chooseBook, and the
    // output is cleared so that a failed search leaves it empty. m_collection changes on success
    // alone.
    const QUrl before = collection;
    collection.clear();
    Reply found =
        m_bookPath.isEmpty() ? findByDiscovery(before, collection) : findNamedBook(collection);
    if (found.status == Status::Done)
        m_collection = collection;
    return found;
}

// Gives at least one path, in the order to try them. With the server at "/dav/" and the book
// "/anna/contacts", the result is "/dav/anna/contacts/" and then "/anna/contacts/".
QStringList CardDavClient::namedBookPaths() const {
    // "/anna/contacts/" with the server at ".../dav/" is most often meant inside it, as a
    // proxy puts the server there; it is tried as given after that.
    QString path = m_bookPath;
    if (!path.endsWith(u'/'))
        path += u'/';
    // Without a closing slash the last segment is dropped, as in resolving a relative URL:
    // "/remote/dav" counts as "/remote/", and "/dav" as "/", which adds nothing to a path.
    QString serverPath = m_server.path(QUrl::FullyEncoded);
    if (!serverPath.endsWith(u'/'))
        serverPath = serverPath.left(serverPath.lastIndexOf(u'/') + 1);
    // A full URL, a server at the root and a path already inside the server's own each leave one
    // reading, so the path is tried as given.
    if (path.contains(QStringLiteral("://")) || serverPath.size() <= 1 ||
        path.startsWith(serverPath))
        return {path};
    // A relative path such as "anna/contacts/" has no second reading from the root, so it yields
    // one candidate.
    if (!path.startsWith(u'/'))
        return {serverPath + path};
    return {serverPath + path.mid(1), path};
}

// Tries the candidates in turn and takes the first that answers as an address book. When none
// does, the failure of the first is reported, as that is the place most likely meant. The final
// dereference relies on namedBookPaths giving at least one path.
AddressBookServer::Reply CardDavClient::findNamedBook(QUrl& collection) {
    std::optional<Reply> first;
    for (const QString& path : namedBookPaths()) {
        const std::optional<QUrl> book = hrefOnOrigin(m_server, path);
        if (!book)
            return failed(
                QCoreApplication::translate("CardDavClient",
                                            "The address book %1 is not on the server set up (%2)")
                    .arg(path, m_server.toDisplayString()));
        const DavAnswer answer = propfind(*book, "<d:resourcetype/>", "0", Size::One);
        const QString what = QCoreApplication::translate("CardDavClient", "The address book %1")
                                 .arg(book->toDisplayString());
        const MultiStatus found =
            answer.status == 207 ? parseMultiStatus(answer.body) : MultiStatus{};
        Reply reply =
            answer.status != 207 ? failure(answer, what)
            : !found.valid       ? notWellFormed(what)
            : found.responses.isEmpty() || !found.responses.first().isAddressBook
                ? failed(QCoreApplication::translate("CardDavClient", "%1 is no address book")
                             .arg(book->toDisplayString()))
                : Reply::done();
        if (reply.status == Status::Done) {
            collection = asCollection(answer.url);
            return reply;
        }
        if (!first)
            first = reply;
        if (answer.status == 401 || !answer.error.isEmpty())
            break; // the same answer waits at the other place
    }
    return *first;
}

// The closing slash decides how relative hrefs resolve: "1.vcf" against "/dav/anna" gives
// "/dav/1.vcf", against "/dav/anna/" it gives "/dav/anna/1.vcf". The path is read and set in
// encoded form with TolerantMode; the default mode of setPath would turn "%20" into "%2520".
QUrl CardDavClient::asCollection(QUrl url) {
    if (!url.path().endsWith(u'/'))
        url.setPath(url.path(QUrl::FullyEncoded) + u'/', QUrl::TolerantMode);
    return url;
}

AddressBookServer::Reply CardDavClient::findByDiscovery(const QUrl& before, QUrl& collection) {
    // RFC 6764: the well-known address leads to the principal, the principal to the
    // address books' home, the home to the address books in it. An address with a path
    // may name the address book itself, or a step on the way, which is asked first. Each
    // step must stay on the server set up: the password goes with every request.
    QString refusal;
    // Gives nothing in two cases that refusal tells apart: it stays empty when the server named no
    // place, and holds the message when the place is on another origin. The callers below choose
    // their error by it.
    const auto onServer = [this, &refusal](const QUrl& base, const QString& href,
                                           const QString& what) -> std::optional<QUrl> {
        if (href.isEmpty())
            return std::nullopt;
        std::optional<QUrl> url = hrefOnOrigin(base, href);
        if (!url)
            refusal = QCoreApplication::translate(
                          "CardDavClient", "The server names %1 at %2, which is not on the server "
                                           "set up (%3); the password goes nowhere else")
                          .arg(what, href, m_server.toDisplayString());
        return url;
    };
    const QString findingIt =
        QCoreApplication::translate("CardDavClient", "Finding the address book");
    // The leading slash makes this the root of the host, whatever path the server's address has.
    const QUrl wellKnown = m_server.resolved(QUrl(QStringLiteral("/.well-known/carddav")));
    const bool hasPath = m_server.path().size() > 1;
    const QList<QUrl> starts =
        hasPath ? QList<QUrl>{m_server, wellKnown} : QList<QUrl>{wellKnown, m_server};
    // The first start that names the book or a principal is followed.
    DavAnswer answer;
    MultiStatus found;
    QString principal;
    for (const QUrl& start : starts) {
        answer = propfind(start, "<d:resourcetype/><d:current-user-principal/>", "0", Size::One);
        if (answer.status == 401 || answer.status == 403 || !answer.error.isEmpty())
            return failure(answer, findingIt); // asked again elsewhere, the same would come
        // A 404 or a redirect at one start says nothing about the other, so the search goes on.
        if (answer.status != 207)
            continue;
        found = parseMultiStatus(answer.body);
        if (!found.valid)
            return notWellFormed(findingIt);
        // With depth 0 the first response is the address asked, so it alone decides whether this
        // is the book already; the principal and home steps are then skipped.
        if (!found.responses.isEmpty() && found.responses.first().isAddressBook) {
            collection = asCollection(answer.url);
            return Reply::done();
        }
        // A later response that names a principal replaces an earlier one, and empty ones do not
        // erase it.
        for (const DavResponse& response : found.responses)
            principal = response.principal.isEmpty() ? principal : response.principal;
        if (!principal.isEmpty())
            break;
    }
    // answer is that of the last start asked. If it was not a 207 its failure is reported; if it
    // was, but no principal came up, the next test says so.
    if (answer.status != 207)
        return failure(answer, findingIt);
    // The base is the address of the answer, not m_server, because the server may give the href
    // relative to the place asked.
    const std::optional<QUrl> principalUrl = onServer(
        answer.url, principal, QCoreApplication::translate("CardDavClient", "its user principal"));
    if (!principalUrl)
        return failed(refusal.isEmpty() ? QCoreApplication::translate(
                                              "CardDavClient", "The server names no user principal")
                                        : refusal);
    answer = propfind(*principalUrl, "<c:addressbook-home-set/>", "0", Size::One);
    const QString findingHome =
        QCoreApplication::translate("CardDavClient", "Finding the address books' home");
    if (answer.status != 207)
        return failure(answer, findingHome);
    found = parseMultiStatus(answer.body);
    if (!found.valid)
        return notWellFormed(findingHome);
    QString home;
    for (const DavResponse& response : found.responses)
        home = response.addressBookHome.isEmpty() ? home : response.addressBookHome;
    const std::optional<QUrl> homeUrl = onServer(
        answer.url, home, QCoreApplication::translate("CardDavClient", "the address books' home"));
    if (!homeUrl)
        return failed(refusal.isEmpty()
                          ? findingHome + QCoreApplication::translate("CardDavClient",
                                                                      ": the server names none")
                          : refusal);
    // Depth 1 lists the home together with its direct children; the home itself and other kinds of
    // collections drop out in the loop below through isAddressBook.
    answer = propfind(*homeUrl, "<d:resourcetype/><d:displayname/>", "1");
    const QString listing =
        QCoreApplication::translate("CardDavClient", "Listing the address books");
    if (answer.status != 207)
        return failure(answer, listing);
    found = parseMultiStatus(answer.body);
    if (!found.valid)
        return notWellFormed(listing);
    QList<FoundBook> books;
    for (const DavResponse& response : found.responses) {
        if (!response.isAddressBook)
            continue;
        const std::optional<QUrl> book =
            onServer(answer.url, response.href,
                     QCoreApplication::translate("CardDavClient", "an address book"));
        if (!book)
            return failed(refusal);
        books << FoundBook{asCollection(*book), response.displayName};
    }
    return chooseBook(books, before, collection);
}

// A lone book is taken whatever was synced before. Among several, the one at the path of before
// wins; if none matches, the choice is left to the person. With "/dav/anna/work/" and
// "/dav/anna/home/" and before at the latter, home is taken without asking.
AddressBookServer::Reply CardDavClient::chooseBook(const QList<FoundBook>& books,
                                                   const QUrl& before, QUrl& collection) {
    if (books.isEmpty())
        return failed(QCoreApplication::translate("CardDavClient",
                                                  "The server has no address book for this user"));
    // Paths go through normalPath so that two spellings of one place match. Display names play no
    // part, as they can be changed or repeated.
    const auto samePlace = [](const QUrl& a, const QUrl& b) {
        return normalPath(a.path(QUrl::FullyEncoded)) == normalPath(b.path(QUrl::FullyEncoded));
    };
    for (const FoundBook& book : books) {
        if (books.size() == 1 || (before.isValid() && samePlace(book.address, before))) {
            collection = book.address;
            return Reply::done();
        }
    }
    QStringList names;
    for (const FoundBook& book : books)
        names << (book.name.isEmpty()
                      ? book.address.path()
                      : QStringLiteral("%1 (%2)").arg(book.name, book.address.path()));
    Reply several = Reply::failed(
        DavFailure::SeveralBooks,
        QCoreApplication::translate("CardDavClient",
                                    "The server has %1 address books: %2. Name the one to sync.")
            .arg(books.size())
            .arg(names.join(QStringLiteral(", "))));
    // The message names the books for reading; the list carries their addresses, so that a caller
    // can offer them without taking the text apart.
    several.books = books;
    return several;
}

// Asks for a sync-collection report, where an empty token means every card and a token means the
// changes since then. known has to belong to the same sync as the token, since changes are laid
// over it. Servers without such a report are listed through listByVersions.
AddressBookServer::Reply CardDavClient::listCards(const QUrl& collection, const QString& syncToken,
                                                  const QHash<QString, QString>& known,
                                                  ServerSide& side, QString& newToken) {
    const QByteArray body = "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
                            "<d:sync-collection xmlns:d=\"DAV:\"><d:sync-token>" +
                            escapeXml(syncToken) +
                            "</d:sync-token><d:sync-level>1</d:sync-level>"
                            "<d:prop><d:getetag/></d:prop></d:sync-collection>";
    m_transport.showProgress(
        QCoreApplication::translate("CardDavClient", "Asking the server what changed"));
    const QString what = QCoreApplication::translate("CardDavClient", "Listing the cards");
    const DavAnswer answer = m_transport.send("REPORT", collection, body, {{"Content-Type", kXml}},
                                              Size::Listing, m_transport.limits().answerBytes);
    if (answer.status == 207) {
        const MultiStatus changes = parseMultiStatus(answer.body);
        if (!changes.valid)
            return notWellFormed(what);
        // For example, known {a: 1, b: 2} with b reported as 404 and c new at version 3 becomes
        // {a: 1, c: 3}. With an empty token known is ignored, as the answer is then complete by
        // itself.
        QHash<QString, QString> etags = syncToken.isEmpty() ? QHash<QString, QString>() : known;
        for (const DavResponse& response : changes.responses) {
            const std::optional<QString> href = memberOf(collection, response.href);
            if (!href)
                return outsideBook(collection, response.href);
            if (href->isEmpty())
                continue; // the book itself
            if (response.status == 404)
                etags.remove(*href);
            else if (!response.etag.isEmpty())
                etags.insert(*href, response.etag);
        }
        if (!syncToken.isEmpty()) {
            // A book deleted and made anew at the same path may take the old token as if
            // nothing had changed: a known card the changes did not name must still be there.
            bool remade = false;
            if (Reply checked = knownCardStillThere(known, etags, remade);
                checked.status != Status::Done)
                return checked;
            // The second call has an empty token, so it neither probes nor comes back here: there
            // is at most one repeat.
            if (remade)
                return listCards(collection, {}, {}, side, newToken);
        }
        // Reached after every response has been checked, so a failure part way leaves side and
        // newToken as they were.
        side.etags = std::move(etags);
        newToken = changes.syncToken;
        return Reply::done();
    }
    // These would come back the same for any other request. Other statuses may just mean that the
    // report or the token is not accepted, which the steps below deal with.
    if (!answer.error.isEmpty() || answer.status == 401)
        return failure(answer, what);
    if (!syncToken.isEmpty() &&
        (answer.status == 403 || answer.status == 409)) // token no longer valid
        return listCards(collection, {}, {}, side, newToken);
    newToken.clear(); // no change list here: every card's version, each time
    return listByVersions(collection, side);
}

// Settles with one small request whether the old token still speaks of the same book. The returned
// status says whether the question could be answered; the verdict itself is in remade, which the
// caller sets to false beforehand.
AddressBookServer::Reply CardDavClient::knownCardStillThere(const QHash<QString, QString>& known,
                                                            const QHash<QString, QString>& now,
                                                            bool& remade) {
    // Only cards whose version is the same in known and now qualify, since a changed or removed
    // one proves nothing. Taking the smallest href makes the choice independent of the hash's
    // iteration order.
    QString probe; // the first by name, the same each time
    for (auto it = known.cbegin(); it != known.cend(); ++it) {
        if (now.value(it.key()) == it.value() && (probe.isEmpty() || it.key() < probe))
            probe = it.key();
    }
    // Without an unchanged card, for instance when known is empty, there is nothing to compare,
    // and remade stays false.
    if (probe.isEmpty())
        return Reply::done();
    const DavAnswer answer = sendToCard("PROPFIND", probe, propfindBody("<d:getetag/>"),
                                        {{"Depth", "0"}, {"Content-Type", kXml}});
    if (answer.status == 404) {
        remade = true;
        return Reply::done();
    }
    const QString what = QCoreApplication::translate("CardDavClient", "Listing the cards");
    if (answer.status != 207)
        return failure(answer, what);
    const MultiStatus found = parseMultiStatus(answer.body);
    if (!found.valid)
        return notWellFormed(what);
    // If the probe was at version "1" and the server now says "7", the list built on the old token
    // is dropped. A card edited just between the two requests looks the same, which costs no more
    // than one full listing.
    remade = found.responses.isEmpty() || found.responses.first().etag != known.value(probe);
    return Reply::done();
}

// Used where the server keeps no change list. The etags are built afresh, so a card deleted on the
// server is missing from the result without being named.
AddressBookServer::Reply CardDavClient::listByVersions(const QUrl& collection, ServerSide& side) {
    const QString what = QCoreApplication::translate("CardDavClient", "Listing the cards");
    const DavAnswer answer = propfind(collection, "<d:getetag/><d:resourcetype/>", "1");
    if (answer.status != 207)
        return failure(answer, what);
    const MultiStatus listed = parseMultiStatus(answer.body);
    if (!listed.valid)
        return notWellFormed(what);
    QHash<QString, QString> etags;
    for (const DavResponse& response : listed.responses) {
        const std::optional<QString> href = memberOf(collection, response.href);
        if (!href)
            return outsideBook(collection, response.href);
        // The book itself and entries without a version are left out, as a later change could not
        // be tied to a version.
        if (!href->isEmpty() && !response.etag.isEmpty())
            etags.insert(*href, response.etag);
    }
    side.etags = std::move(etags);
    return Reply::done();
}

AddressBookServer::Reply CardDavClient::fetchCards(const QUrl& collection, const QStringList& hrefs,
                                                   ServerSide& side) {
    // Fetched in batches; a batch whose answer is too large is asked again in halves, down
    // to a single card, whose answer may be as large as the bound for one fetch.
    qsizetype batch = 500;
    // from moves on only after a batch has succeeded. An empty list of hrefs makes no request and
    // is Done.
    for (qsizetype from = 0; from < hrefs.size();) {
        m_transport.showProgress(
            QCoreApplication::translate("CardDavClient", "Fetching cards from the server"),
            int(from), int(hrefs.size()));
        const QStringList part = hrefs.mid(from, batch);
        Reply fetched = fetchBatch(collection, part, side);
        // The same position is asked again with fewer cards: 500, 250, 125, 62 and so on down to
        // 1, where TooLarge is returned as a failure. The smaller size is kept for the remaining
        // cards. A too large answer fails before anything is put into side, so nothing is taken
        // twice.
        if (fetched.failure == DavFailure::TooLarge && batch > 1) {
            batch /= 2;
            continue;
        }
        if (fetched.status != Status::Done)
            return fetched;
        from += part.size();
    }
    return Reply::done();
}

// hrefs must be in the spelling memberOf gives, as the keys of a listing are; otherwise the
// answers would not match what was asked. A card the server returns no content for ends up in
// neither contents nor refused, so Done does not mean that each one arrived.
AddressBookServer::Reply CardDavClient::fetchBatch(const QUrl& collection, const QStringList& hrefs,
                                                   ServerSide& side) {
    QByteArray body = "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
                      "<c:addressbook-multiget xmlns:d=\"DAV:\" "
                      "xmlns:c=\"urn:ietf:params:xml:ns:carddav\">"
                      "<d:prop><d:getetag/><c:address-data/></d:prop>";
    for (const QString& href : hrefs)
        body += "<d:href>" + escapeXml(href) + "</d:href>";
    body += "</c:addressbook-multiget>";
    const QString what = QCoreApplication::translate("CardDavClient", "Fetching the cards");
    const DavAnswer answer =
        m_transport.send("REPORT", collection, body, {{"Depth", "1"}, {"Content-Type", kXml}},
                         Size::Listing, m_transport.limits().answerBytes);
    if (answer.status != 207)
        return failure(answer, what);
    const MultiStatus fetched = parseMultiStatus(answer.body);
    if (!fetched.valid)
        return notWellFormed(what);
    const QSet<QString> asked(hrefs.cbegin(), hrefs.cend());
    for (const DavResponse& response : fetched.responses) {
        const std::optional<QString> href = memberOf(collection, response.href);
        if (!href)
            return outsideBook(collection, response.href);
        if (!asked.contains(*href) || response.addressData.isEmpty())
            continue; // only what was asked for is taken
        // One oversized card is noted with its reason, and the rest of the batch is still taken.
        // Its listed etag stays as it was. With a bound of 10485760 bytes the text says 10 MB; the
        // division drops fractions.
        if (response.addressData.size() > m_transport.limits().cardBytes) {
            side.refused.insert(
                *href, QCoreApplication::translate("CardDavClient", "it is larger than %1 MB")
                           .arg(m_transport.limits().cardBytes / (qint64{1024} * 1024)));
            continue;
        }
        side.contents.insert(*href, response.addressData);
        // The card may have changed since the listing. Keeping the listed etag beside newer
        // content would make a later put or remove with it come back as Changed.
        if (!response.etag.isEmpty()) // the version that goes with this content
            side.etags.insert(*href, response.etag);
    }
    return Reply::done();
}

AddressBookServer::Reply CardDavClient::put(const QString& href, const QByteArray& card,
                                            const QString& etag) {
    Headers headers{{"Content-Type", "text/vcard; charset=utf-8"}};
    // "If-None-Match: *" lets the server store the card only where nothing exists yet; "If-Match"
    // only over the version named. Either condition failing gives 412, so somebody else's change
    // is not overwritten.
    headers << (etag.isEmpty() ? qMakePair(QByteArray("If-None-Match"), QByteArray("*"))
                               : qMakePair(QByteArray("If-Match"), etag.toLatin1()));
    const DavAnswer answer = sendToCard("PUT", href, card, headers);
    if (answer.status == 412)
        return Reply::changed();
    if (!isSuccess(answer.status))
        return failure(answer, QCoreApplication::translate("CardDavClient", "Storing a card"));
    if (!answer.etag.isEmpty())
        return Reply::done(answer.etag);
    // The server did not say the new version: ask for it.
    const DavAnswer version = sendToCard("PROPFIND", href, propfindBody("<d:getetag/>"),
                                         {{"Depth", "0"}, {"Content-Type", kXml}});
    const MultiStatus found = parseMultiStatus(version.body);
    // The card is stored by now, so a version that cannot be learned is no failure: put is still
    // Done, with an empty etag, and callers have to expect that.
    const QString newEtag =
        found.valid && !found.responses.isEmpty() ? found.responses.first().etag : QString();
    return Reply::done(newEtag);
}

// If-Match keeps a card that was changed on the server from being deleted: the 412 becomes
// Changed. A card that is already gone counts as success, so removing it twice does no harm.
AddressBookServer::Reply CardDavClient::remove(const QString& href, const QString& etag) {
    const DavAnswer answer = sendToCard("DELETE", href, {}, {{"If-Match", etag.toLatin1()}});
    if (answer.status == 412)
        return Reply::changed();
    if (answer.status == 404 || isSuccess(answer.status))
        return Reply::done(); // gone, as asked
    return failure(answer, QCoreApplication::translate("CardDavClient", "Removing a card"));
}

AddressBookServer::Reply CardDavClient::get(const QString& href, QByteArray& card) {
    const DavAnswer answer = sendToCard("GET", href, {}, {});
    // The caller expected a card here, so its absence is reported as Changed, not as an error.
    // card is written on success alone, and the returned etag is empty when the server sends none.
    if (answer.status == 404)
        return Reply::changed();
    if (!isSuccess(answer.status))
        return failure(answer, QCoreApplication::translate("CardDavClient", "Fetching a card"));
    card = answer.body;
    return Reply::done(answer.etag);
}
