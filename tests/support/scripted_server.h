#pragma once

#include "core/dav/carddav_client.h"

#include <QJsonArray>
#include <QMap>
#include <QProcess>

// The tests' own CardDAV server (scripted_dav.py): a sane server, or, when told, a broken
// or hostile one. It listens on 127.0.0.1, the address a client is set up with, and on
// 127.0.0.2 as another host; both log every request they get.
class ScriptedServer {
public:
    ScriptedServer();
    ~ScriptedServer();
    ScriptedServer(const ScriptedServer&) = delete;
    ScriptedServer& operator=(const ScriptedServer&) = delete;

    // The account a client is set up with: discovery from the server's root.
    DavAccount account(const DavLimits& limits = {}) const;
    // An address on the server set up: "/dav" gives "http://127.0.0.1:<port>/dav".
    QUrl address(const QString& path) const;

    // How the server answers from now on: "sane", or where and how it goes wrong
    // ("hrefs=absolute;put=slow", the faults scripted_dav.py lists).
    void setMode(const QByteArray& mode);
    // A card stored under name as another client would.
    void storeCard(const QString& name, const QByteArray& card);
    // The stores the "put=held" fault holds are answered, and all later ones at once.
    void release();
    // The address book deleted and made anew, without cards.
    void remakeBook();
    // The path the "photo-fifo" mode names for a card's picture.
    void setPicturePath(const QString& path);

    QMap<QString, QByteArray> cards() const; // href -> card
    // Each request: {"host", "method", "path", "auth"}.
    QJsonArray log() const;
    // How many "answers=endless" answers are still being written: their client has not
    // closed the connection.
    int endlessAnswersWritten() const;

private:
    int stateCount(const QString& name) const;
    QByteArray control(const QByteArray& verb, const QString& path,
                       const QByteArray& body = {}) const;
    QProcess m_process;
    quint16 m_port = 0;
};
