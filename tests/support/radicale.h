#pragma once

#include "core/dav/carddav_client.h"

#include <QProcess>
#include <QTemporaryDir>

// Radicale from Debian's package on 127.0.0.1 with a free port, a throw-away storage
// folder, one user and one address book; started when made, stopped when gone.
namespace radicale {
inline const QString kUser = QStringLiteral("tester");
inline const QString kPassword = QStringLiteral("s3cret pass");
inline const QString kBook = QStringLiteral("/tester/book/");
} // namespace radicale

bool writeText(const QString& path, const QByteArray& bytes);
// A test server's process ended: asked to, then made to.
void stopProcess(QProcess& process);

class Radicale {
public:
    explicit Radicale(bool tls = false);
    ~Radicale();

    void start();
    void stop();

    QUrl address() const;
    // With TLS: the certificate's SHA-256 fingerprint as openssl prints it
    // ("sha256 Fingerprint=AB:CD:...").
    QString certificateFingerprint() const;
    DavAccount account(const QString& password = radicale::kPassword,
                       const QString& book = radicale::kBook) const;
    // The cards on the server, as files in its storage, in book.
    QStringList cardFiles(const QString& book = radicale::kBook) const;
    // Another address book of the user, at path ("/tester/family/"), named name.
    void addBook(const QString& path, const QString& name) const;
    // The address book deleted and made anew at the same path, as on a reinstalled server.
    void remakeBook() const;
    // Puts a card straight into the storage, as another client's many cards would be.
    void storeCardFile(const QString& name, const QByteArray& card) const;

private:
    QTemporaryDir m_dir;
    bool m_tls;
    quint16 m_port = 0;
    QProcess m_process;
};
