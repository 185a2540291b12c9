/*
 * Runs a Radicale process on a temporary folder that holds its users, config, log and storage. The
 * constructor writes the book and the config first and then calls start(), which reads the port
 * from the log; address() and account() depend on that port, which is 0 until then. The methods
 * that add or list books and cards work on the storage folder and send no request, so they also
 * work while the server is stopped.
 */
#include "support/radicale.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

using namespace radicale;

bool writeText(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// kBook starts and ends with a slash, so the joined path is
// collections/collection-root/tester/book/ and a file name can follow directly. Removing a folder
// that does not exist is harmless, which lets the constructor make the first book this way too.
void Radicale::remakeBook() const {
    const QString book = m_dir.filePath(QStringLiteral("collections/collection-root")) + kBook;
    QDir(book).removeRecursively();
    QDir().mkpath(book);
    writeText(book + QStringLiteral(".Radicale.props"), R"({"tag": "VADDRESSBOOK"})");
}

void stopProcess(QProcess& process) {
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(5000))
        process.kill();
    // Collects a killed process as well, so that the same QProcess can be started again; it
    // returns at once when the process has already ended.
    process.waitForFinished(5000);
}

Radicale::Radicale(bool tls) : m_tls(tls) {
    remakeBook();
    writeText(m_dir.filePath(QStringLiteral("users")), (kUser + u':' + kPassword + u'\n').toUtf8());
    QByteArray config = "[server]\n";
    if (tls) {
        QProcess openssl;
        openssl.setProcessChannelMode(QProcess::MergedChannels);
        openssl.start(QStringLiteral("openssl"),
                      {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "1", "-subj",
                       "/CN=127.0.0.1", "-keyout", m_dir.filePath("key.pem"), "-out",
                       m_dir.filePath("cert.pem")});
        // The key and certificate must be on disk before start(), as the config names both.
        openssl.waitForFinished(30000);
        config += "ssl = True\ncertificate = " + m_dir.filePath("cert.pem").toUtf8() +
                  "\nkey = " + m_dir.filePath("key.pem").toUtf8() + "\n";
    }
    config += "[auth]\ntype = htpasswd\nhtpasswd_filename = " +
              m_dir.filePath(QStringLiteral("users")).toUtf8() +
              "\nhtpasswd_encryption = plain\n"
              "[rights]\ntype = owner_only\n"
              "[storage]\nfilesystem_folder = " +
              m_dir.filePath(QStringLiteral("collections")).toUtf8() + "\n";
    writeText(m_dir.filePath(QStringLiteral("config")), config);
    start();
}

Radicale::~Radicale() {
    stop();
}

void Radicale::start() {
    // The first start lets Radicale pick a free port, which it names in its log; a restart
    // takes the same one again, since the clients know it.
    const QString log = m_dir.filePath(QStringLiteral("radicale.log"));
    // The loop below takes a ready line as this run's, so nothing of an earlier log may remain.
    QFile::remove(log);
    m_process.setStandardErrorFile(log);
    m_process.setStandardOutputFile(QProcess::nullDevice());
    m_process.start(QStringLiteral("radicale"),
                    {"--config", m_dir.filePath(QStringLiteral("config")), "--server-hosts",
                     QStringLiteral("127.0.0.1:%1").arg(m_port), "--logging-level", "info"});
    static const QRegularExpression listening(
        QStringLiteral("Listening on '\\[127.0.0.1\\]:(\\d+)'"));
    QByteArray said;
    for (int i = 0; i < 200 && m_process.state() != QProcess::NotRunning; ++i) { // up to 10 s
        QFile file(log);
        if (file.open(QIODevice::ReadOnly))
            said = file.readAll();
        if (said.contains("Radicale server ready")) {
            const QRegularExpressionMatch port = listening.match(QString::fromUtf8(said));
            if (port.hasMatch()) {
                m_port = quint16(port.captured(1).toUInt());
                return;
            }
        }
        // The pause between two looks at the log. It ends early when the server dies, and the loop
        // with it.
        m_process.waitForFinished(50);
    }
    QTest::qFail(qPrintable(QStringLiteral("Radicale did not start:\n") + QString::fromUtf8(said)),
                 __FILE__, __LINE__);
}

void Radicale::stop() {
    stopProcess(m_process);
}

// Needs a server made with tls set, since cert.pem is written only then.
QString Radicale::certificateFingerprint() const {
    QProcess openssl;
    openssl.start(QStringLiteral("openssl"),
                  {"x509", "-in", m_dir.filePath("cert.pem"), "-noout", "-fingerprint", "-sha256"});
    openssl.waitForFinished(30000);
    return QString::fromLatin1(openssl.readAllStandardOutput()).trimmed();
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

// path needs its closing slash: without it the properties file would land beside the folder, as
// "family.Radicale.props", and not in it.
void Radicale::addBook(const QString& path, const QString& name) const {
    const QString book = m_dir.filePath(QStringLiteral("collections/collection-root")) + path;
    QDir().mkpath(book);
    writeText(book + QStringLiteral(".Radicale.props"),
              R"({"tag": "VADDRESSBOOK", "D:displayname": ")" + name.toUtf8() + "\"}");
}

// Gives bare file names in name order. The properties file does not match the pattern, and a
// missing folder gives an empty list.
QStringList Radicale::cardFiles(const QString& book) const {
    return QDir(m_dir.filePath(QStringLiteral("collections/collection-root")) + book)
        .entryList({QStringLiteral("*.vcf")}, QDir::Files, QDir::Name);
}
