#include "support/sabredav.h"

#include "support/local_port.h"
#include "support/radicale.h"

#include <QFile>
#include <QTcpSocket>
#include <QTest>

namespace {

const QString kSupport = QStringLiteral(VELMORA_TEST_SUPPORT_DIR);

} // namespace

SabreDav::SabreDav() {
    // PHP's web server takes the port it is given: a free one is found here and kept for
    // restarts, since the clients know it.
    m_port = freeLocalPort();
    remakeBook();
}

SabreDav::~SabreDav() {
    stop();
}

void SabreDav::start() {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("SABREDAV_DB"), m_dir.filePath(QStringLiteral("db.sqlite")));
    m_process.setProcessEnvironment(env);
    m_process.setStandardOutputFile(m_dir.filePath(QStringLiteral("php.log")));
    m_process.setStandardErrorFile(m_dir.filePath(QStringLiteral("php.log")));
    // SabreDAV 1.8 is older than PHP 8: its deprecation notices would go into answers.
    m_process.start(QStringLiteral("php"), {"-d", "error_reporting=0", "-d", "display_errors=0",
                                            "-S", QStringLiteral("127.0.0.1:%1").arg(m_port),
                                            kSupport + QStringLiteral("/sabredav_server.php")});
    // Listening, and this server: PHP says so once it has the port, and ends when it
    // cannot have it.
    for (int i = 0; i < 400 && m_process.state() != QProcess::NotRunning; ++i) { // up to 20 s
        QFile log(m_dir.filePath(QStringLiteral("php.log")));
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, m_port);
        if (socket.waitForConnected(50) && log.open(QIODevice::ReadOnly) &&
            log.readAll().contains("started"))
            return;
        m_process.waitForFinished(50);
    }
    QTest::qFail("SabreDAV did not start", __FILE__, __LINE__);
}

void SabreDav::stop() {
    stopProcess(m_process);
}

void SabreDav::remakeBook() {
    stop();
    QProcess setup;
    setup.setProcessChannelMode(QProcess::ForwardedChannels);
    setup.start(QStringLiteral("php"),
                {kSupport + QStringLiteral("/sabredav_setup.php"),
                 m_dir.filePath(QStringLiteral("db.sqlite")), QStringLiteral("s3cret pass")});
    if (!setup.waitForFinished(30000) || setup.exitCode() != 0)
        QTest::qFail("SabreDAV's database could not be made", __FILE__, __LINE__);
    start();
}

QUrl SabreDav::address() const {
    return QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(m_port));
}

DavAccount SabreDav::account(const QString& password) const {
    return DavAccount{address(), QStringLiteral("tester"), password, {}};
}
