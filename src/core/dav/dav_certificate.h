#pragma once

#include <QList>
#include <QString>

class QSslCertificate;
class QSslError;

// A server's certificate as the person is shown it, to trust it for the account when the
// system does not (a server of one's own, a private authority): whom it names, who signed
// it, how long it holds, and its SHA-256 fingerprint, which the person can compare with
// the one the server's owner gives.
struct ServerCertificate {
    QString subject;
    QString issuer;
    QString validFrom; // ISO dates, in UTC
    QString validUntil;
    QString fingerprint; // SHA-256, "AB:CD:..." as openssl prints it
    QString problems;    // why the system refused it
};

ServerCertificate describeCertificate(const QSslCertificate& certificate,
                                      const QList<QSslError>& errors);
// The SHA-256 fingerprint of a certificate, "AB:CD:...".
QString certificateFingerprint(const QSslCertificate& certificate);
// Whether two fingerprints are the same, however they are spelt (case, colons, blanks,
// an "SHA256 Fingerprint=" in front); an empty one is none.
bool sameFingerprint(const QString& a, const QString& b);
