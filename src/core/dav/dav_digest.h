#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

// HTTP Digest sign-in (RFC 7616), which SabreDAV and the servers built on it ask for:
// MD5 or SHA-256, with qop=auth or without (RFC 2069).
struct DigestChallenge {
    QByteArray realm;
    QByteArray nonce;
    QByteArray opaque;
    QByteArray algorithm; // "MD5" or "SHA-256"
    bool qopAuth = false;
    bool stale = false; // the nonce ran out, the password was right
};

// The strongest Digest challenge a WWW-Authenticate header offers (SHA-256 before MD5);
// nullopt when it offers none this program speaks.
std::optional<DigestChallenge> digestChallenge(QByteArrayView wwwAuthenticate);

// The Authorization header for one request under the challenge; nc counts the requests
// made with this nonce, from 1; cnonce is the client's own random text.
QByteArray digestAuthorization(const DigestChallenge& challenge, const QString& user,
                               const QString& password, const QByteArray& method,
                               const QByteArray& uri, quint32 nc, const QByteArray& cnonce);
