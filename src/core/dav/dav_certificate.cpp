/*
 * Turns a server's TLS certificate into texts a person can read and decides whether two written
 * fingerprints mean the same one. Both the description and the comparison in the transport rest on
 * certificateFingerprint, while sameFingerprint strips each side to bare digits first. Nothing
 * here keeps state.
 */
#include "core/dav/dav_certificate.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QSslCertificate>
#include <QSslError>
#include <QStringList>

namespace {

// A field the certificate lacks leaves no gap: a common name "dav.example.org" and no organization
// give just "dav.example.org".
QString names(const QSslCertificate& certificate, bool issuer) {
    QStringList parts;
    for (const QSslCertificate::SubjectInfo field :
         {QSslCertificate::CommonName, QSslCertificate::Organization,
          QSslCertificate::OrganizationalUnitName}) {
        const QStringList values =
            issuer ? certificate.issuerInfo(field) : certificate.subjectInfo(field);
        if (!values.isEmpty())
            parts << values.join(QStringLiteral(", "));
    }
    return parts.join(QStringLiteral("; "));
}

// Only the hexadecimal digits of the fingerprint, upper case.
QString digitsOf(const QString& fingerprint) {
    QString text = fingerprint.trimmed();
    // Cut before the loop below, which would keep the letters of the prefix as if they were
    // digits.
    if (const qsizetype equals = text.indexOf(u'='); equals >= 0)
        text = text.mid(equals + 1); // "sha256 Fingerprint=AB:CD..."
    QString digits;
    for (const QChar c : text) {
        if (c.isLetterOrNumber())
            digits += c.toUpper();
    }
    return digits;
}

} // namespace

QString certificateFingerprint(const QSslCertificate& certificate) {
    const QByteArray hex = certificate.digest(QCryptographicHash::Sha256).toHex().toUpper();
    QStringList pairs;
    for (qsizetype i = 0; i + 1 < hex.size(); i += 2)
        pairs << QString::fromLatin1(hex.mid(i, 2));
    return pairs.join(u':');
}

bool sameFingerprint(const QString& a, const QString& b) {
    // SHA-256 has 32 bytes, so 64 digits. An empty or shortened text fails even against itself, so
    // an account with no trusted certificate matches none.
    const QString digits = digitsOf(a);
    return digits.size() == 64 && digits == digitsOf(b);
}

ServerCertificate describeCertificate(const QSslCertificate& certificate,
                                      const QList<QSslError>& errors) {
    QStringList problems;
    for (const QSslError& error : errors)
        problems << error.errorString();
    problems.removeDuplicates();
    // Filled by position: the order must stay that of ServerCertificate's fields, all QString, so
    // a swap would still compile.
    return {names(certificate, false),
            names(certificate, true),
            certificate.effectiveDate().toUTC().toString(QStringLiteral("yyyy-MM-dd HH:mm 'UTC'")),
            certificate.expiryDate().toUTC().toString(QStringLiteral("yyyy-MM-dd HH:mm 'UTC'")),
            certificateFingerprint(certificate),
            problems.join(QStringLiteral("; "))};
}
