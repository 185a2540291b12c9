#include "core/dav/dav_transport.h"

#include "core/dav/dav_href.h"
#include "core/dav/sync_progress.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRandomGenerator>
#include <QSslConfiguration>
#include <QSslError>
#include <QTimer>

namespace {

// How much of an answer Qt holds before this thread has taken it.
constexpr qint64 kReadBuffer = qint64{1} << 20;

QString megabytes(qint64 bytes) {
    return QString::number(double(bytes) / (1024 * 1024), 'g', 3);
}

// Whether the reply came to its end: no network error on the way and the answer's length
// reached (Qt does not always say when a connection closed short of it). A chunked answer
// cut short is not told apart by Qt; the XML's end is what shows it there. An error
// status's body is never used, so only a success must be whole.
bool arrivedWhole(const QNetworkReply& reply, int status, const QByteArray& body) {
    if (status < 200 || status >= 300)
        return true;
    if (reply.error() != QNetworkReply::NoError)
        return false;
    bool known = false;
    const qint64 length = reply.header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
    // With a Content-Encoding the announced length counts the packed bytes, while Qt hands over
    // the body unpacked, so the two sizes cannot be compared. Without a known length there is
    // nothing to compare either.
    return !known || !reply.rawHeader("Content-Encoding").isEmpty() || length == body.size();
}

} // namespace

DavTransport::DavTransport(QUrl origin, const QString& user, const QString& password,
                           DavLimits limits, const QString& trustedCertificate)
    : m_origin(std::move(origin)), m_user(user), m_password(password),
      m_trusted(trustedCertificate), m_limits(limits) {
    m_network.setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
}

void DavTransport::showProgress(const QString& step, int done, int of) {
    if (m_progress)
        m_progress->show(step, done, of);
}

QString DavTransport::untrustedText(const ServerCertificate& shown) const {
    if (!m_trusted.isEmpty())
        return QCoreApplication::translate(
                   "DavTransport",
                   "the server's certificate is not the one trusted for this account: it has "
                   "the SHA-256 fingerprint %1, the one trusted %2. Trust the new one only if the "
                   "server's owner says it changed; otherwise someone may stand between you and "
                   "the server")
            .arg(shown.fingerprint, m_trusted);
    return QCoreApplication::translate("DavTransport",
                                       "the server's certificate was not accepted (%1); its "
                                       "SHA-256 fingerprint is %2")
        .arg(shown.problems, shown.fingerprint);
}

QString DavTransport::connectionFailure(const QNetworkReply& reply) const {
    // The two ways an address with the wrong scheme fails, said as what is wrong.
    const bool tls = m_origin.scheme() == u"https";
    if (tls && reply.error() == QNetworkReply::SslHandshakeFailedError)
        return QCoreApplication::translate(
                   "DavTransport",
                   "the server does not speak TLS at this port (%1); if it is "
                   "meant to be reached without it, its address starts with http://")
            .arg(reply.errorString());
    if (!tls && reply.error() == QNetworkReply::RemoteHostClosedError)
        return QCoreApplication::translate(
                   "DavTransport",
                   "the server closed the connection unanswered (%1); if it speaks TLS at this "
                   "port, its address starts with https://")
            .arg(reply.errorString());
    return reply.errorString();
}

QString DavTransport::originText() const {
    return m_origin
        .adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment |
                  QUrl::RemoveUserInfo)
        .toDisplayString();
}

QByteArray DavTransport::authorization(const QByteArray& verb, const QUrl& url) {
    if (m_scheme == Scheme::Unknown)
        return {};
    if (m_scheme == Scheme::Basic)
        return "Basic " + (m_user + u':' + m_password).toUtf8().toBase64();
    const QByteArray cnonce = QByteArray::number(QRandomGenerator::global()->generate64(), 16);
    return digestAuthorization(
        *m_digest, m_user, m_password, verb,
        url.path(QUrl::FullyEncoded).toUtf8() +
            (url.hasQuery() ? '?' + url.query(QUrl::FullyEncoded).toUtf8() : QByteArray()),
        ++m_nonceCount, cnonce);
}

DavAnswer DavTransport::send(const QByteArray& verb, const QUrl& url, const QByteArray& body,
                             const QList<QPair<QByteArray, QByteArray>>& headers, Size size,
                             qint64 maxBytes) {
    // A server behind a proxy sends a collection's address without its slash, the
    // well-known address or its root on to where it lives; Qt would turn a PROPFIND into a
    // GET there, so the redirects are followed here.
    constexpr int kHops = 8;
    QUrl at = url;
    for (int hop = 0;; ++hop) {
        DavAnswer answer = signedSend(verb, at, body, headers, size, maxBytes);
        const bool followed = answer.status == 301 || answer.status == 302 ||
                              answer.status == 307 || answer.status == 308;
        if (!followed || answer.location.isEmpty())
            return answer;
        const QUrl to = at.resolved(QUrl(answer.location));
        if (!sameOrigin(to, m_origin)) {
            answer.error =
                QCoreApplication::translate(
                    "DavTransport", "the server sent the request on to %1, which is not the server "
                                    "set up (%2); set up that address if it is the right one")
                    .arg(to.toDisplayString(), originText());
        } else if (hop == kHops) {
            answer.error = QCoreApplication::translate(
                               "DavTransport", "the server sent the request on more than %1 times")
                               .arg(kHops);
        } else {
            at = to;
            continue;
        }
        answer.status = 0;
        answer.failure = DavFailure::Protocol;
        return answer;
    }
}

DavAnswer DavTransport::signedSend(const QByteArray& verb, const QUrl& url, const QByteArray& body,
                                   const QList<QPair<QByteArray, QByteArray>>& headers, Size size,
                                   qint64 maxBytes) {
    DavAnswer answer = sendOnce(verb, url, body, headers, size, maxBytes);
    // A server that asks for a sign-in, Digest with a new nonce, or Basic after Digest, is
    // answered once more the way it asks; the password still goes only to the origin set
    // up. The same password refused once is refused for good.
    if (answer.status == 401) {
        const std::optional<DigestChallenge> asked = digestChallenge(answer.challenge);
        const Scheme scheme = asked ? Scheme::Digest : Scheme::Basic;
        const bool newNonce =
            asked && m_digest && (asked->stale || asked->nonce != m_digest->nonce);
        if (scheme != m_scheme || newNonce) {
            m_scheme = scheme;
            m_digest = asked;
            m_nonceCount = 0;
            answer = sendOnce(verb, url, body, headers, size, maxBytes);
        }
    }
    return answer;
}

DavAnswer DavTransport::sendOnce(const QByteArray& verb, const QUrl& url, const QByteArray& body,
                                 const QList<QPair<QByteArray, QByteArray>>& headers, Size size,
                                 qint64 maxBytes) {
    DavAnswer answer;
    answer.url = url;
    if (m_progress && m_progress->stopped()) {
        answer.failure = DavFailure::Stopped;
        answer.error = QStringLiteral("stopped");
        return answer;
    }
    if (!sameOrigin(url, m_origin)) {
        answer.failure = DavFailure::Protocol;
        answer.error = QCoreApplication::translate(
                           "DavTransport", "%1 is not on the server set up (%2); the password goes "
                                           "nowhere else")
                           .arg(url.toDisplayString(), originText());
        return answer;
    }
    const bool listing = size == Size::Listing;
    QNetworkRequest request(url);
    request.setTransferTimeout(listing ? m_limits.listingSilenceMs : m_limits.silenceMs);
    // The password never goes out over a connection that the server's certificate did not
    // pass, since a failed certificate stops the request first.
    if (const QByteArray signedBy = authorization(verb, url); !signedBy.isEmpty())
        request.setRawHeader("Authorization", signedBy);
    for (const auto& [name, value] : headers)
        request.setRawHeader(name, value);
    QNetworkReply* reply = m_network.sendCustomRequest(request, verb, body);
    QString ended; // why the program ended the request itself
    DavFailure endedAs = DavFailure::Network;
    const auto end = [reply, &ended, &endedAs](const QString& why, DavFailure kind) {
        if (ended.isEmpty()) {
            ended = why;
            endedAs = kind;
        }
        reply->abort();
    };
    // The answer is taken as it comes, through a small buffer: Qt's network thread stops
    // reading while it is full, so a server that sends without end fills no memory while
    // this thread is slow to come (a loaded machine), and is cut off at the limit.
    reply->setReadBufferSize(kReadBuffer);
    QByteArray received;
    const auto tooLarge = [end, maxBytes] {
        end(QCoreApplication::translate("DavTransport", "the server's answer is larger than %1 MB")
                .arg(megabytes(maxBytes)),
            DavFailure::TooLarge);
    };
    QObject::connect(reply, &QNetworkReply::readyRead, reply,
                     [reply, &received, maxBytes, tooLarge] {
                         received += reply->readAll();
                         if (received.size() > maxBytes)
                             tooLarge();
                     });
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply,
                     [maxBytes, tooLarge](qint64, qint64 total) {
                         if (total > maxBytes)
                             tooLarge(); // announced larger: not waited for
                     });
    const int totalMs = listing ? m_limits.listingTotalMs : m_limits.totalMs;
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, reply, [end, totalMs] {
        end(totalMs >= 120000 ? QCoreApplication::translate(
                                    "DavTransport", "the server took longer than %1 minutes")
                                    .arg(totalMs / 60000)
                              : QCoreApplication::translate(
                                    "DavTransport", "the server took longer than %1 seconds")
                                    .arg(totalMs / 1000),
            DavFailure::Network);
    });
    deadline.start(totalMs);
    std::optional<ServerCertificate> refused;
    QObject::connect(reply, &QNetworkReply::sslErrors, reply,
                     [this, reply, &refused](const QList<QSslError>& errors) {
                         QSslCertificate shown = reply->sslConfiguration().peerCertificate();
                         for (const QSslError& error : errors)
                             shown = shown.isNull() ? error.certificate() : shown;
                         if (sameFingerprint(certificateFingerprint(shown), m_trusted)) {
                             reply->ignoreSslErrors(errors); // the one the person trusts
                             return;
                         }
                         refused = describeCertificate(shown, errors);
                     });
    wait(*reply);
    deadline.stop();
    answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->isOpen())
        received += reply->readAll();
    answer.body = received.size() > maxBytes ? QByteArray() : received;
    answer.etag = QString::fromLatin1(reply->rawHeader("ETag"));
    if (answer.status == 401)
        answer.challenge = reply->rawHeader("WWW-Authenticate");
    if (answer.status >= 300 && answer.status < 400)
        answer.location = QString::fromUtf8(reply->rawHeader("Location")).trimmed();
    const bool aborted = reply->error() == QNetworkReply::OperationCanceledError;
    answer.failure = DavFailure::Network; // unless it is said otherwise below
    if (!ended.isEmpty()) {
        answer.error = ended;
        answer.failure = endedAs;
    } else if (aborted && m_progress && m_progress->stopped()) {
        answer.error = QStringLiteral("stopped");
        answer.failure = DavFailure::Stopped;
    } else if (aborted || reply->error() == QNetworkReply::TimeoutError)
        answer.error =
            QCoreApplication::translate("DavTransport", "the server gave no answer for %1 seconds")
                .arg(request.transferTimeout() / 1000);
    else if (refused) {
        answer.error = untrustedText(*refused);
        answer.failure = DavFailure::Untrusted;
        answer.certificate = refused;
    } else if (answer.status == 0)
        answer.error = connectionFailure(*reply);
    else if (!arrivedWhole(*reply, answer.status, answer.body))
        answer.error =
            reply->error() == QNetworkReply::NoError
                ? QCoreApplication::translate("DavTransport",
                                              "the server's answer broke off after %1 of %2 bytes")
                      .arg(answer.body.size())
                      .arg(reply->header(QNetworkRequest::ContentLengthHeader).toLongLong())
                : QCoreApplication::translate("DavTransport", "the server's answer broke off (%1)")
                      .arg(reply->errorString());
    if (!answer.error.isEmpty()) {
        answer.status = 0;
        answer.body.clear();
    } else {
        answer.failure = DavFailure::None;
    }
    reply->deleteLater();
    if (aborted)
        m_network.clearConnectionCache(); // Qt would go on reading what was given up
    return answer;
}

void DavTransport::wait(QNetworkReply& reply) {
    // A finished reply does not signal again, so the loop below would have nothing to end it.
    if (reply.isFinished())
        return;
    // On the thread the sync runs on (the window's sync has one of its own; the terminal
    // has nothing else to do), so nothing of the person's comes in here.
    QEventLoop loop;
    QObject::connect(&reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer watch; // a stop, from any thread, ends the request within a tenth of a second
    if (m_progress) {
        // SyncProgress::stop() only sets a flag and signals nothing, so the flag is polled.
        // abort() makes the reply emit finished, which quits the loop.
        QObject::connect(&watch, &QTimer::timeout, &reply, [this, &reply] {
            if (m_progress->stopped())
                reply.abort();
        });
        watch.start(100);
    }
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}
