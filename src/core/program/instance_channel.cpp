#include "core/program/instance_channel.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>

namespace {

constexpr qint64 kMaxRequest = 64;
constexpr int kWaitMs = 2000;

} // namespace

InstanceChannel::InstanceChannel(QObject* parent) : QObject(parent) {}

InstanceChannel::~InstanceChannel() = default;

QString InstanceChannel::nameFor(const QString& dataDir) {
    const QString canonical = QFileInfo(dataDir).canonicalFilePath();
    const QByteArray hash =
        QCryptographicHash::hash((canonical.isEmpty() ? dataDir : canonical).toUtf8(),
                                 QCryptographicHash::Sha256)
            .toHex()
            .left(16);
    QString name = QStringLiteral("velmora-") + QString::fromLatin1(hash);
    // The user's own runtime folder where there is one (only they can enter it); else the
    // temporary folder, where the socket itself is made the user's alone.
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QFileInfo(runtime).isDir())
        return QDir(runtime).filePath(name);
    return name;
}

bool InstanceChannel::listen(const QString& dataDir) {
    const QString name = nameFor(dataDir);
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    // This run holds the lock: a socket of that name was left by one that died.
    QLocalServer::removeServer(name);
    if (!m_server->listen(name))
        return false;
    connect(m_server, &QLocalServer::newConnection, this, &InstanceChannel::takeConnection);
    return true;
}

void InstanceChannel::takeConnection() {
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (!socket->canReadLine()) {
                if (socket->bytesAvailable() > kMaxRequest)
                    socket->abort(); // no request of ours is that long
                return;
            }
            const QByteArray line = socket->readLine(kMaxRequest).trimmed();
            socket->disconnectFromServer();
            if (line == "show") {
                Q_EMIT showRequested(0);
            } else if (line.startsWith("show ")) {
                bool ok = false;
                const int entry = line.mid(5).toInt(&ok);
                if (ok && entry > 0)
                    Q_EMIT showRequested(entry);
            }
        });
    }
}

bool InstanceChannel::askToShow(const QString& dataDir, int entry) {
    QLocalSocket socket;
    socket.connectToServer(nameFor(dataDir));
    if (!socket.waitForConnected(kWaitMs))
        return false;
    const QByteArray request =
        entry > 0 ? "show " + QByteArray::number(entry) + '\n' : QByteArray("show\n");
    socket.write(request);
    if (!socket.waitForBytesWritten(kWaitMs))
        return false;
    socket.disconnectFromServer(); // the request is on its way; the answer is the window
    return true;
}
