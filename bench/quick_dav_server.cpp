/*
 * Answers HTTP requests on the loopback address with fixed replies. Each connection has its own
 * buffer: serve adds the arriving bytes, cuts off every whole request, hands its verb to answer
 * and writes the reply to the same socket, which stays open for more. The connections share only
 * the count of PUTs, which also supplies the ETags. Signals drive all of it, so the thread must
 * run an event loop.
 */
#include "quick_dav_server.h"

#include <QTcpSocket>

#include <memory>

namespace {

// Each header line in extra must bring its own CRLF, because the blank line that ends the head
// follows it directly.
QByteArray response(const QByteArray& status, const QByteArray& body,
                    const QByteArray& extra = {}) {
    return "HTTP/1.1 " + status + "\r\nContent-Length: " + QByteArray::number(body.size()) +
           "\r\nContent-Type: application/xml; charset=utf-8\r\n" + extra + "\r\n" + body;
}

const QByteArray kBookProps =
    "<?xml version=\"1.0\"?><d:multistatus xmlns:d=\"DAV:\" "
    "xmlns:c=\"urn:ietf:params:xml:ns:carddav\"><d:response><d:href>/book/</d:href>"
    "<d:propstat><d:prop><d:resourcetype><d:collection/><c:addressbook/></d:resourcetype>"
    "</d:prop><d:status>HTTP/1.1 200 OK</d:status></d:propstat></d:response></d:multistatus>";

const QByteArray kNoChanges = "<?xml version=\"1.0\"?><d:multistatus xmlns:d=\"DAV:\">"
                              "<d:sync-token>quick-1</d:sync-token></d:multistatus>";

} // namespace

QuickDavServer::QuickDavServer() {
    // No port is named, so the system picks a free one, which address() then reads back.
    m_server.listen(QHostAddress::LocalHost);
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        // One signal may stand for several waiting connections, hence the loop.
        while (QTcpSocket* socket = m_server.nextPendingConnection()) {
            auto buffer = std::make_shared<QByteArray>(); // what came of the next request
            connect(socket, &QTcpSocket::readyRead, this,
                    [this, socket, buffer] { serve(*socket, *buffer); });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

QUrl QuickDavServer::address() const {
    return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort()));
}

void QuickDavServer::serve(QTcpSocket& socket, QByteArray& buffer) {
    buffer += socket.readAll();
    for (;;) { // each whole request in the buffer
        const qsizetype headEnd = buffer.indexOf("\r\n\r\n");
        if (headEnd < 0)
            return;
        qsizetype length = 0;
        const QList<QByteArray> lines = buffer.left(headEnd).split('\n');
        for (const QByteArray& line : lines) {
            if (line.toLower().startsWith("content-length:"))
                length = line.mid(15).trimmed().toLongLong();
        }
        // A request may arrive in pieces. With the head ending at 100 and a body of 50 bytes,
        // nothing is answered until the buffer holds 154.
        if (buffer.size() < headEnd + 4 + length)
            return;
        // Only the verb counts: "PUT /book/a.vcf HTTP/1.1" gives "PUT", and the path is ignored.
        socket.write(answer(lines.first().split(' ').value(0)));
        buffer.remove(0, headEnd + 4 + length);
    }
}

QByteArray QuickDavServer::answer(const QByteArray& verb) {
    if (verb == "PROPFIND")
        return response("207 Multi-Status", kBookProps);
    if (verb == "REPORT")
        return response("207 Multi-Status", kNoChanges);
    if (verb == "PUT") {
        ++m_taken;
        return response("201 Created", {}, "ETag: \"" + QByteArray::number(m_taken) + "\"\r\n");
    }
    return response("404 Not Found", {});
}
