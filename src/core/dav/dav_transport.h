#pragma once

#include "core/dav/dav_certificate.h"
#include "core/dav/dav_digest.h"
#include "core/dav/dav_failure.h"

#include <QByteArray>
#include <QList>
#include <QNetworkAccessManager>
#include <QPair>
#include <QString>
#include <QUrl>

#include <optional>

class QNetworkReply;
class SyncProgress;

// How long and how much a server may take. The silence limits count time without a byte;
// the total limits the whole request, so that a server sending a byte now and then cannot
// hold a sync open for ever.
struct DavLimits {
    // Any request: a server that says nothing for a minute is gone.
    int silenceMs = 60 * 1000;
    // A listing or a fetch: a server may read its storage for minutes before it answers
    // (Radicale took 106 s for 32000 cards it had not seen).
    int listingSilenceMs = 10 * 60 * 1000;
    // Storing, removing or getting one card: a 24 MB card at 1 Mbit/s takes 3.5 minutes.
    int totalMs = 10 * 60 * 1000;
    // A listing or a fetch: the silence above, and a 64 MB answer at 1 Mbit/s (9 minutes).
    int listingTotalMs = 30 * 60 * 1000;
    // A listing, a discovery step or one fetch of many cards: a listing of 32000 cards
    // takes about 10 MB.
    qint64 answerBytes = qint64{64} * 1024 * 1024;
    // One card: the largest picture this program sends (16 MB) in base64, and its texts.
    qint64 cardBytes = qint64{24} * 1024 * 1024;
};

struct DavAnswer {
    int status = 0;
    QByteArray body; // whole, or empty
    QString etag;
    QString error; // why there is no usable answer; empty when status says it
    DavFailure failure = DavFailure::None; // the kind of that reason
    QString location;     // where a redirect not followed points (its Location header)
    QUrl url;             // the address that answered, after the redirects followed
    QByteArray challenge; // a 401's WWW-Authenticate, for the sign-in the server asks for
    // Untrusted: the certificate the server showed, for the person to trust or not.
    std::optional<ServerCertificate> certificate;
};

// The one way a request reaches the server: only to the scheme, host and port set up,
// with the password, following a redirect only on that origin (the same method, headers
// and body sent again, as a WebDAV server behind a proxy expects: 301, 302, 307 and 308
// alike), and taking an answer only when it arrived whole, within the limits. TLS certificates are
// checked by the system's rules; a certificate error fails the request and is reported, never
// passed over.
class DavTransport {
public:
    DavTransport(QUrl origin, const QString& user, const QString& password, DavLimits limits,
                 const QString& trustedCertificate = {});

    void setProgress(SyncProgress* progress) { m_progress = progress; }
    // Tells the progress, when one is set, what is under way.
    void showProgress(const QString& step, int done = 0, int of = 0);
    const QUrl& origin() const { return m_origin; }
    // Whether the server has asked for a sign-in in this run. The first request goes
    // without the password, so that it goes only the way the server asks (Basic or
    // Digest); a server that answers it anyway takes anyone.
    bool signInAsked() const { return m_scheme != Scheme::Unknown; }
    const DavLimits& limits() const { return m_limits; }

    enum class Size { One, Listing }; // one card's request, or a listing or fetch of many
    DavAnswer send(const QByteArray& verb, const QUrl& url, const QByteArray& body,
                   const QList<QPair<QByteArray, QByteArray>>& headers, Size size, qint64 maxBytes);

private:
    // One request, answered once more when the server asks for another sign-in.
    DavAnswer signedSend(const QByteArray& verb, const QUrl& url, const QByteArray& body,
                         const QList<QPair<QByteArray, QByteArray>>& headers, Size size,
                         qint64 maxBytes);
    DavAnswer sendOnce(const QByteArray& verb, const QUrl& url, const QByteArray& body,
                       const QList<QPair<QByteArray, QByteArray>>& headers, Size size,
                       qint64 maxBytes);
    // Basic or Digest, as the server asked; nothing before it asked.
    QByteArray authorization(const QByteArray& verb, const QUrl& url);
    void wait(QNetworkReply& reply);
    QString originText() const;
    QString untrustedText(const ServerCertificate& shown) const;
    QString connectionFailure(const QNetworkReply& reply) const;

    QUrl m_origin;
    QString m_user;
    QString m_password; // held in memory only, for the run
    QString m_trusted;  // the fingerprint of the certificate the person trusts
    enum class Scheme { Unknown, Basic, Digest };
    Scheme m_scheme = Scheme::Unknown;
    std::optional<DigestChallenge> m_digest;
    quint32 m_nonceCount = 0;
    DavLimits m_limits;
    QNetworkAccessManager m_network;
    SyncProgress* m_progress = nullptr;
};
