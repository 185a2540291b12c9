#pragma once

#include <QTcpServer>
#include <QUrl>

class QTcpSocket;

// A CardDAV server that answers at once and keeps nothing but the cards' versions: an
// address book at /book/, its change list always empty, every PUT taken. It runs in the
// thread that waits for it, so a benchmark against it times the client's own work.
class QuickDavServer : public QObject {
public:
    QuickDavServer();
    QUrl address() const;
    int cardsTaken() const { return m_taken; }

private:
    void serve(QTcpSocket& socket, QByteArray& buffer);
    QByteArray answer(const QByteArray& verb);

    QTcpServer m_server;
    int m_taken = 0;
};
