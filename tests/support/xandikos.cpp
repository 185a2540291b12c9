#include "support/xandikos.h"

#include "support/local_port.h"
#include "support/radicale.h"
#include <QDir>
#include <QFile>

#include <QTest>

Xandikos::Xandikos() {
    // Xandikos does not say which port it took when given none: a free one is found here
    // and kept for restarts, since the clients know it.
    m_port = freeLocalPort();
    start();
}

Xandikos::~Xandikos() {
    stop();
}

void Xandikos::start() {
    const QString log = m_dir.filePath(QStringLiteral("xandikos.log"));
    QFile::remove(log);
    m_process.setStandardErrorFile(log);
    m_process.setStandardOutputFile(log, QIODevice::Append);
    m_process.start(QStringLiteral("xandikos"),
                    {"--defaults", "-d", m_dir.filePath(QStringLiteral("store")), "-l", "127.0.0.1",
                     "-p", QString::number(m_port)});
    QByteArray said;
    for (int i = 0; i < 400 && m_process.state() != QProcess::NotRunning; ++i) { // up to 20 s
        QFile file(log);
        if (file.open(QIODevice::ReadOnly))
            said = file.readAll();
        if (said.contains("Running on"))
            return;
        m_process.waitForFinished(50);
    }
    QTest::qFail(qPrintable(QStringLiteral("Xandikos did not start:\n") + QString::fromUtf8(said)),
                 __FILE__, __LINE__);
}

void Xandikos::stop() {
    stopProcess(m_process);
}

void Xandikos::remakeBook() {
    stop();
    QDir(m_dir.filePath(QStringLiteral("store/user/contacts/addressbook"))).removeRecursively();
    start(); // made anew by the defaults
}

QUrl Xandikos::address() const {
    return QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(m_port));
}

DavAccount Xandikos::account() const {
    return DavAccount{address(), QStringLiteral("anyone"), QStringLiteral("any password"), {}};
}
