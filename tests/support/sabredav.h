#pragma once

#include "core/dav/carddav_client.h"

#include <QProcess>
#include <QTemporaryDir>

// SabreDAV from Debian's package (php-sabre-dav) under PHP's own web server on 127.0.0.1,
// with a throw-away SQLite file, one user and one address book; it asks for Digest
// sign-in. Started when made, stopped when gone.
class SabreDav {
public:
    SabreDav();
    ~SabreDav();
    SabreDav(const SabreDav&) = delete;
    SabreDav& operator=(const SabreDav&) = delete;

    static QString book() { return QStringLiteral("/addressbooks/tester/contacts/"); }

    void start();
    void stop();
    // The address book emptied and made anew, as on a reinstalled server.
    void remakeBook();

    QUrl address() const;
    DavAccount account(const QString& password = QStringLiteral("s3cret pass")) const;

private:
    QTemporaryDir m_dir;
    quint16 m_port = 0;
    QProcess m_process;
};
