#include "support/radicale.h"

#include <QDir>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

using namespace radicale;

bool writeText(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

Radicale::Radicale(bool tls) : m_tls(tls) {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    m_port = probe.serverPort();
    probe.close();
    const QString root = m_dir.filePath(QStringLiteral("collections/collection-root"));
    QDir().mkpath(root + kBook);
    writeText(root + kBook + QStringLiteral(".Radicale.props"), R"({"tag": "VADDRESSBOOK"})");
    writeText(m_dir.filePath(QStringLiteral("users")), (kUser + u':' + kPassword + u'\n').toUtf8());
    QByteArray config = "[server]\nhosts = 127.0.0.1:" + QByteArray::number(m_port) + "\n";
    if (tls) {
        QProcess openssl;
        openssl.setProcessChannelMode(QProcess::MergedChannels);
        openssl.start(QStringLiteral("openssl"),
                      {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "1", "-subj",
                       "/CN=127.0.0.1", "-keyout", m_dir.filePath("key.pem"), "-out",
                       m_dir.filePath("cert.pem")});
        openssl.waitForFinished(30000);
        config += "ssl = True\ncertificate = " + m_dir.filePath("cert.pem").toUtf8() +
                  "\nkey = " + m_dir.filePath("key.pem").toUtf8() + "\n";
    }
    config += "[auth]\ntype = htpasswd\nhtpasswd_filename = " +
              m_dir.filePath(QStringLiteral("users")).toUtf8() +
              "\nhtpasswd_encryption = plain\n"
              "[rights]\ntype = owner_only\n"
              "[storage]\nfilesystem_folder = " +
              m_dir.filePath(QStringLiteral("collections")).toUtf8() +
              "\n[logging]\nlevel = critical\n";
    writeText(m_dir.filePath(QStringLiteral("config")), config);
    start();
}

Radicale::~Radicale() {
    stop();
}

void Radicale::start() {
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(QStringLiteral("radicale"),
                    {"--config", m_dir.filePath(QStringLiteral("config"))});
    for (int i = 0; i < 200; ++i) { // up to 10 s
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, m_port);
        if (socket.waitForConnected(50))
            return;
        QTest::qWait(50);
    }
    QTest::qFail("Radicale did not start", __FILE__, __LINE__);
}

void Radicale::stop() {
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.terminate();
    if (!m_process.waitForFinished(5000))
        m_process.kill();
    m_process.waitForFinished(5000);
}

QUrl Radicale::address() const {
    return QUrl(QStringLiteral("%1://127.0.0.1:%2").arg(m_tls ? "https" : "http").arg(m_port));
}

DavAccount Radicale::account(const QString& password, const QString& book) const {
    return DavAccount{address(), kUser, password, book};
}

void Radicale::storeCardFile(const QString& name, const QByteArray& card) const {
    writeText(m_dir.filePath(QStringLiteral("collections/collection-root")) + kBook + name, card);
}

QStringList Radicale::cardFiles() const {
    return QDir(m_dir.filePath(QStringLiteral("collections/collection-root")) + kBook)
        .entryList({QStringLiteral("*.vcf")}, QDir::Files, QDir::Name);
}
