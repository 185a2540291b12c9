/*
 * Turns address book operations into blocking WebDAV requests and maps the HTTP status of the
 * answers to a Reply. All traffic goes through send, which waits in a nested event loop and
 * returns an Answer; callers test its status and hand what they can't use to failure for the
 * message. findAddressBook yields the collection URL that listCards and fetchCards work on, and
 * these two fill a ServerSide keyed by href. Single cards are then stored, removed or read by
 * href. The progress object, when set, is shared by these steps: its stop ends a running request
 * and keeps the next from starting.
 */
#include "core/sync/carddav_client.h"

#include "core/sync/dav_xml.h"

#include <QEventLoop>
#include <QHostAddress>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslError>
#include <QTimer>

namespace {

using Status = AddressBookServer::Reply::Status;

// How long a request may go without a byte from the server. A listing or a fetch of many
// cards can keep a server silent for minutes while it reads its storage; a long wait
// there is no failure, and the person can stop it.
constexpr int kTimeoutMs = 60000;
constexpr int kListingTimeoutMs = 600000;
// A marker rather than a message: send puts it in Answer::error, and failure compares against it
// to tell a stop from a network error.
const QString kStopped = QStringLiteral("stopped");

const QByteArray kXml = "application/xml; charset=utf-8";

// props goes into the XML as it stands, so it must be well-formed and use only the prefixes
// declared here, d and c.
QByteArray propfindBody(const QByteArray& props) {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
           "<d:propfind xmlns:d=\"DAV:\" xmlns:c=\"urn:ietf:params:xml:ns:carddav\"><d:prop>" +
           props + "</d:prop></d:propfind>";
}

// Hrefs and sync tokens come from outside and may hold an ampersand or angle bracket, which would
// break the request's XML if put in raw.
QByteArray escapeXml(const QString& text) {
    return text.toHtmlEscaped().toUtf8();
}

// For put, remove and get, where servers may answer 200, 201 or 204. The XML queries accept only
// 207, since only that carries a multistatus body.
bool isSuccess(int status) {
    return status >= 200 && status < 300;
}

} // namespace

CardDavClient::CardDavClient(DavAccount account) : m_account(std::move(account)) {
    // Redirects are followed by Qt, except from https to http, which would send the request on
    // without encryption.
    m_network.setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
}

// An href may be a full URL, an absolute path or a relative one. With a server path of /dav/, the
// href /u/1.vcf gives /u/1.vcf, while 1.vcf gives /dav/1.vcf.
QUrl CardDavClient::urlOf(const QString& href) const {
    return m_account.server.resolved(QUrl(href));
}

// An HTTP error such as 404 leaves error empty, because its meaning depends on the request: for
// remove it is success, for get a change. Without any HTTP answer, status is 0 and error holds the
// reason.
CardDavClient::Answer CardDavClient::send(const QByteArray& verb, const QUrl& url,
                                          const QByteArray& body,
                                          const QList<QPair<QByteArray, QByteArray>>& headers) {
    Answer answer;
    // Catches a stop made between two requests, so that a series such as the batches of fetchCards
    // ends here without sending the next one.
    if (m_progress && m_progress->stopped()) {
        answer.error = kStopped;
        return answer;
    }
    QNetworkRequest request(url);
    const int timeoutMs = verb == "REPORT" || verb == "PROPFIND" ? kListingTimeoutMs : kTimeoutMs;
    request.setTransferTimeout(timeoutMs);
    // Sent with the first request: the password never goes out over a connection that the
    // server's certificate did not pass, since a failed certificate stops the request first.
    request.setRawHeader("Authorization",
                         "Basic " +
                             (m_account.user + u':' + m_account.password).toUtf8().toBase64());
    for (const auto& [name, value] : headers)
        request.setRawHeader(name, value);
    QNetworkReply* reply = m_network.sendCustomRequest(request, verb, body);
    QStringList tlsErrors;
    // The lambda writes to a local by reference, which holds because wait returns only once the
    // reply has finished. It only collects the texts; as ignoreSslErrors is not called, Qt still
    // fails the request.
    QObject::connect(reply, &QNetworkReply::sslErrors, reply,
                     [&tlsErrors](const QList<QSslError>& errors) {
                         for (const QSslError& error : errors)
                             tlsErrors << error.errorString();
                     });
    wait(*reply);
    // Without an HTTP answer the attribute is an invalid variant, which toInt turns into 0.
    answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // abort closes the reply, and a closed device can't be read.
    answer.body = reply->isOpen() ? reply->readAll() : QByteArray();
    answer.etag = QString::fromLatin1(reply->rawHeader("ETag"));
    answer.url = reply->url();
    // Qt's transfer timeout aborts the request just as a stop does, and both may show as
    // OperationCanceledError. The progress tells them apart, so the stop is tested first; an abort
    // without a stop is reported as a timeout, 600 seconds for a listing.
    const bool aborted = reply->error() == QNetworkReply::OperationCanceledError;
    if (aborted && m_progress && m_progress->stopped())
        answer = Answer{0, {}, {}, url, kStopped};
    else if (aborted || reply->error() == QNetworkReply::TimeoutError)
        answer.error =
            QStringLiteral("the server gave no answer for %1 seconds").arg(timeoutMs / 1000);
    else if (!tlsErrors.isEmpty())
        answer.error =
            QStringLiteral("the server's certificate was not accepted: ") + tlsErrors.join(u"; ");
    else if (reply->error() != QNetworkReply::NoError && answer.status == 0)
        answer.error = reply->errorString();
    // The reply is a child of m_network and would otherwise stay until the client is destroyed.
    // The answer holds its own copies by now.
    reply->deleteLater();
    return answer;
}

void CardDavClient::wait(QNetworkReply& reply) {
    // A finished reply won't emit finished again, so the loop below would never quit.
    if (reply.isFinished())
        return;
    QEventLoop loop;
    QObject::connect(&reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    if (!m_progress) {
        // With no progress there is no stop to press, and keeping user input out prevents a click
        // from starting other work in the middle of this request.
        loop.exec(QEventLoop::ExcludeUserInputEvents);
        return;
    }
    QTimer watch; // the person's stop ends the request at once
    // abort makes the reply emit finished, which quits the loop. Polling every 100 ms, a stop
    // takes effect after about a tenth of a second.
    QObject::connect(&watch, &QTimer::timeout, &reply, [this, &reply] {
        if (m_progress->stopped())
            reply.abort();
    });
    watch.start(100);
    loop.exec();
}

// The order of the tests matters: a stop or network error usually comes with status 0, which would
// otherwise end as "the server answered 0".
AddressBookServer::Reply CardDavClient::failure(const Answer& answer, const QString& what) const {
    if (answer.error == kStopped)
        return {Status::Failed, {}, QStringLiteral("The sync was stopped")};
    if (!answer.error.isEmpty())
        return {Status::Failed, {}, what + QStringLiteral(": ") + answer.error};
    if (answer.status == 401)
        return {Status::Failed,
                {},
                what + QStringLiteral(": the server refused the user name or password (401)")};
    if (answer.status == 403)
        return {Status::Failed, {}, what + QStringLiteral(": the server does not allow it (403)")};
    return {
        Status::Failed, {}, what + QStringLiteral(": the server answered %1").arg(answer.status)};
}

AddressBookServer::Reply CardDavClient::findAddressBook(QUrl& collection) {
    const QString scheme = m_account.server.scheme();
    const bool loopback = QHostAddress(m_account.server.host()).isLoopback() ||
                          m_account.server.host() == u"localhost";
    if (scheme != u"https" && !(scheme == u"http" && loopback))
        return {Status::Failed,
                {},
                QStringLiteral("The server's address must start with https:// "
                               "(the password would travel in the clear)")};
    if (!m_account.bookPath.isEmpty()) {
        QString path = m_account.bookPath;
        // Servers commonly name a collection with a final slash. listCards and listByVersions
        // leave the collection out of the cards by comparing paths, so /books/a must become
        // /books/a/ to match.
        if (!path.endsWith(u'/'))
            path += u'/';
        collection = m_account.server.resolved(QUrl(path));
        // Depth 0 asks about the collection alone, so the first response is the one to judge.
        const Answer answer = send("PROPFIND", collection, propfindBody("<d:resourcetype/>"),
                                   {{"Depth", "0"}, {"Content-Type", kXml}});
        if (answer.status != 207)
            return failure(answer,
                           QStringLiteral("The address book %1").arg(collection.toDisplayString()));
        const MultiStatus found = parseMultiStatus(answer.body);
        if (found.responses.isEmpty() || !found.responses.first().isAddressBook)
            return {Status::Failed,
                    {},
                    QStringLiteral("%1 is no address book").arg(collection.toDisplayString())};
        return {Status::Done, {}, {}};
    }
    // RFC 6764: the well-known address leads to the principal, the principal to the
    // address books' home, the home to the address books in it.
    Answer answer =
        send("PROPFIND", m_account.server.resolved(QUrl(QStringLiteral("/.well-known/carddav"))),
             propfindBody("<d:current-user-principal/>"), {{"Depth", "0"}, {"Content-Type", kXml}});
    // Not every server offers the well-known address; the configured one is asked the same
    // question then, and a failure reports this second answer.
    if (answer.status != 207)
        answer = send("PROPFIND", m_account.server, propfindBody("<d:current-user-principal/>"),
                      {{"Depth", "0"}, {"Content-Type", kXml}});
    if (answer.status != 207)
        return failure(answer, QStringLiteral("Finding the address book"));
    QString principal;
    // Responses without a principal are passed over; of several that name one, the last counts.
    for (const DavResponse& response : parseMultiStatus(answer.body).responses)
        principal = response.principal.isEmpty() ? principal : response.principal;
    if (principal.isEmpty())
        return {Status::Failed, {}, QStringLiteral("The server names no user principal")};
    answer = send("PROPFIND", urlOf(principal), propfindBody("<c:addressbook-home-set/>"),
                  {{"Depth", "0"}, {"Content-Type", kXml}});
    QString home;
    for (const DavResponse& response : parseMultiStatus(answer.body).responses)
        home = response.addressBookHome.isEmpty() ? home : response.addressBookHome;
    if (answer.status != 207 || home.isEmpty())
        return failure(answer, QStringLiteral("Finding the address books' home"));
    // Depth 1 covers the home and its direct children, among which the address books are.
    answer = send("PROPFIND", urlOf(home), propfindBody("<d:resourcetype/>"),
                  {{"Depth", "1"}, {"Content-Type", kXml}});
    if (answer.status != 207)
        return failure(answer, QStringLiteral("Listing the address books"));
    // The first address book in the server's order is taken. To use another one, bookPath must be
    // set.
    for (const DavResponse& response : parseMultiStatus(answer.body).responses) {
        if (response.isAddressBook) {
            collection = urlOf(response.href);
            return {Status::Done, {}, {}};
        }
    }
    return {Status::Failed, {}, QStringLiteral("The server has no address book for this user")};
}

// On success side.etags holds the whole collection, not just the changes. With known a=1, b=2 and
// an answer of b gone, c=3, it becomes a=1, c=3. An empty newToken means the next call has to list
// everything again.
AddressBookServer::Reply CardDavClient::listCards(const QUrl& collection, const QString& syncToken,
                                                  const QHash<QString, QString>& known,
                                                  ServerSide& side, QString& newToken) {
    const QByteArray body = "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
                            "<d:sync-collection xmlns:d=\"DAV:\"><d:sync-token>" +
                            escapeXml(syncToken) +
                            "</d:sync-token><d:sync-level>1</d:sync-level>"
                            "<d:prop><d:getetag/></d:prop></d:sync-collection>";
    if (m_progress)
        m_progress->show(QStringLiteral("Asking the server what changed"), 0, 0);
    const Answer answer = send("REPORT", collection, body, {{"Content-Type", kXml}});
    if (answer.status == 207) {
        const MultiStatus changes = parseMultiStatus(answer.body);
        // A 207 that can't be used as a change list is not an error yet: it falls through to the
        // listing by versions.
        if (changes.valid) {
            // With a token the server sends differences, which need the known versions as their
            // base; without one it sends all cards, and old entries would hide removals.
            side.etags = syncToken.isEmpty() ? QHash<QString, QString>() : known;
            for (const DavResponse& response : changes.responses) {
                if (urlOf(response.href).path() == collection.path())
                    continue;
                // In a change list, 404 on an entry marks a removed card. The hrefs are compared
                // as text, so known must use the server's own spelling.
                if (response.status == 404)
                    side.etags.remove(response.href);
                else if (!response.etag.isEmpty())
                    side.etags.insert(response.href, response.etag);
            }
            newToken = changes.syncToken;
            return {Status::Done, {}, {}};
        }
    }
    // The listing by versions would most likely meet the same obstacle, so these end here; other
    // statuses may just mean that the server lacks this report.
    if (!answer.error.isEmpty() || answer.status == 401)
        return failure(answer, QStringLiteral("Listing the cards"));
    // Starts over with an empty token and no base. The empty token makes this condition false in
    // the second call, so it recurses at most once.
    if (!syncToken.isEmpty() &&
        (answer.status == 403 || answer.status == 409)) // token no longer valid
        return listCards(collection, {}, {}, side, newToken);
    newToken.clear(); // no change list here: every card's version, each time
    return listByVersions(collection, side);
}

AddressBookServer::Reply CardDavClient::listByVersions(const QUrl& collection, ServerSide& side) {
    const Answer answer =
        send("PROPFIND", collection, propfindBody("<d:getetag/><d:resourcetype/>"),
             {{"Depth", "1"}, {"Content-Type", kXml}});
    if (answer.status != 207)
        return failure(answer, QStringLiteral("Listing the cards"));
    // Cleared only after a good answer, so a failed listing leaves the caller's versions as they
    // were.
    side.etags.clear();
    for (const DavResponse& response : parseMultiStatus(answer.body).responses) {
        if (urlOf(response.href).path() != collection.path() && !response.etag.isEmpty())
            side.etags.insert(response.href, response.etag);
    }
    return {Status::Done, {}, {}};
}

AddressBookServer::Reply CardDavClient::fetchCards(const QUrl& collection, const QStringList& hrefs,
                                                   ServerSide& side) {
    constexpr int kBatch = 500;
    // 1200 hrefs go out as 500, 500 and 200, with the progress at 0, 500 and 1000. An empty list
    // sends nothing and is Done. When a batch fails, the cards of earlier ones remain in side.
    for (qsizetype from = 0; from < hrefs.size(); from += kBatch) {
        if (m_progress)
            m_progress->show(QStringLiteral("Fetching cards from the server"), int(from),
                             int(hrefs.size()));
        QByteArray body = "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
                          "<c:addressbook-multiget xmlns:d=\"DAV:\" "
                          "xmlns:c=\"urn:ietf:params:xml:ns:carddav\">"
                          "<d:prop><d:getetag/><c:address-data/></d:prop>";
        for (const QString& href : hrefs.mid(from, kBatch))
            body += "<d:href>" + escapeXml(href) + "</d:href>";
        body += "</c:addressbook-multiget>";
        const Answer answer =
            send("REPORT", collection, body, {{"Depth", "1"}, {"Content-Type", kXml}});
        if (answer.status != 207)
            return failure(answer, QStringLiteral("Fetching the cards"));
        for (const DavResponse& response : parseMultiStatus(answer.body).responses) {
            // A card removed since the listing comes back without data. It is skipped, so Done
            // does not promise contents for every href asked.
            if (response.addressData.isEmpty())
                continue;
            side.contents.insert(response.href, response.addressData);
            if (!response.etag.isEmpty()) // the version that goes with this content
                side.etags.insert(response.href, response.etag);
        }
    }
    return {Status::Done, {}, {}};
}

AddressBookServer::Reply CardDavClient::put(const QString& href, const QByteArray& card,
                                            const QString& etag) {
    QList<QPair<QByteArray, QByteArray>> headers{{"Content-Type", "text/vcard; charset=utf-8"}};
    // An empty etag means a new card: the server stores it only if nothing is at href. Otherwise
    // it replaces only the version given. Either way a broken condition comes back as 412,
    // reported as Changed.
    headers << (etag.isEmpty() ? qMakePair(QByteArray("If-None-Match"), QByteArray("*"))
                               : qMakePair(QByteArray("If-Match"), etag.toLatin1()));
    const Answer answer = send("PUT", urlOf(href), card, headers);
    if (answer.status == 412)
        return {Status::Changed, {}, {}};
    if (!isSuccess(answer.status))
        return failure(answer, QStringLiteral("Storing a card"));
    if (!answer.etag.isEmpty())
        return {Status::Done, answer.etag, {}};
    // The server did not say the new version: ask for it.
    const Answer version = send("PROPFIND", urlOf(href), propfindBody("<d:getetag/>"),
                                {{"Depth", "0"}, {"Content-Type", kXml}});
    const MultiStatus found = parseMultiStatus(version.body);
    // The card is stored by now, so a failed query doesn't turn the result into a failure; the
    // caller gets Done with an empty version.
    const QString newEtag = found.responses.isEmpty() ? QString() : found.responses.first().etag;
    return {Status::Done, newEtag, {}};
}

AddressBookServer::Reply CardDavClient::remove(const QString& href, const QString& etag) {
    // If-Match keeps a card that was edited on the server meanwhile from being deleted; the 412
    // then becomes Changed.
    const Answer answer = send("DELETE", urlOf(href), {}, {{"If-Match", etag.toLatin1()}});
    if (answer.status == 412)
        return {Status::Changed, {}, {}};
    if (answer.status == 404 || isSuccess(answer.status))
        return {Status::Done, {}, {}}; // gone, as asked
    return failure(answer, QStringLiteral("Removing a card"));
}

AddressBookServer::Reply CardDavClient::get(const QString& href, QByteArray& card) {
    const Answer answer = send("GET", urlOf(href), {}, {});
    // A missing card counts as a change on the server, not as a failure. card is written only on
    // success.
    if (answer.status == 404)
        return {Status::Changed, {}, {}};
    if (!isSuccess(answer.status))
        return failure(answer, QStringLiteral("Fetching a card"));
    card = answer.body;
    return {Status::Done, answer.etag, {}};
}
