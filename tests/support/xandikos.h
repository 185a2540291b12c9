#pragma once

#include "core/dav/carddav_client.h"

#include <QProcess>
#include <QTemporaryDir>

// Xandikos from Debian's package on 127.0.0.1 with a free port and a throw-away storage
// folder, made with its default address book and no sign-in (any user and password are
// taken); started when made, stopped when gone.
class Xandikos {
public:
    Xandikos();
    ~Xandikos();
    Xandikos(const Xandikos&) = delete;
    Xandikos& operator=(const Xandikos&) = delete;

    static QString book() { return QStringLiteral("/user/contacts/addressbook/"); }

    void start();
    void stop();
    // The address book deleted and made anew at the same path.
    void remakeBook();

    QUrl address() const;
    // Discovery from the root, with a user and password the server does not ask for.
    DavAccount account() const;

private:
    QTemporaryDir m_dir;
    quint16 m_port = 0;
    QProcess m_process;
};
